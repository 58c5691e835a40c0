#pragma once
// Mover: walks its unit's body towards a point at a speed, facing the way it goes.
#include "engine/core/Core.hpp"

class CharacterController2D;

class Mover : public bf::Component {
    BF_COMPONENT(Mover)
public:
    bf::Ref<CharacterController2D> characterController2D;
    // Faces destination (scale x -1 when it lies to the left, else +1), then steps towards it by
    // speed × frame time, landing exactly on it when it is within that step.
    void MoveTo(bf::Vec2 destination, float speed);
    void Awake() override;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/CharacterController2D.hpp"
