/*
 * Gives the anim tests a rig small enough to work out by hand, as JSON text and as a function that
 * parses it. Tests expect its numbers back, so a changed length, angle, colour or event time can
 * break them. They also reach bones by index, 0 root, 1 upper, 2 lower, so the order of the bones
 * matters as well.
 */
#pragma once
// A small rig shared by the anim tests: a two-bone arm with a hand slot, three skins and a few animations
// whose timings make event counts easy to work out.
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonLoader.hpp"

namespace bf::test {

// At rest upper points up for 2 units and lower, placed at its far end, turns back by 90 to point
// right, so the arm ends at (1, 2). swing lists hit at 0.25 before start at 0, yet the tests
// expect start first, so events must be put in time order before delivery.
inline const char* kArmRig = R"({
  "bones": [
    { "name": "root" },
    { "name": "upper", "parent": "root", "length": 2, "rotation": 90, "shape": "limb", "width": 0.5, "color": "body", "z": 1 },
    { "name": "lower", "parent": "upper", "x": 2, "length": 1, "rotation": -90, "shape": "head", "width": 0.4, "color": "skin", "z": 0 }
  ],
  "slots": [ { "name": "hand", "bone": "lower", "color": "metal", "width": 0.1, "z": 2 } ],
  "skins": {
    "default": { "colors": { "body": "#ff0000", "skin": "#00ff00", "metal": "#808080" } },
    "black_0": { "colors": { "body": "#000000" }, "attachments": { "hand": "sword" } },
    "red_2":   { "colors": { "skin": "#0000ff" }, "attachments": { "hand": "bow" } }
  },
  "animations": {
    "swing": { "duration": 1.0,
               "bones": { "upper": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } },
               "events": [ { "time": 0.25, "name": "hit", "int": 7, "float": 1.5, "string": "slash" },
                           { "time": 0, "name": "start" } ] },
    "fall":  { "duration": 0.5,
               "bones": { "upper": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": -90 } ],
                                     "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.5, "x": 3, "y": -1 } ] } },
               "events": [ { "time": 0.5, "name": "landed" } ] },
    "step":  { "duration": 1.0,
               "bones": { "lower": { "rotate": [ { "time": 0, "angle": 10, "stepped": true }, { "time": 0.5, "angle": 20 } ] } } },
    "combo": { "duration": 1.0,
               "events": [ { "time": 0.2, "name": "first" }, { "time": 0.3, "name": "second" }, { "time": 0.8, "name": "third" } ] }
  }
})";

// Parses the text anew on each call, so tests share no rig data. A failed parse is recorded as a
// test failure, but the null pointer is still returned and the caller goes on.
inline std::shared_ptr<SkeletonData> ArmRig() {
    ContentError error;
    auto data = SkeletonLoader::Parse(nlohmann::json::parse(kArmRig), "arm", "rigs/arm.json", &error);
    EXPECT_TRUE(data) << error.What();
    return data;
}

}  // namespace bf::test
