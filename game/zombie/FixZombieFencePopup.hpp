#pragma once
// FixZombieFencePopup: the fence repair offer at the start of a day. It shows the fence as it stands and
// as it will be after one repair; a repair costs `cost` gold, or a rewarded video when the gold is short
// (paid only when the video pays out). It closes itself once the fence is whole.
#include "engine/core/Core.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class FixZombieFencePopup : public bf::Component {
    BF_COMPONENT(FixZombieFencePopup)
public:
    bf::Ref<bf::SkeletonGraphic> present, repaired;  // the fence now, and after one repair
    int cost = 1000;
    bf::Ref<bf::Text> costText;
    bf::Ref<bf::GameObject> iconAds;
    bool hasEnoughGold = false;

    // The stage after one repair: one step towards whole, 1 at best.
    static int RepairedState(int state);
    void FixOnClick();
    void CloseOnClick();
    void OnFix();
    void UpdatePictures();

    void OnEnable() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();
    void CloseWhenWhole();
    OwnedSubscriptions subscriptions_;
};
