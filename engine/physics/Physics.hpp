#pragma once
// Everything the game needs from engine/physics.
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
