#pragma once
// Explosion: the blast of a giant's blow or a wizard's spell, a child of its caster, removed by the caster
// after a fixed time. Every body of another side (tag) inside it takes the caster's damage once; a unit
// that survives is knocked down (only the light classes actually fall) and pushed towards +x.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"

class Explosion : public bf::Component {
    BF_COMPONENT(Explosion)
public:
    bf::Ref<bf::ParticleSystem> explode;
    bf::Ref<bf::ShapeRenderer> picture;  // optional: a flash that swells and fades over `seconds`
    float seconds = 0.5f;

    void Start() override;
    void OnTriggerEnter2D(bf::Collider2D& other) override;

private:
    std::vector<bf::Ref<bf::GameObject>> hit_;  // bodies already hurt by this blast
};
