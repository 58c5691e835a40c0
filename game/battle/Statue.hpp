#pragma once
// Statue: the statue at each end of the field: its side, break stage and starting health, the shield shown
// during immortality, and the floating "+N" of the passive income.
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/TextSpawner.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class ParticleSystem;
class SkeletonAnimation;
class Text;
}  // namespace bf
class StatManager;

enum class StatueBrokenState { None = 0, Break_1 = 1, Break_2 = 2, Break_3 = 3 };

class Statue : public bf::Component {
    BF_COMPONENT(Statue)
public:
    bool isPlayer = false;
    bool coinAdded = false;
    StatueBrokenState state = StatueBrokenState::None;
    bf::Ref<bf::SkeletonAnimation> skeleton;
    const StatManager* baseStat = nullptr;  // the unit stat table; MainModel::baseStat when null
    bf::Ref<bf::GameObject> goldCanvas;
    bf::Ref<bf::Text> goldText;
    bf::Ref<bf::ParticleSystem> shieldStartEff;
    bf::Ref<bf::ParticleSystem> shieldEndEff;
    // "+N" over the statue for gold handed over at once: the player's bonus gold and immortality reward,
    // the enemy's last-stand bonus.
    bf::Ref<TextSpawner> textSpawner;

    // The floating income text: "+n" drifting up and fading over 2 s.
    void ShowGoldText(int goldAmount);
    // Sets the stage and the statue's health. Runs once, before the statue's Health takes its maximum.
    void Setup();
    bool IsSetUp() const { return setUp_; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnImmortal();
    bf::Routine ShieldRoutine();
    bool setUp_ = false;
    OwnedSubscriptions subscriptions_;
};
