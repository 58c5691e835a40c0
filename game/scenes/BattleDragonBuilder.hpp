#pragma once
// Builds the gift dragon over the battle from the "battle" part of the dragon's content file: its flight
// bounds and time, and the rewards of its gift. A broken file leaves the battle without a dragon.
#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class Dragon;

class BattleDragonBuilder {
public:
    static constexpr const char* CONTENT_PATH = "Dragon";
    static Dragon* Build(bf::Scene& scene, const bf::Content& content);
};
