#pragma once
// The rank badge: the tier's frame, the Roman numeral of the rank within its tier and a bar of the
// experience towards the next rank. Ranks run 1 to 20 in four tiers of five (wood, copper, silver, gold),
// 100 experience a rank. The badge keeps the rank it shows: on an experience gain the bar fills over a second
// and, when it reaches the end, the badge moves on to the real rank and fills the rest.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class SkeletonGraphic;
class Text;
}

class UserLevelDisplay : public bf::Component {
    BF_COMPONENT(UserLevelDisplay)
public:
    static constexpr float FILL_TIME = 1.0f;

    std::vector<bf::UiSprite> frameSprite;  // one per tier
    bf::Ref<bf::Image> frame;
    bf::Ref<bf::Image> progressBar;  // filled 0..1
    bf::Ref<bf::Text> levelText;
    bf::Ref<bf::SkeletonGraphic> emblem;  // optional: the tier's emblem with a star for each step in the tier
    int level = 0;

    // ---- the rank's presentation ----
    // 1..5 within the tier (R mod 5, 5 for multiples of 5); 0 for rank 0.
    static int PositionInTier(int rank);
    // "" for rank 0, else the Roman numeral of the position ("II" for rank 7).
    static std::string RomanText(int rank);
    // R / 5 - 1 for multiples of 5, else R / 5; 0 for rank 0.
    static int TierIndex(int rank);
    // "wood", "copper", "sliver", "gold" for tiers 0..3, "" beyond.
    static std::string EmblemSkin(int tierIndex);
    // (userExp - 100 × rank) / 100, within 0..1.
    static float Progress(int userExp, int rank);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRank();
    void OnExpGained();
    void RankUpDisplay();

    OwnedSubscriptions subs_;
};
