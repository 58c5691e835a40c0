#pragma once
// Places a small reward icon on a panel: a copy of the icon template under the given parent at the given
// anchored position. The icon pictures per reward type and the destination are kept for the screens that
// animate the icon further.
#include <string>

#include "engine/core/Core.hpp"

class MiniRewardEff : public bf::Component {
    BF_COMPONENT(MiniRewardEff)
public:
    std::string coinSprite = "coin";
    std::string diamondSprite = "diamond";
    std::string expSprite = "exp";
    bf::Ref<bf::GameObject> icon;  // the image template
    bf::Vec2 anchorDestination{};

    // The copy of `icon` under parent at anchorStartPos; null without an icon or a parent.
    bf::GameObject* CreateIcon(int type, int amount, bf::Vec2 anchorStartPos, bf::Vec2 anchorEndPos,
                               bf::Transform* parent);
};
