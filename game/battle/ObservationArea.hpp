#pragma once
// ObservationArea: a unit's sensing area. On every physics step it offers the bodies inside it as the
// unit's target (units before the statue; never friends, towers, the dead, or bodies inside the opposing
// home area), and drops a unit target that leaves it.
#include "engine/core/Core.hpp"

class CharacterController2D;
class Border;

class ObservationArea : public bf::Component {
    BF_COMPONENT(ObservationArea)
public:
    bf::Ref<CharacterController2D> characterController;
    bf::Ref<Border> otherBorder;

    void Start() override;
    bool HearsTriggerStay() const override;
    void OnTriggerStay2D(bf::Collider2D& other) override;
    void OnTriggerExit2D(bf::Collider2D& other) override;

private:
    void FindLinks();
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/Border.hpp"
#include "game/battle/CharacterController2D.hpp"
