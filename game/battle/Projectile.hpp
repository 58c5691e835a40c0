#pragma once
// Projectile: an arrow of an archer or archer tower (or a zombie's bone). It is a dynamic body launched on
// a ballistic arc that ends half a unit above the point its target stood on at launch. It hurts only the
// body it was aimed at, and only while that one lives; an arrow that passes the aim point without a hit
// sticks in the ground and is removed 3 s later. On the fog map about one shot in five is lost in the fog:
// it flies its arc invisible and passes through everything.
#include <optional>

#include "engine/core/Core.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ShapeRenderer.hpp"

class CharacterController2D;

class Projectile : public bf::Component {
    BF_COMPONENT(Projectile)
public:
    // Seconds after launch at which a projectile that never came down is removed (a bone has no overshoot).
    static constexpr float MAX_FLIGHT_SECONDS = 10.0f;

    bool isBone = false;
    int bonusDamage = 0;  // added to the shooter's damage on a hit
    float damage = 0.0f;
    bf::Ref<bf::GameObject> m_target;
    bf::Vec2 targetPos{};  // the target's position when aimed, half a unit higher
    bool isTargetOnLeft = false;
    bf::Ref<CharacterController2D> parent;
    bf::Ref<bf::Rigidbody2D> rb;
    bf::Ref<bf::Collider2D> myCollider;
    bf::Ref<bf::ShapeRenderer> mySprite;   // the picture: the object's first child
    bf::Ref<bf::GameObject> noHeadSprite;  // an arrow stuck in the ground, head buried
    bool launching = false;
    bool stop = true;
    bool lostInFog = false;

    void SetTarget(bf::GameObject* target);
    void SetParent(CharacterController2D* pr);

    // The velocity that carries a projectile from `from` to `aim` on a parabola under gravity g (< 0),
    // launched at the angle of the straight line from the shooter's position to `aim` above or below the
    // horizontal. None when the arc has no real speed (the shot point not above the shooter, or no distance).
    static std::optional<bf::Vec2> LaunchVelocity(bf::Vec2 shooter, bf::Vec2 from, bf::Vec2 aim, float g);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(bf::Collider2D& other) override;

private:
    bf::Routine Launch();
    void StickInGround();
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/CharacterController2D.hpp"
