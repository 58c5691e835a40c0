/*
 * Keeps a troop button's count of units bought but not yet spawned. The player's events change the
 * count, and Update turns it into the badge and refund button each frame. Locking the button stops
 * that refresh for good looks of the locked state to last.
 */
#include "game/screens/ButtonBuyUI.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/screens/VectorIcon.hpp"

bf::GameObject* ButtonBuyUI::Badge() const {
    const bf::Text* t = unitText.Get();
    bf::Transform* parent = t ? t->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void ButtonBuyUI::Start() {
    if (!playerController) playerController = scene().FindObjectOfType<PlayerController>(true);
    if (auto* i = icon.Get()) i->color = bf::Color::White();
    // A button locked before Start runs must keep its lock colour.
    if (auto* image = GetComponent<bf::Image>(); image && !locked_) image->color = normalColor;
    if (auto* r = refundButton.Get()) r->SetActive(false);
    troopQuantity = 0;
    PlayerController* player = playerController.Get();
    if (auto* t = costText.Get(); t && player) {
        t->text = GameExtension::ShortestDecimal(player->GetCost(troopType));
    }
    if (!player) return;
    // These last until the object is destroyed, not merely disabled, so the count stays right
    // while the button is hidden.
    subscriptions_.Add(player->buyTroopEvent.Subscribe([this](int t) { OnBuy(t); }));
    subscriptions_.Add(player->refundTroopEvent.Subscribe([this](int t) { OnRefund(t); }));
    subscriptions_.Add(player->spawnTroopEvent.Subscribe([this](int t) { Spawned(t); }));
}

void ButtonBuyUI::OnDestroy() { subscriptions_.Clear(); }

void ButtonBuyUI::Update() {
    // Without this, the refresh below would switch the badge that Deactivate hid back on or off.
    if (locked_) return;
    // While the highest level is 0, the refund button is left as Start set it: hidden.
    const bool refundAllowed = PlayerPrefController::GetMaxLevel() != 0;
    bf::GameObject* badge = Badge();
    if (troopQuantity <= 0) {
        if (refundAllowed) {
            if (auto* r = refundButton.Get()) r->SetActive(false);
        }
        if (badge) badge->SetActive(false);
        return;
    }
    if (refundAllowed) {
        if (auto* r = refundButton.Get()) r->SetActive(true);
    }
    if (badge) badge->SetActive(true);
    if (auto* t = unitText.Get()) t->text = std::to_string(troopQuantity);
}

void ButtonBuyUI::RefundOnClick() {
    // The count is not touched here; it drops when the refund event arrives in OnRefund.
    if (PlayerController* player = playerController.Get()) player->RefundTroop(troopType);
}

void ButtonBuyUI::OnBuy(int type) {
    if (type != troopType) return;
    if (auto* tweens = engine().GetService<bf::TweenManager>()) {
        // The button may be destroyed during the 0.1 s growth, so the shrink step checks a
        // reference instead of using this.
        bf::Ref<ButtonBuyUI> self = this;
        tweens->Scale(transform(), bf::Vec2{1.2f, 1.2f}, 0.1f).OnComplete([self, tweens] {
            if (self) tweens->Scale(self->transform(), bf::Vec2{1.0f, 1.0f}, 0.2f);
        });
    }
    // Counts even without a tween service. Three bought, one spawned and one refunded leaves 1 on
    // the badge.
    troopQuantity += 1;
}

void ButtonBuyUI::OnRefund(int type) {
    if (type == troopType) troopQuantity -= 1;
}

void ButtonBuyUI::Spawned(int type) {
    if (type == troopType) troopQuantity -= 1;
}

void ButtonBuyUI::HideAllChild() {
    for (bf::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

void ButtonBuyUI::Deactivate() {
    // Set along with hiding the children, so that Update leaves them hidden.
    locked_ = true;
    HideAllChild();
    if (auto* image = GetComponent<bf::Image>()) {
        image->sprite = lockSprite;
        image->color = lockColor;
    }
    if (auto* lock = lockIcon.Get()) lock->SetEnabled(true);
    if (auto* button = GetComponent<bf::Button>()) button->interactable = false;
}
