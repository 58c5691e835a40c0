#pragma once
// DragonChestUI: the chest a dragon brings once its video paid out. It shows one reward drawn from the
// dragon's list; "Collect" pays it, "x2" pays it twice, but only when its own video pays out (a video closed
// early pays nothing and leaves the chest open).
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/DragonReward.hpp"

class DragonRewardItem;

class DragonChestUI : public bf::Component {
    BF_COMPONENT(DragonChestUI)
public:
    static constexpr float POP_SECONDS = 0.3f;       // popping in and shrinking away, real time
    std::vector<bf::Ref<DragonRewardItem>> rewards;  // the slots; only the first is used
    bf::Ref<bf::Image> background;
    bf::Ref<bf::GameObject> rt;  // the window that pops in and shrinks away (the whole pop-up when unset)
    std::vector<DragonReward> myRewards;
    bool claiming = false;

    void UpdateReward(const std::vector<DragonReward>& reward, bool randAmount = false);
    void ClaimOnChest(bool hasAds);
    void ShowClaimEff(bool hasAds);
    // Pays every shown reward `times` times.
    static void ClaimReward(const DragonReward& reward, int times = 1);

    void OnEnable() override;

private:
    bf::Routine Claim(bool hasAds);
    bf::GameObject& Window() { return rt ? *rt.Get() : gameObject(); }
};
