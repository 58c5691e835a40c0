#pragma once
// Zombie: the look and the blows of one zombie kind (the base of ZombieNormal, ZombieRun, ZombieSword,
// ZombieArcher, ZombieGiant). The kind names its fight and move animations and its skins; the walking,
// target choice and fighting are ZombieController2D's, on the same object.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Core.hpp"
#include "game/core/IFightable.hpp"
#include "game/core/ISpawnable.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class TrackEntry;
struct EventData;
}  // namespace bf
class ZombieController2D;

class Zombie : public bf::Component, public ISpawnable, public IFightable {
    BF_COMPONENT(Zombie)
public:
    bf::Ref<bf::SkeletonAnimation> skeleton;
    bf::Ref<ZombieController2D> zombieController2D;
    float trainingTime = 3.0f;
    std::vector<std::string> fightAnims;
    std::vector<std::string> moveAnims;

    // Plays a random fight animation once on track 0.
    void Attack() override;
    void SetAnimation(int track, const std::string& name, bool loop);
    // "dead" once, drawn over the living, and the object removed 5 s later.
    virtual void Die();
    void SetOrderInLayer(int order);
    float GetTrainingTime() override { return trainingTime; }
    void SetTrainingTime(float t) override { trainingTime = t; }
    int GetPriority() override { return 0; }

    // ---- per kind ----
    virtual void SetMoveAnim();
    virtual void LoadSkin();
    // A blow lands on an event of a fight animation; the default strikes the target directly.
    virtual void OnAnimEvent(bf::TrackEntry& entry, const bf::EventData& event);
    virtual void OnAnimComplete(bf::TrackEntry& entry);
    // Skins are "1" .. SkinCount().
    virtual int SkinCount() const { return 8; }
    bool IsFightAnim(const std::string& name) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // The blow of a melee kind: the target takes the zombie's damage when it still lives.
    void Strike();
    void ChooseSkin();

private:
    OwnedSubscriptions animSubscriptions_;
};

#include "game/zombie/ZombieController2D.hpp"
