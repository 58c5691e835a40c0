#pragma once
// Small reward icons placed on a panel: a copy of the icon template under the given parent at the given
// anchored position, showing the reward's picture (0 gold, 1 diamonds, 2 experience) and "+amount", which
// glides to its end position on real time and is removed there. The quest panel places one for each kind a
// claim pays, on the claimed row's reward line, rising from it.
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"

class MiniRewardEff : public bf::Component {
    BF_COMPONENT(MiniRewardEff)
public:
    static constexpr int GOLD = 0, DIAMOND = 1, EXP = 2;
    static constexpr float SECONDS = 0.9f;  // the glide, then the icon goes
    static constexpr float RISE = 40.0f;    // how far a claim's icons rise (under the shower's "+N")
    static constexpr float SPACING = 150.0f;

    bf::UiSprite coinSprite = bf::UiSprite::Circle("coin");
    bf::UiSprite diamondSprite = bf::UiSprite::Rounded(8.0f, "diamond");
    bf::UiSprite expSprite = bf::UiSprite::Rounded(12.0f, "exp");
    bf::Ref<bf::GameObject> icon;  // the image template; its first text shows the amount
    bf::Vec2 anchorDestination{};
    bf::Vec2 lastStart{};  // where the last claim's icons started, in this object's space

    // The copy of `icon` under parent at anchorStartPos, gliding to anchorEndPos; null without an icon or a
    // parent.
    bf::GameObject* CreateIcon(int type, int amount, bf::Vec2 anchorStartPos, bf::Vec2 anchorEndPos,
                               bf::Transform* parent);
    // One icon for each kind paid (gold, diamonds, experience, in that order, side by side), rising from the
    // screen point `from` on this object.
    void PlayClaim(int gold, int diamonds, int exp, bf::Vec2 from);
};
