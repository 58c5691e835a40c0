/*
 * Plays the blast's effect at the start, then hurts bodies as they enter its trigger. The parent
 * object is taken as the caster and supplies both the side and the damage, so a blast without a
 * parent harms nobody.
 */
#include "game/battle/Explosion.hpp"

#include <algorithm>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/Health.hpp"

void Explosion::Start() {
    if (auto* fx = explode.Get()) fx->Play();
    bf::ShapeRenderer* flash = picture.Get();
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!flash || !tweens) return;
    bf::Transform* t = &flash->transform();
    t->localScale = {0.4f, 0.4f};
    // Growth takes half of the fade's time: with 0.5 seconds, the flash is full size after 0.25.
    tweens->Scale(*t, 1.0f, seconds * 0.5f).SetEase(bf::Ease::OutQuad);
    flash->tint = bf::Color::White();
    tweens->Fade(
        *flash, [flash] { return flash->tint; }, [flash](bf::Color c) { flash->tint = c; }, 0.0f, seconds);
}

void Explosion::OnTriggerEnter2D(bf::Collider2D& other) {
    const bf::Transform* casterTransform = transform().parent();
    if (!casterTransform) return;
    const bf::GameObject& caster = casterTransform->gameObject();
    bf::GameObject& body = other.gameObject();
    if (body.tag == caster.tag || body.tag == "Untagged") return;
    // A body with several colliders, or one that leaves and returns, would otherwise be hurt
    // again.
    if (std::any_of(hit_.begin(), hit_.end(), [&body](const bf::Ref<bf::GameObject>& r) { return r.Get() == &body; }))
        return;
    Health* health = body.GetComponent<Health>();
    const auto* casterUnit = caster.GetComponent<CharacterController2D>();
    if (!health || !casterUnit) return;
    hit_.emplace_back(&body);
    health->TakeDamage(casterUnit->damage);
    auto* unit = body.GetComponent<CharacterController2D>();
    // Health is read after the damage, so a unit killed by this blast is neither knocked down nor
    // pushed.
    if (!unit || health->healthPoints <= 0.0f) return;
    unit->Fall();
    if (bf::Rigidbody2D* rb = unit->m_rigidbody2D.Get()) rb->AddForce({5.0f, 0.0f});
}
