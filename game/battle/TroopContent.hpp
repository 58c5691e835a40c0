#pragma once
// TroopContent: the battle-scene parts the troop types need, built from the layout and troop records:
// gold ore deposits (full, worn and empty looks, digging slots), a miner's gold bag and floating "+N" text,
// projectile templates (arrows, bones), blast templates, what each troop type carries (shot points, blast
// points, summons, heal and summon timers), and the physics layers of ore, projectiles and blasts.
// The start of every fighting figure's template (its record's common fields, its body and animated figure,
// its blood) is built here too, for the troops and for the zombies. BattleLevelBuilder calls it while it
// builds the "Level" battle, ZombieLevelBuilder while it adds the zombie side.
#include <array>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class GoldOre;
namespace bf {
class CapsuleCollider2D;
class Image;
class ParticleSystem;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace bf

class TroopContent {
public:
    // Layers of the parts built here and of what they meet (bodies, weapons, statues, borders).
    struct Layers {
        int troop = 8, weapon = 10, statue = 11, border = 12, ore = 13, projectile = 14, blast = 15;
    };

    // A point field [x, y] of a record.
    static bf::Vec2 ReadPoint(bf::ContentReader& r, const nlohmann::json& rec, const std::string& field);
    // A box field of three numbers [width, height, offset] (a weapon's or a reach's); `expected` names them
    // in the message. False with the reader failed.
    static bool ReadBox(bf::ContentReader& r, const nlohmann::json& rec, const std::string& field,
                        const std::string& expected, std::array<float, 3>& out);

    // The fields every fighting figure's record has: its class number, its kind (the type that drives it),
    // its rig, its body [width, height] and its noticing area [width, height].
    struct FigureRecord {
        int characterClass = 0;
        std::string kind, rig;
        bf::Vec2 body, sense;
    };
    static FigureRecord ReadFigureRecord(bf::ContentReader& r, const nlohmann::json& rec);
    // The value a table of kinds gives a name, or a default value (null) when it has none.
    template <class Value, std::size_t N>
    static Value FindKind(const std::pair<const char*, Value> (&kinds)[N], const std::string& name) {
        for (const auto& [kind, value] : kinds) {
            if (name == kind) return value;
        }
        return Value{};
    }
    // The start of a fighting figure's template: a kinematic body that never turns, on the layer and with the
    // tag, with an upright capsule of the record's body standing on its feet, and a child "Figure" with the
    // record's rig wearing `skin`, drawn among the units.
    struct Figure {
        bf::GameObject* go = nullptr;
        bf::Rigidbody2D* rigidbody = nullptr;
        bf::CapsuleCollider2D* capsule = nullptr;
        bf::GameObject* figure = nullptr;
        bf::SkeletonAnimation* skeleton = nullptr;
    };
    static Figure BuildFigure(bf::Engine& engine, const std::string& name, const std::string& tag, int layer,
                              const FigureRecord& rec, const std::string& skin);
    // The puff of dust a troop raises where it steps onto the field (a child "SpawnPuff", played once when the
    // troop is made).
    static bf::ParticleSystem* SpawnPuff(bf::Scene& scene, bf::GameObject& owner);
    // The glow a healed troop gives off: pale green sparks rising round it (a child "HealGlow", played by
    // Health::Heal).
    static bf::ParticleSystem* HealGlow(bf::Scene& scene, bf::GameObject& owner);
    // The short spurt a hit throws from a figure's chest (a child "Blood"), in its colour.
    static bf::ParticleSystem* BloodBurst(bf::Scene& scene, bf::GameObject& owner, bf::Color color);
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
