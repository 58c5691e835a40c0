/*
 * Runs one visit to the treasure room around the gifts list, which holds the contents not yet
 * handed out. OnEnable fills it, and each accepted tap in ItemOnClick removes a random entry,
 * spends a key and pays the prize. OnUpdateKey then redraws keys and buttons from the keys held
 * and the boxes left. An empty list means there is nothing more to win, and taps and the key video
 * then do nothing.
 */
#include "game/screens/PopupTreasure.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/rewards/PanelTween.hpp"
#include "game/rewards/RewardBurst.hpp"
#include "game/screens/BonusItemUI.hpp"
#include "game/screens/TreasureItem.hpp"
#include "game/screens/VectorIcon.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"
#include "game/services/Refusal.hpp"

// Nine boxes give one best prize and eight separate draws. Range excludes its upper bound, so 0 to
// 4 means gold and 5 to 9 diamonds.
std::vector<int> PopupTreasure::DrawGifts(bf::Random& random, int boxes) {
    std::vector<int> result;
    if (boxes <= 0) return result;
    result.push_back(BEST_PRIZE);
    for (int i = 1; i < boxes; ++i) result.push_back(random.Range(0, 10) >= 5 ? DIAMOND : GOLD);
    return result;
}

// Integer division drops the last digit: 20 to 29 all give 20 and only a draw of 30 gives 30, so
// the larger amount comes once in eleven.
int PopupTreasure::DiamondAmount(bf::Random& random) { return 10 * (random.Range(20, 31) / 10); }
// Rounds down to hundreds, so 537 pays 500. Only a draw of exactly 1000 pays 1000.
int PopupTreasure::GoldAmount(bf::Random& random) { return 100 * (random.Range(500, 1001) / 100); }

void PopupTreasure::OnEnable() {
    AdsManager::HideBanner();
    // Tells a shrink still running from an earlier close that the room is open again, so its
    // callback does not send the player home.
    closing_ = false;
    PanelTween::PopIn(gameObject(), POP_SECONDS);
    // The item and the contents are drawn before ResetUI, which displays the item and reads the
    // list.
    bonusItem = GetRandomBonusItem();
    gifts = DrawGifts(engine().random(), static_cast<int>(items.size()));
    ResetUI();
    openTime = 0;
    diamondOpened = 0;
    subscriptions_.Clear();
    subscriptions_.Add(MainController::updateKeyTreasureEvent.Subscribe([this] { OnUpdateKey(); }));
}

void PopupTreasure::OnDisable() { subscriptions_.Clear(); }

// With no items loaded there is no best prize to show, and the box that draws it pays gold
// instead.
std::optional<BonusItem> PopupTreasure::GetRandomBonusItem() {
    const auto& all = MainModel::helpfulItems;
    if (all.empty()) return std::nullopt;
    return all[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(all.size())))];
}

void PopupTreasure::ResetUI() {
    canGetAds = true;
    if (bf::GameObject* b = backButton.Get()) b->SetActive(false);
    OnUpdateKey();
    if (bonusItem) {
        if (VectorIcon* i = bestPrizeIcon.Get()) i->icon = BonusItemUI::IconOf(*bonusItem);
        if (bf::Text* t = bestPrizeName.Get()) t->text = bonusItem->itemName;
    }
    for (const auto& ref : items) {
        if (TreasureItem* box = ref.Get()) box->Init();
    }
}

void PopupTreasure::OnUpdateKey() {
    const int held = MainModel::keyTreasure;
    canGetAds = !gifts.empty();
    // The player can leave once the keys run out, or from the ninth opening on even with keys
    // left.
    if (bf::GameObject* b = backButton.Get()) b->SetActive(held <= 0 || openTime > 8);
    if (bf::GameObject* k = getKeyButton.Get()) k->SetActive(held <= 0 && !gifts.empty());
    if (!keys.empty() && keys[0]) {
        if (bf::Transform* row = keys[0]->transform().parent()) row->gameObject().SetActive(held > 0);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Holding 2 keys, icons 0 and 1 show the full key and icon 2 the empty one.
        if (VectorIcon* icon = keys[i].Get()) icon->icon = static_cast<int>(i) < held ? keySprites[0] : keySprites[1];
    }
}

void PopupTreasure::ItemOnClick(TreasureItem* box) {
    GameSound::Play("ui_click");
    // Only a closed box tapped without a key gets the refusal message; an opened box or a finished
    // room stays silent.
    if (box && !box->opened && !gifts.empty() && MainModel::keyTreasure <= 0) {
        Refusal::Tell(Refusal::NEEDS_KEY, &box->gameObject());
        return;
    }
    if (MainModel::keyTreasure <= 0 || !box || box->opened || gifts.empty()) return;
    const std::size_t pick = static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(gifts.size())));
    const int gift = gifts[pick];
    // The gift is removed and the box marked before the key is spent, so anything reacting to the
    // key change already sees the new state.
    gifts.erase(gifts.begin() + static_cast<std::ptrdiff_t>(pick));
    openTime += 1;
    box->opened = true;
    MainController::UpdateKeyTreasure(-1);
    // Two cases besides plain gold end in the last branch: a best prize without an item, and a
    // diamond draw after three boxes have paid diamonds.
    if (gift == BEST_PRIZE && bonusItem) {
        box->Open(BonusItemUI::IconOf(*bonusItem), 0);
        PlayerPrefController::SetItemAmount(bonusItem->bonusType,
                                            PlayerPrefController::GetItemAmount(bonusItem->bonusType) + 1);
    } else if (gift == DIAMOND && diamondOpened < MAX_DIAMOND_BOXES) {
        OpenDiamond(*box);
    } else {
        OpenCoin(*box);
    }
    OnUpdateKey();
}

void PopupTreasure::OpenDiamond(TreasureItem& box) {
    GameSound::Play("ui_receive_gem_coin");
    const int amount = DiamondAmount(engine().random());
    MainModel::UpdateTotalDiamond(amount);
    box.Open(giftSprites[1], amount);
    diamondOpened += 1;
}

void PopupTreasure::OpenCoin(TreasureItem& box) {
    GameSound::Play("ui_receive_gem_coin");
    const int amount = GoldAmount(engine().random());
    MainModel::UpdateTotalGold(amount);
    box.Open(giftSprites[0], amount);
}

void PopupTreasure::GetKeyOnclick() {
    if (gifts.empty()) return;
    GameSound::Play("ui_click");
    bf::Ref<PopupTreasure> self = this;
    // The room may be gone when the video pays out, so the burst depends on self; the ad is
    // counted and tracked either way.
    AdsManager::ShowVideoReward(AdsManager::ADS_GET_KEY_TREASURE, {}, nullptr, [self] {
        MainModel::CountWatchedAd();
        TrackingManager::WatchAdsGetKeyTreasure();
        if (PopupTreasure* room = self.Get(); room && room->diamondEff)
            room->StartRoutine(RewardBurst::Play(room->engine(), room->diamondEff.Get()));
    });
}

void PopupTreasure::OnBackButtonClick() {
    if (closing_) return;
    // Blocks a second tap during the shrink, which would start another close.
    closing_ = true;
    GameSound::Play("ui_confirm");
    bf::Ref<PopupTreasure> self = this;
    PanelTween::PopOut(gameObject(), POP_SECONDS, [self] {
        // Closed some other way and opened again before the shrink ended: the new visit stays.
        if (self && self->closing_) MainController::ShowPanel(0);
    });
}
