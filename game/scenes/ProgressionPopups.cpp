/*
 * Builds two pop-ups as trees of UI objects under a given canvas and hands each tree's parts to
 * the component on its root, which drives them later. Texts that depend on the occasion start
 * empty. Button callbacks hold a checked reference to the component rather than a bare pointer, so
 * a click after the component is gone does nothing. Both roots are switched off last, once every
 * field is filled.
 */
#include "game/scenes/ProgressionPopups.hpp"
#include "game/core/GameSound.hpp"

#include "game/progression/MapDescription.hpp"
#include "game/progression/PopupLevelUp.hpp"

using namespace menu_style;

bf::GameObject* ProgressionPopups::BuildRankUp(MenuWidgets& ui, bf::GameObject& canvas) {
    GameObject* popup = ui.Stretch("popupLevelUp", canvas);
    // The dim layer is a raycast target over the whole canvas, so clicks do not reach the screen
    // behind the popup.
    ui.Fill(*popup, bf::UiSprite::Rect(), Color(0, 0, 0, 0.65f), true);
    auto* levelUp = popup->AddComponent<PopupLevelUp>();
    GameObject* frame = ui.Box("popupFrame", *popup, kCenter, {0.0f, -40.0f}, {820.0f, 700.0f}, kPanel, 30.0f);
    ui.Label("Title", *frame, kTop, {0.0f, -60.0f}, {760.0f, 80.0f}, "Rank up!", 56.0f, Color::Hex(0xf2d27a), true);
    levelUp->popupFrame = frame;
    GameObject* emblem = ui.Node("emblem", *popup, kCenter, {0.0f, 0.0f}, {300.0f, 300.0f});
    // With the pivot at the bottom centre the 300 x 300 emblem stands on its position, from y 0 up
    // to 300, and a change of size grows it upwards instead of both ways.
    bf::RectTransform::Of(*emblem).pivot = {0.5f, 0.0f};
    auto* emblemFigure = emblem->AddComponent<bf::SkeletonGraphic>();
    emblemFigure->raycastTarget = false;
    // Runs on unscaled time, so the emblem still animates when the game's time is stopped.
    emblemFigure->unscaledTime = true;
    emblemFigure->Rebuild("rank_emblem", "wood");
    levelUp->emblem = emblemFigure;
    levelUp->emblemStartScale = 260.0f;
    levelUp->emblemEndScale = 130.0f;
    levelUp->emblemEndY = 0.0f;
    // The animation names count from 1 but the lists from 0: index 2 holds "up_3" and "idle_3".
    // The two lists must stay the same length and in the same order.
    for (int i = 1; i <= 5; ++i) {
        levelUp->upAnims.push_back("up_" + std::to_string(i));
        levelUp->idleAnims.push_back("idle_" + std::to_string(i));
    }
    levelUp->rankText =
        ui.Label("rankText", *popup, kCenter, {0.0f, -40.0f}, {300.0f, 70.0f}, "", 60.0f, Color::Hex(0xf2d27a), true);
    levelUp->rankText->shadowOffset = {3.0f, 3.0f};
    // Fill copies the sprite into the slot's image, so the fill colours have to be set before the
    // loop below; a later change would not reach the slots.
    levelUp->diamondSprite = bf::UiSprite::Rounded(24.0f, "diamond");
    levelUp->diamondSprite.fillColor = kDiamond;
    levelUp->coinSprite = bf::UiSprite::Circle("coin");
    levelUp->coinSprite.fillColor = kGold;
    // Slot 0 is the diamonds on the left and slot 1 the coins on the right. The order in
    // unlockedSkills carries that meaning.
    for (int i = 0; i < 2; ++i) {
        GameObject* slot = ui.Node("unlockedSkills_" + std::to_string(i), *frame, kCenter,
                                   {i == 0 ? -150.0f : 150.0f, -130.0f}, {100.0f, 100.0f});
        ui.Fill(*slot, i == 0 ? levelUp->diamondSprite : levelUp->coinSprite, Color::White());
        ui.Label("Amount", *slot, kBottom, {0.0f, -30.0f}, {260.0f, 50.0f}, "", 40.0f, kText, true);
        levelUp->unlockedSkills.push_back(slot);
    }
    levelUp->unlockedCaption = &ui.Label("unlockedCaption", *frame, kCenter, {0.0f, -50.0f}, {600.0f, 50.0f},
                                         "Unlocked!", 40.0f, Color::Hex(0x6cd05a), true)
                                    ->gameObject();
    bf::Ref<PopupLevelUp> ref(levelUp);
    bf::Button* ok = ui.Button("CloseOnClick", *frame, kBottom, {0.0f, 70.0f}, {260.0f, 96.0f}, "OK", kGreen, [ref] {
        GameSound::Play("ui_confirm");
        if (ref) ref->CloseOnClick();
    });
    levelUp->okButton = &ok->gameObject();
    popup->SetActive(false);
    return popup;
}

bf::GameObject* ProgressionPopups::BuildMapDescription(MenuWidgets& ui, bf::GameObject& canvas) {
    GameObject* popup = ui.Stretch("popupMapDescription", canvas);
    auto* description = popup->AddComponent<MapDescription>();
    // The content rests just above the bottom of the screen and slides in from below the top.
    GameObject* content = ui.Box("content", *popup, kCenter, {0.0f, MapDescription::OUT_Y}, {1300.0f, 200.0f},
                                 Color(0.06f, 0.08f, 0.12f, 0.9f), 26.0f);
    description->contentRT = &bf::RectTransform::Of(*content);
    // The text is shifted left to leave room for the button: it spans x -610 to 430 in the 1300
    // wide box, while the button spans 455 to 625.
    bf::Text* text =
        ui.Label("descriptionText", *content, kCenter, {-90.0f, 0.0f}, {1040.0f, 160.0f}, "", 38.0f, kText, true);
    text->wrap = true;
    description->descriptionText = text;
    bf::Ref<MapDescription> ref(description);
    bf::Button* skip =
        ui.Button("OnClick", *content, {1.0f, 0.5f}, {-110.0f, 0.0f}, {170.0f, 90.0f}, "OK", kBlue, [ref] {
            if (ref) ref->OnClick();
        });
    description->skipButton = &skip->gameObject();
    popup->SetActive(false);
    return popup;
}
