#pragma once
// One mode card of the mode selection: the normal battles or the zombie survival, locked until the highest
// normal-mode level reached gets to levelUnlock. Choosing an open card sets the map of the stored level and raises
// modeSelectEvent; a locked card only shows "Unlock at level N" on the banner.
#include "engine/core/Core.hpp"
#include "game/core/GameTypes.hpp"

namespace bf {
class Button;
class Image;
class Text;
}  // namespace bf

class ModeSelection : public bf::Component {
    BF_COMPONENT(ModeSelection)
public:
    PlayMode mode = PlayMode::Normal;
    int levelUnlock = 0;
    bf::Ref<bf::GameObject> lockImage;
    bf::Ref<bf::Image> modeIcon;
    bf::Ref<bf::Image> modeFrame;
    bf::Ref<bf::Text> modeNameText;
    bf::Ref<bf::Button> selectButton;
    int level = 0;    // the stored level: the map a choice opens on
    int reached = 0;  // the highest level reached: whether the card is open

    void OnEnable() override;
    void SelectOnClick();
};
