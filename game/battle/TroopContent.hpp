#pragma once
// TroopContent: the battle-scene parts the troop types need, built from the layout and troop records:
// gold ore deposits (full, worn and empty looks, digging slots), a miner's gold bag and floating "+N" text,
// and the physics layers of ore, projectiles and blasts. BattleLevelBuilder calls it while it builds the
// "Level" battle.
#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class GoldOre;

class TroopContent {
public:
    // Layers of the parts built here and of what they meet (bodies, weapons, statues, borders).
    struct Layers {
        int troop = 8, weapon = 10, statue = 11, border = 12, ore = 13, projectile = 14, blast = 15;
    };

    // Reads "ore", "projectile" and "blast" from the layout's layers record (the others are the builder's).
    static void ReadLayers(bf::ContentReader& r, const nlohmann::json& layers, Layers& out);
    // Which layers meet: a miner's pick and the ore, borders and bodies, projectiles and blasts with bodies
    // and statues.
    static void SetupLayers(bf::Engine& engine, const Layers& layers);

    // One deposit from a record {x, y, amount}, under parent. Null with the reader failed.
    static GoldOre* BuildOre(bf::Scene& scene, bf::GameObject& parent, bf::ContentReader r, const nlohmann::json& rec,
                             const Layers& layers);
    // The gold bag and "+N" text of a miner template.
    static void DressMiner(bf::Scene& scene, bf::GameObject& miner, bf::GameObject& figure, float bodyHeight);
    // The border's trigger line across every lane, on the border layer.
    static void BuildBorderLine(bf::GameObject& border, const Layers& layers);
};
