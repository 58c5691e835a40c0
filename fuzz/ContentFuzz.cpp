// The content loader and every content table's reader, each fed a mutated version of its shipped file. A
// reader must answer with its table or with an error naming the file, never crash; an error must say
// something.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonCache.hpp"
#include "engine/anim/SkeletonLoader.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tween/TweenManager.hpp"
#include "fuzz/FuzzTarget.hpp"
#include "game/battle/BattleLevelBuilder.hpp"
#include "game/core/BonusItem.hpp"
#include "game/core/DailyQuestItem.hpp"
#include "game/core/EnemySpawnerConfig.hpp"
#include "game/core/FakePlayerConfig.hpp"
#include "game/core/LevelConfig.hpp"
#include "game/core/MapConfigManager.hpp"
#include "game/core/Quests.hpp"
#include "game/core/StatManager.hpp"
#include "game/core/TroopUnlockManager.hpp"
#include "game/core/UserLevelConfig.hpp"

namespace {

// One fuzzable file and the reader that consumes it. The name is matched against the program's
// name to pick the entry, and the file is overwritten with the input before read is called.
struct Reader {
    const char* name;
    const char* file;  // relative to the content folder; the input replaces it
    // Reads the table; false with error filled when the content is refused.
    std::function<bool(const bf::Content& content, bf::ContentError& error)> read;
};

// Gives an empty string when the file can't be loaded, which looks the same as an empty file.
// Callers must therefore look at error.message before they parse the result.
std::string Text(const bf::Content& content, const char* file, bf::ContentError& error) {
    return content.LoadText(file, &error).value_or("");
}

// The battle reads its layout and its troop templates together, on an engine of its own.
bool BuildBattle(const bf::Content& content, bf::ContentError& error) {
    // The engine is local to the call, so no objects or services carry over from one input to the
    // next.
    bf::Engine engine(7);
    engine.AddService(std::make_unique<bf::PhysicsWorld>(bf::Vec2{0.0f, 0.0f}));
    engine.AddService(std::make_unique<bf::TweenManager>(engine));
    engine.AddService(std::make_unique<bf::SkeletonCache>(content.Root()));
    return BattleLevelBuilder::Build(engine, content, error) != nullptr;
}

// Names must be unique, since the first match wins, and each must equal the program name without
// its prefix. An entry's file has to be one that its reader opens, or the input is never read:
// content_file writes Fuzz/Input.json and loads Fuzz/Input, without the extension. The last two
// entries share BuildBattle and differ only in which of its files is replaced.
const Reader kReaders[] = {
    {"content_file", "Fuzz/Input.json",
     [](const bf::Content& c, bf::ContentError& e) { return c.Load("Fuzz/Input", &e).has_value(); }},
    {"stat_table", "BaseStat.json",
     [](const bf::Content& c, bf::ContentError& e) { return StatManager::Load(c, e).has_value(); }},
    {"level_table", "Level Config.json",
     [](const bf::Content& c, bf::ContentError& e) { return LevelConfig::Load(c, e).has_value(); }},
    {"unlock_table", "TroopUnlockManager.json",
     [](const bf::Content& c, bf::ContentError& e) { return TroopUnlockManager::Load(c, e).has_value(); }},
    {"map_table", "MapManager.json",
     [](const bf::Content& c, bf::ContentError& e) { return MapConfigManager::Load(c, e).has_value(); }},
    {"daily_quest_table", "Achievement/DailyQuest.json",
     [](const bf::Content& c, bf::ContentError& e) { return DailyQuestItem::Load(c, e).has_value(); }},
    {"rank_table", "UserLevelConfig.json",
     [](const bf::Content& c, bf::ContentError& e) { return UserLevelConfig::Load(c, e).has_value(); }},
    {"item_table", "BonusItem/HelpfulItem/0 IncreaseAttackSpeed.json",
     [](const bf::Content& c, bf::ContentError& e) { return BonusItem::LoadAll(c, e).has_value(); }},
    {"spawn_plan", "Levels/Base/Level 0.json",
     [](const bf::Content& c, bf::ContentError& e) {
         return EnemySpawnerConfig::Load(c, "Levels/Base/Level 0", e).has_value();
     }},
    {"quest_texts", Quests::TEXT_FILE,
     [](const bf::Content& c, bf::ContentError& e) {
         const std::string text = Text(c, Quests::TEXT_FILE, e);
         // The message is tested first so that a failed load is reported as it is, instead of the
         // empty text being parsed and the error possibly replaced.
         return e.message.empty() && Quests::Parse(text, e).has_value();
     }},
    {"leaderboard", FakePlayerConfig::TEXT_FILE,
     [](const bf::Content& c, bf::ContentError& e) {
         const std::string text = Text(c, FakePlayerConfig::TEXT_FILE, e);
         return e.message.empty() && FakePlayerConfig::Parse(text, e).has_value();
     }},
    {"rig", "rigs/unit_sword.json",
     [](const bf::Content& c, bf::ContentError& e) {
         return bf::SkeletonLoader::Load(c, "unit_sword", &e) != nullptr;
     }},
    {"audio_recipes", "audio/ui.json",
     [](const bf::Content& c, bf::ContentError& e) {
         // A new AudioSystem for each input keeps clips loaded from an earlier one out of this
         // result.
         bf::AudioSystem audio(nullptr);
         return audio.LoadClips(c, e);
     }},
    {"battle_layout", "Scenes/Level.json", BuildBattle},
    {"troop_templates", "Scenes/Troops.json", BuildBattle},
};

// Looks the reader up on the first call and keeps it, as the target's name does not change during
// a run. LLVMFuzzerInitialize must have set the name by then; an unknown name aborts through Fail,
// which never returns, so the pointer is never null.
const Reader& ThisReader() {
    static const Reader* reader = [] {
        for (const Reader& r : kReaders)
            if (fuzz::TargetName() == r.name) return &r;
        fuzz::Fail(std::string("no content reader named ") + fuzz::TargetName());
    }();
    return *reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Reader& reader = ThisReader();
    const bf::Content content(fuzz::ScratchContent());
    // Only this one file differs from the shipped content. A process serves a single reader, so
    // the next input overwrites the same file and nothing needs restoring in between.
    fuzz::WriteFile(fuzz::ScratchContent() / reader.file, data, size);
    bf::ContentError error;
    const bool ok = reader.read(content, error);
    // Refusing the input is a valid outcome, but it has to be explained. The message is checked
    // apart from What() because readers above take an empty message as a sign that loading
    // succeeded, so a failure without one would slip past them.
    if (!ok && error.What().empty()) fuzz::Fail("a refused table gave no reason");
    if (!ok && error.message.empty()) fuzz::Fail("a refused table gave no message: " + error.What());
    return 0;
}
