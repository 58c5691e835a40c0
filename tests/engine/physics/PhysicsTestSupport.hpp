#pragma once
// Shared by the physics tests: an engine with a PhysicsWorld, object builders, a way to run a number of
// fixed steps through the real frame, and a component that counts the trigger messages it hears.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/physics/Physics.hpp"

namespace bf::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Counts trigger messages and remembers the other side's object name of each.
class TriggerRecorder : public Component {
    BF_COMPONENT(TriggerRecorder)
public:
    int enters = 0;
    int stays = 0;
    int exits = 0;
    std::vector<std::string> log;  // "enter B", "stay B", "exit B"

    void OnTriggerEnter2D(Collider2D& other) override {
        ++enters;
        log.push_back("enter " + other.gameObject().name);
    }
    void OnTriggerStay2D(Collider2D& other) override {
        ++stays;
        log.push_back("stay " + other.gameObject().name);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        ++exits;
        log.push_back("exit " + other.gameObject().name);
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += l == line ? 1 : 0;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : physics(&engine.AddService(std::make_unique<PhysicsWorld>())) {}

    GameObject* Make(const std::string& name, Vec2 pos, Transform* parent = nullptr) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name, parent);
        if (parent) {
            go->transform().localPosition = pos;
        } else {
            go->transform().SetPosition(pos);
        }
        return go;
    }

    // Fixed steps run so far (0.02 s each).
    long Steps() const { return std::lround(engine.time().fixedTime / engine.time().fixedDeltaTime); }

    // Runs 1/60 s frames until n more fixed steps (and their trigger dispatches) have happened; the frame
    // containing the last step is completed.
    void RunSteps(int n) {
        const long target = Steps() + n;
        while (Steps() < target) engine.Frame(kFrame);
    }

    Engine engine;
    PhysicsWorld* physics;
};

}  // namespace bf::test
