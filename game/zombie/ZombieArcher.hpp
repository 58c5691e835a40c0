#pragma once
// ZombieArcher: throws bones from afar; walks "walk2", throws on the event of "attack". Its weapon does no
// harm: the bone does (the bone projectile of the archers' kind).
#include "game/zombie/Zombie.hpp"

class ZombieArcher : public Zombie {
    BF_COMPONENT(ZombieArcher)
public:
    bf::Ref<bf::GameObject> projectileTemplate;
    bf::Ref<bf::Transform> shotPoint;

    void Awake() override;
    int SkinCount() const override { return 4; }
    void OnAnimEvent(bf::TrackEntry& entry, const bf::EventData& event) override;
    void ThrowBone();
};
