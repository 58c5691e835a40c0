#pragma once
// Small records shared by the physics components and the world: body types, force modes, constraints,
// capsule directions, layer masks and world-space bounds. Units are world units, seconds and degrees.
#include <cstdint>

#include "engine/core/Math.hpp"

namespace bf {

// How a Rigidbody2D moves: Dynamic bodies are simulated (gravity, forces, contacts); Kinematic bodies
// move only by their velocity or by code; Static bodies never move on their own.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: continuous, in newtons, applied over the next physics step. Impulse: an instant change of
// momentum (velocity += impulse / mass).
enum class ForceMode2D { Force, Impulse };

// Bit flags for Rigidbody2D::SetConstraints.
namespace RigidbodyConstraints2D {
constexpr unsigned None = 0;
constexpr unsigned FreezePositionX = 1u << 0;
constexpr unsigned FreezePositionY = 1u << 1;
constexpr unsigned FreezeRotation = 1u << 2;
constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY;
constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints2D

// The long axis of a capsule.
enum class CapsuleDirection2D { Vertical, Horizontal };

// Layer masks: bit n stands for GameObject::layer n (0..31).
namespace LayerMask {
constexpr std::uint32_t All = 0xFFFFFFFFu;
constexpr std::uint32_t None = 0u;
// The mask of one layer; 0 for a layer outside 0..31.
constexpr std::uint32_t Of(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }
}  // namespace LayerMask

// An axis-aligned box in world units.
struct Bounds {
    Vec2 min{};
    Vec2 max{};

    static Bounds FromCenterSize(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return size() * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Touching edges count as intersecting.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

}  // namespace bf
