#pragma once
// LosePanel: the lose panel. When shown its character plays "defeat" then "defeat_idle", a tip is drawn
// from the tips list and the body grows in on real time. Its buttons lead back to the menu: home (panel 0),
// the shop (panel 3) or the upgrades (panel 1); the retry button is the HUD's.
#include "engine/core/Core.hpp"
#include "game/battle/OwnedSubscriptions.hpp"

namespace bf {
class SkeletonGraphic;
class Text;
}  // namespace bf

class LosePanel : public bf::Component {
    BF_COMPONENT(LosePanel)
public:
    bf::Ref<bf::GameObject> retryButton;
    bf::Ref<bf::SkeletonGraphic> skeleton;
    float duration = 0.4f;
    bf::Ref<bf::GameObject> content;
    bf::Ref<bf::Text> tipText;

    // The menu panel each way home opens.
    static int PanelFor(bool home, bool isToShop) { return home ? 0 : (isToShop ? 3 : 1); }
    void OnBackHomeClick(bool isToShop);
    void HomeOnClick();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void GoToMenu(int panel);
    OwnedSubscriptions subscriptions_;
};
