#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. 2D: positions in world units,
// rotation in degrees counter-clockwise. The parent/children links are non-owning: the Scene owns objects.
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace bf {

class GameObject;

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}

    Vec2 localPosition{};
    float localRotation = 0.0f;  // degrees
    Vec2 localScale{1.0f, 1.0f};

    GameObject& gameObject() const { return *gameObject_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();

    // Re-parents (null: to the scene root). With worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& other) const;  // true for itself too

    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;  // world degrees
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // A descendant by a path of names, "Panel/Button0"; null if absent.
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace bf
