#pragma once
// TroopContent: the battle-scene parts the troop types need, built from the layout and troop records:
// gold ore deposits (full, worn and empty looks, digging slots), a miner's gold bag and floating "+N" text,
// projectile templates (arrows, bones), blast templates, what each troop type carries (shot points, blast
// points, summons, heal and summon timers), and the physics layers of ore, projectiles and blasts.
// BattleLevelBuilder calls it while it builds the "Level" battle.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class GoldOre;
namespace bf {
class Image;
}

class TroopContent {
public:
    // Layers of the parts built here and of what they meet (bodies, weapons, statues, borders).
    struct Layers {
        int troop = 8, weapon = 10, statue = 11, border = 12, ore = 13, projectile = 14, blast = 15;
    };

    // A point field [x, y] of a record.
    static bf::Vec2 ReadPoint(bf::ContentReader& r, const nlohmann::json& rec, const std::string& field);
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

    // The shared templates the troop records name: projectiles and blasts by name, and each side's
    // summoned soldier (set by the builder).
    struct Templates {
        std::map<std::string, bf::GameObject*> projectiles, blasts;
        bf::GameObject* playerSummon = nullptr;
        bf::GameObject* enemySummon = nullptr;
    };
    // Reads the troop file's "projectiles" and "blasts" lists (each may be left out) into templates. False
    // with the reader failed.
    static bool BuildSharedTemplates(bf::Engine& engine, bf::ContentReader r, const nlohmann::json& troops,
                                     const Layers& layers, Templates& out);
    // Gives a troop template what its kind needs from its record: an archer its shot point and projectile, a
    // giant its blast point and blast, a wizard its blast, summon point, effect, timer and soldier, a healer
    // its heal timer; towers and giant kings their marks. False with the reader failed.
    static bool Equip(bf::Scene& scene, bf::ContentReader& r, const nlohmann::json& rec, bf::GameObject& go,
                      bool isPlayer, const Templates& templates);
    // A summoned soldier's own stats (it is made by a wizard, not bought, so they are not the class table's).
    static bool ApplySummonStats(bf::ContentReader r, const nlohmann::json& stats, bf::GameObject& go);
    // A small bar over a figure on a world canvas, hidden until Health shows it: a dark frame and a fill
    // (stored in fillImage) that Health keeps at its fraction.
    static bf::GameObject* HealthBar(bf::Scene& scene, bf::GameObject& owner, float height, bf::Vec2 size,
                                     bf::Color fill, bf::Ref<bf::Image>& fillImage);
};
