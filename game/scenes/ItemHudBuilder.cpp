#include "game/scenes/ItemHudBuilder.hpp"

#include <algorithm>
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/ItemStore.hpp"
#include "game/battle/ItemTimer.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainModel.hpp"
#include "game/scenes/MenuWidgets.hpp"
#include "game/screens/BonusItemUI.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/IngameItemUI.hpp"
#include "game/screens/ItemStoreUI.hpp"
#include "game/screens/VectorIcon.hpp"

namespace {
using bf::Color;
using bf::Vec2;

}  // namespace

void ItemHudBuilder::Build(MenuWidgets& ui, bf::GameObject& canvas, InGameCanvas& hud, PlayerController& player) {
    ItemStore* store = player.gameObject().GetComponent<ItemStore>();
    if (!store) store = player.gameObject().AddComponent<ItemStore>();
    store->playerController = &player;

    // A gold frame over the troop bar while troops train at double pace.
    bf::GameObject* fx = ui.Node("trainingTimeFX", canvas, {0.5f, 0.0f}, {-60.0f, 96.0f}, {1010.0f, 178.0f});
    // (The image's own alpha also dims its outline: the faint fill is the sprite's.)
    bf::Image* glow = ui.Fill(*fx, bf::UiSprite::Rounded(40.0f, "trainingTimeFX"), Color::White());
    glow->sprite.fillColor = Color(1.0f, 0.84f, 0.3f, 0.12f);
    glow->sprite.outlineWidth = 8.0f;
    glow->sprite.outlineColor = Color::Hex(0xffd54a);
    // The caption on the frame's top right, clear of the item drawer when it is open.
    bf::Text* caption = ui.Label("Text", *fx, {1.0f, 1.0f}, {-170.0f, 22.0f}, {300.0f, 44.0f}, "TRAINING x2", 32.0f,
                                 Color::Hex(0xffd54a), true);
    caption->shadowOffset = {2.0f, 2.0f};
    fx->SetActive(false);
    store->trainingTimeFX = fx;

    // The item drawer, pinned to the left edge above the support offer. Shut, only its tab shows; open, it
    // reaches over the left half of the field. Its cells share the span left of the tab.
    constexpr float kTab = 110.0f, kHeight = 176.0f, kGap = 14.0f, kInset = 45.0f;
    const float width = -ItemStoreUI::CLOSED_X + kTab;
    const float span = -ItemStoreUI::CLOSED_X + ItemStoreUI::OPEN_X - 2.0f * kInset;  // what the open drawer shows
    const auto& items = MainModel::helpfulItems;
    const float count = static_cast<float>(std::max<std::size_t>(items.size(), 1));
    const float kSize = std::min(124.0f, (span - kGap * (count - 1.0f)) / count);
    bf::GameObject* root = ui.Node("helpfulItemButton", canvas, {0.0f, 0.0f}, {0.0f, 290.0f}, {0.0f, kHeight});
    bf::GameObject* drawer = ui.Node("background", *root, {0.0f, 0.5f}, {0.0f, 0.0f}, {width, kHeight});
    bf::RectTransform::Of(*drawer).SetPoint({0.0f, 0.5f}, {ItemStoreUI::CLOSED_X, 0.0f}, {width, kHeight},
                                            {0.0f, 0.5f});
    bf::Image* back =
        ui.Fill(*drawer, bf::UiSprite::Rounded(30.0f, "itemDrawer"), Color(0.07f, 0.1f, 0.16f, 0.82f), true);
    back->sprite.outlineWidth = 4.0f;
    back->sprite.outlineColor = Color::Hex(0x5b8fd6);
    auto* bar = root->AddComponent<ItemStoreUI>();
    bar->background = drawer;

    for (std::size_t i = 0; i < items.size(); ++i) {
        const BonusItem& item = items[i];
        const std::string index = std::to_string(static_cast<int>(item.bonusType));
        const float x = -ItemStoreUI::OPEN_X + kInset + kSize * 0.5f + static_cast<float>(i) * (kSize + kGap);
        bf::GameObject* go =
            ui.Box("OnClick_" + index, *drawer, {0.0f, 0.5f}, {x, 10.0f}, {kSize, kSize}, Color::Hex(0x2d4a7a), 24.0f);
        go->GetComponent<bf::Image>()->raycastTarget = true;
        auto* cell = go->AddComponent<IngameItemUI>();
        cell->bonusItem = item;
        cell->itemStore = store;
        bar->items.emplace_back(cell);
        bf::Ref<IngameItemUI> ref = cell;
        go->AddComponent<bf::Button>()->onClick.AddListener([ref] {
            if (ref) ref->OnClick();
        });
        ui.Icon(BonusItemUI::IconOf(item), *go, {0.5f, 0.5f}, {0.0f, 4.0f}, kSize * 0.66f);
        // The count on a blue badge, or a green plus when none is left.
        bf::GameObject* amount = ui.Node("amount", *go, {1.0f, 1.0f}, {-10.0f, -10.0f}, {46.0f, 46.0f});
        ui.Fill(*amount, bf::UiSprite::Circle(), Color::Hex(0x1f7ad1));
        cell->amountText = ui.Label("Text", *amount, {0.5f, 0.5f}, {0.0f, 0.0f}, {46.0f, 46.0f}, "0", 28.0f,
                                    Color::Hex(0xffffff), true);
        bf::GameObject* plus = ui.Node("plus-button", *go, {1.0f, 1.0f}, {-10.0f, -10.0f}, {46.0f, 46.0f});
        ui.Fill(*plus, bf::UiSprite::Circle(), Color::Hex(0x3f9a4a));
        ui.Label("Text", *plus, {0.5f, 0.5f}, {0.0f, 2.0f}, {46.0f, 46.0f}, "+", 36.0f, Color::Hex(0xffffff), true);
        cell->amountObj = amount;
        cell->plusButton = plus;
        if (item.impactTime > 0.0f) {
            // The countdown under the picture while the boost runs.
            bf::GameObject* t = ui.Box("itemTimer", *go, {0.5f, 0.0f}, {0.0f, 0.0f}, {kSize + 8.0f, 36.0f},
                                       Color(0.0f, 0.0f, 0.0f, 0.75f), 14.0f);
            auto* timer = t->AddComponent<ItemTimer>();
            timer->bonusItem = item;
            timer->remainTimeText = ui.Label("Text", *t, {0.5f, 0.5f}, {0.0f, 0.0f}, {kSize + 8.0f, 34.0f}, "", 24.0f,
                                             Color::Hex(0xffd54a), true);
            t->SetActive(false);
            cell->itemTimer = timer;
        }
    }

    // The tab at the drawer's right end, with the notice dot telling there are diamonds to shop with.
    bf::GameObject* tab = ui.Box("OnHelpfulButtonClick", *drawer, {1.0f, 0.5f}, {-kTab * 0.5f, 0.0f},
                                 {kTab - 20.0f, kHeight - 24.0f}, Color::Hex(0x2f6fb8), 22.0f);
    tab->GetComponent<bf::Image>()->raycastTarget = true;
    ui.Icon("bag", *tab, {0.5f, 0.5f}, {0.0f, 16.0f}, 64.0f);
    ui.Label("Label", *tab, {0.5f, 0.0f}, {0.0f, 26.0f}, {kTab, 34.0f}, "Items", 26.0f, Color::Hex(0xffffff), true);
    bf::Ref<ItemStoreUI> barRef = bar;
    tab->AddComponent<bf::Button>()->onClick.AddListener([barRef] {
        if (barRef) barRef->OnHelpfulButtonClick();
    });
    bf::GameObject* notice = ui.Node("notice", *tab, {1.0f, 1.0f}, {-6.0f, -6.0f}, {34.0f, 34.0f});
    ui.Fill(*notice, bf::UiSprite::Circle(), Color::Hex(0xd23a3a));
    ui.Label("Mark", *notice, {0.5f, 0.5f}, {0.0f, 0.0f}, {34.0f, 34.0f}, "!", 24.0f, Color::Hex(0xffffff), true);
    notice->SetActive(false);
    bar->notice = notice;
    hud.helpfulItemButton = root;
}
