/*
 * Computes world poses on demand by walking up the parent chain; nothing is cached, so a write to
 * a local field shows in the next query. A point goes through scale, rotation and translation at
 * each level, and the inverse undoes them in the opposite order, starting at the root.
 * Re-parenting edits both the parent pointer and the parent's child list, then has the GameObject
 * refresh its active state.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace bf {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the erase, so size() is the last valid slot: of three siblings two remain, and
    // index 9 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    gameObject_->RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    const bool wasActive = gameObject_->activeInHierarchy();
    // The world pose must be read before detaching, because the getters follow whatever parent is
    // set.
    const Vec2 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        gameObject_->RefreshActiveInHierarchy();
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent of scale 2 stores 3. An axis where the parent's scale is 0
        // takes the world scale as it is, to avoid dividing by zero.
        const Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
    }
    const bool nowActive = gameObject_->activeInHierarchy();
    // Only the net change is passed on; the detached state in between may have differed from both.
    if (wasActive != nowActive) gameObject_->PropagateActivation(nowActive);
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p{local.x * localScale.x, local.y * localScale.y};
    p = p.Rotated(localRotation) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = (p - localPosition).Rotated(-localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0.0f, localScale.y != 0 ? p.y / localScale.y : 0.0f};
}

Vec2 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec2 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void Transform::SetRotation(float worldDegrees) {
    // World angles add up along the chain: 90 under a parent at 30 stores 60.
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec2 Transform::lossyScale() const {
    if (!parent_) return localScale;
    Vec2 ps = parent_->lossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y};
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first match in sibling order is final: if two children share a name, the second is
        // not searched when the rest of the path fails.
        for (Transform* c : cur->children_) {
            if (c->gameObject().name == part && !c->gameObject().IsDestroyed()) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace bf
