#pragma once
// The level map: the clouds part, the flag lands on the map region of the stored level, and after waitTime
// seconds the normal battle opens without any further input.
#include <vector>

#include "engine/core/Core.hpp"

namespace bf {
class Image;
class RectTransform;
}  // namespace bf

class SagaMap : public bf::Component {
    BF_COMPONENT(SagaMap)
public:
    static constexpr const char* FLAG_ANIMATION = "flag_parent";

    float waitTime = 3.0f;
    bf::Ref<bf::RectTransform> leftCloud;
    bf::Ref<bf::RectTransform> rightCloud;
    bf::Ref<bf::RectTransform> flag;
    bf::Ref<bf::Image> flagImage;
    std::vector<bf::Vec2> destinations;  // one per map region, by map index
    std::vector<bf::Vec2> cloudPos;      // left start, right start, left end, right end
    int currentLevel = 0;
    int mapIndex = 0;

    // Whether the flag's "flag_parent" animation is playing.
    bool IsFlagAnimating() const { return flagAnimating_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bf::Routine OpenBattleLater();
    void PlayFlag();

    bool flagAnimating_ = false;
};
