#pragma once
// The rank-up popup: the new rank's emblem rises in its tier's skin, then the popup shows either the
// features the rank unlocks (nothing is paid) or its reward, which is paid as it is shown: diamonds, gold and
// the rank's experience (which may raise the rank again). OK closes it through closePopupLevelUpEvent; the
// screen that opened it hides it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/UserLevelConfig.hpp"

namespace bf {
class SkeletonGraphic;
class Text;
class TrackEntry;
}  // namespace bf

class PopupLevelUp : public bf::Component {
    BF_COMPONENT(PopupLevelUp)
public:
    // The emblem's entrance: it appears at the popup's centre at the start scale, then rises to the end
    // height while it shrinks to the end scale (pixels per rig unit), both in 1 s.
    float emblemStartScale = 120.0f;
    float emblemEndScale = 70.0f;
    float emblemEndY = 300.0f;

    bf::Ref<bf::SkeletonGraphic> emblem;
    std::vector<std::string> upAnims;  // one per position within a tier
    std::vector<std::string> idleAnims;
    bf::Ref<bf::Text> rankText;
    bf::Ref<bf::GameObject> popupFrame;
    std::vector<bf::Ref<bf::GameObject>> unlockedSkills;  // icon slots: 0 diamonds, 1 gold
    bf::UiSprite diamondSprite;
    bf::UiSprite coinSprite;
    bf::Ref<bf::GameObject> okButton;
    bf::Ref<bf::GameObject> unlockedCaption;
    int animIndex = 0;
    std::optional<UserLevel> uLevel;

    void OnEnable() override;
    void CloseOnClick();

private:
    void OnEmblemComplete(bf::TrackEntry& entry);
    void ShowBody();
    void ShowSlot(std::size_t index, const bf::UiSprite& picture, const std::string& caption);

    bool bodyShown_ = false;
};
