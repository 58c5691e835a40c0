// The profile's encoded texts and the profile file itself. Every decoder must take any text: a text it
// accepts must encode back to a text that decodes to the same value (the round trip the game relies on
// between two starts), and whatever it refuses reads as empty. The "profile_db" target hands the bytes to
// the store as profile.db and reads the whole profile through the game's loader, as a start would.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"
#include "engine/core/LocalClock.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/store/SqliteStore.hpp"
#include "fuzz/FuzzTarget.hpp"
#include "game/core/DateTimeText.hpp"
#include "game/core/FakePlayerConfig.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/Quests.hpp"
#include "game/scenes/ProfileDump.hpp"

namespace {

using Bytes = std::string;

// Checks a record text along two paths, read through the store and decoded directly, and requires
// them to agree. Then the decoded value must survive being encoded and decoded again.
void Dictionary(const Bytes& text) {
    bf::MemoryStore store;
    PlayerPrefController::SetStore(&store);
    store.SetString(PlayerPrefController::DAILY_QUEST_RECORD, text);
    const RecordDictionary read = PlayerPrefController::GetDictionary(PlayerPrefController::DAILY_QUEST_RECORD);
    // The controller keeps a plain pointer to the local store, so it is detached before the
    // function can return. The decoding below works on the text itself and needs no store.
    PlayerPrefController::SetStore(nullptr);
    const auto decoded = PlayerPrefController::DecodeDictionary(text);
    if (!decoded) {
        if (!read.empty()) fuzz::Fail("a refused record text did not read as empty");
        return;
    }
    // Texts above the size limit are left out of this comparison, because the stored path may
    // treat them differently from the direct decoder.
    if (text.size() <= PlayerPrefController::kMaxStoredTextBytes && !(read == *decoded))
        fuzz::Fail("the stored record reads otherwise than its text decodes");
    const auto again = PlayerPrefController::DecodeDictionary(PlayerPrefController::EncodeDictionary(*decoded));
    if (!again || !(*again == *decoded)) fuzz::Fail("a record text does not survive encoding and decoding");
}

// Runs the round trip through the store: the input is saved and read as a list, then that list is
// encoded, saved over the input and read again. A refused input ends the test without a failure.
void Survivors(const Bytes& text) {
    bf::MemoryStore store;
    PlayerPrefController::SetStore(&store);
    PlayerPrefController::SetRemainTroop(text);
    const auto troops = MainModel::GetAllTroopRemainData();
    if (troops) {
        PlayerPrefController::SetRemainTroop(PlayerPrefController::EncodeRemainTroopList(*troops));
        const auto again = MainModel::GetAllTroopRemainData();
        // Equal sizes are established first, as the loop below indexes both lists with the same i.
        if (!again || again->size() != troops->size()) fuzz::Fail("a survivor list does not survive a round trip");
        for (std::size_t i = 0; i < troops->size(); ++i) {
            const RemainTroopData& a = (*troops)[i];
            const RemainTroopData& b = (*again)[i];
            // NaN compares unequal even to itself, so a NaN that comes back as NaN has to be
            // accepted explicitly.
            const bool sameHp = a.remainHP == b.remainHP || (std::isnan(a.remainHP) && std::isnan(b.remainHP));
            if (a.characterClass != b.characterClass || !sameHp) fuzz::Fail("a survivor changed in a round trip");
        }
    }
    PlayerPrefController::SetStore(nullptr);
}

// Tries the same text as each of the three quest lists, first through the codec alone and then
// through the loaders that read from the store.
void QuestLists(const Bytes& text) {
    for (const char* member : {"todayQuestList", "claimedQuestList", "claimedAchievementList"}) {
        const auto list = PlayerPrefController::DecodeQuestList(member, text);
        // A text refused under one member name may still be accepted under another, so the loop
        // goes on.
        if (!list) continue;
        const auto again =
            PlayerPrefController::DecodeQuestList(member, PlayerPrefController::EncodeQuestList(member, *list));
        if (!again || *again != *list)
            fuzz::Fail(std::string("a quest record does not survive a round trip: ") + member);
    }
    bf::MemoryStore store;
    PlayerPrefController::SetStore(&store);
    // The three keys have to be the ones the getters below read, otherwise the input would not
    // reach them.
    store.SetString("today-quest", text);
    store.SetString("claimed-quest", text);
    store.SetString("claimed-achi", text);
    PlayerPrefController::GetTodayQuest();
    PlayerPrefController::GetClaimedQuest();
    PlayerPrefController::GetClaimedAchievement();
    if (!MainModel::todayQuestClass || !MainModel::claimedQuestClass || !MainModel::claimedAchievementClass)
        fuzz::Fail("a quest record loader left no record");
    PlayerPrefController::SetStore(nullptr);
}

// Compares moments, not texts, so an input may be spelled differently from what Format writes as
// long as both name the same moment.
void DateTime(const Bytes& text) {
    const auto moment = DateTimeText::Parse(text);
    if (!moment) return;
    const auto again = DateTimeText::Parse(DateTimeText::Format(*moment));
    if (!again || *again != *moment) fuzz::Fail("a moment does not survive formatting and reading back");
    // The day tests read stored moments too.
    bf::MemoryStore store;
    bf::LocalClock clock;
    PlayerPrefController::SetStore(&store);
    GameClock::SetClock(&clock);
    // Only texts that parsed get this far. PassDay and PassDayDailyGift are called for their
    // handling of the stored values; their results are not checked.
    PlayerPrefController::SetLastDay(text);
    PlayerPrefController::SetLastDayClaimReward(text);
    MainModel::PassDay();
    MainModel::PassDayDailyGift();
    GameClock::SetClock(nullptr);
    PlayerPrefController::SetStore(nullptr);
}

// Plays through a start of the game on an arbitrary database file: dump it, open it, load the
// profile, query each class and stat, then save and dump again. The shipped tables must be loaded
// first, since the level limits checked below come from them.
void ProfileDb(const Bytes& bytes) {
    fuzz::LoadShippedTables();
    const auto file = fuzz::ScratchDir() / "profile" / "profile.db";
    std::error_code ec;
    // The whole folder goes, not just the database, because SQLite can keep journal files beside
    // it and one from an earlier input would change how this one is read.
    std::filesystem::remove_all(file.parent_path(), ec);
    fuzz::WriteFile(file, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    {
        std::vector<bf::StoreEntry> entries;
        std::string reason;
        // Reads the raw file before the store opens it. A refusal is acceptable here, so the
        // reason is not looked at.
        if (bf::SqliteStore::ReadEntries(file, entries, reason)) ProfileDump::ToJson(entries);
    }
    auto store = bf::SqliteStore::Open(file);
    bf::LocalClock clock;
    PlayerPrefController::SetStore(store.get());
    GameClock::SetClock(&clock);
    MainModel::LoadUserInfor();
    MainModel::GetAllTroopRemainData();
    MainModel::PassDay();
    PlayerPrefController::GetTodayQuest();
    for (CharacterClass c : AllCharacterClasses()) {
        PlayerPrefController::GetCharacterClassLevel(c, true);
        PlayerPrefController::GetCharacterClassLevel(c, false);
        for (Stat s : AllStats()) {
            PlayerPrefController::GetUpgradeLevel(c, s);
            PlayerPrefController::GetImpactAmount(c, s);
            DateTimeText::Parse(PlayerPrefController::GetStartTime(c, s));
        }
    }
    const int level = PlayerPrefController::GetLevel();
    // The range is checked before the level is used to look up a reward: with ten configs, 0 to 9
    // pass and 10 fails. The day below follows the same rule against its own count.
    if (level < 0 || level >= MainModel::levelConfig.NumberOfConfig()) fuzz::Fail("a stored level outside the table");
    MainModel::levelConfig.GetGoldReward(level);
    const int day = PlayerPrefController::GetZombieLevel();
    if (day < 0 || day >= MainModel::levelConfig.NumberOfZombieConfig()) fuzz::Fail("a stored day outside the table");
    // Saves while the store and the clock are still set, then dumps what the store holds, so the
    // writing side is exercised with whatever values the damaged profile produced.
    MainModel::SaveAllInfor();
    ProfileDump::ToJson(store->Entries());
    GameClock::SetClock(nullptr);
    PlayerPrefController::SetStore(nullptr);
}

struct Target {
    const char* name;
    void (*run)(const Bytes&);
};
const Target kTargets[] = {
    {"profile_dictionary", Dictionary}, {"profile_survivors", Survivors}, {"profile_quests", QuestLists},
    {"profile_datetime", DateTime},     {"profile_db", ProfileDb},
};

}  // namespace

// The target is looked up once, on the first input, and reused for the rest of the run; a name
// missing from kTargets aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Target* target = [] {
        for (const Target& t : kTargets)
            if (fuzz::TargetName() == t.name) return &t;
        fuzz::Fail(std::string("no profile target named ") + fuzz::TargetName());
    }();
    // The explicit size keeps zero bytes inside the input; building the string from the pointer
    // alone would stop at the first one.
    target->run(Bytes(reinterpret_cast<const char*>(data), size));
    return 0;
}
