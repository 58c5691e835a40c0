/*
 * Turns the shared enums into names and checked integers into enums, and gives quest records their
 * identity. Each name table is positional: entry i names enum value i, and the table's length is
 * also the range its integer conversion accepts. For classes, stats and battle items it sets the
 * length of the cached full lists too. A new enum value therefore needs its name at the matching
 * position.
 */
#include "game/core/GameTypes.hpp"

#include <array>

namespace {

// The stated size must grow with the list: too many names do not compile, while too few leave
// empty names at the end.
constexpr std::array<std::string_view, 17> kCharacterClassNames = {
    "Archer",        "Archer_Tower", "Giant",         "Giant_King",   "Sword",      "Wizard",
    "Spear",         "Miner",        "Statue",        "Healer",       "Spear_King", "Zombie_Archer",
    "Zombie_Giant",  "Zombie_Normal", "Zombie_Run",   "Zombie_Sword", "None",
};

constexpr std::array<std::string_view, 8> kStatNames = {
    "Health", "Damage", "Cost", "TrainingTime", "BagSize", "AttackSpeed", "MovementSpeed", "SummonLimit",
};

constexpr std::array<std::string_view, 6> kBonusTypeNames = {
    "IncreaseAttackSpeed", "IncreaseTrainingTime", "SummonSwordman",
    "SummonHealer",        "SummonSpearKing",      "SummonGiantKing",
};

constexpr std::array<std::string_view, 30> kDailyQuestTypeNames = {
    "SurviveInZombieMode", "KillNormalZombie", "KillRunZombie",   "KillArcherZombie",   "KillGiantZombie",
    "KillSwordZombie",     "SurviveWithTroop", "KillMiner",       "KillSword",          "KillArcher",
    "KillSpear",           "KillWizard",       "KillGiant",       "CompleteLevel",      "Mining",
    "UseItem",             "FullSlot",         "Upgrade",         "MegaUpgrade",        "Login",
    "Online",              "OpenDragonChest",  "Spin",            "Relax",              "WatchAds",
    "EarnCoin",            "CompleteDaily",    "OnlineHour",      "UpgradeAchievement", "UpgradeMega",
};

constexpr std::array<std::string_view, 5> kMapTypeNames = {"Normal", "Fog", "Lava", "Snow", "Meadow"};

template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
    // A negative value wraps to a huge index, so the single upper check covers both ends: Stat 7
    // gives "SummonLimit", 8 or -1 an empty view.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}

// Fits only enums numbered from 0 without gaps, since the range is all it tests: with count 8, 7
// converts while 8 and -1 give none.
template <class E>
std::optional<E> FromInt(int value, int count) {
    if (value < 0 || value >= count) return std::nullopt;
    return static_cast<E>(value);
}

template <class E>
std::vector<E> Sequence(int count) {
    std::vector<E> out;
    for (int i = 0; i < count; ++i) out.push_back(static_cast<E>(i));
    return out;
}

// Ids start at 1 and do not repeat within a run. The counter has no lock, so records must be
// created on one thread.
std::uint64_t NextRecordId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

std::string_view ToString(CharacterClass value) { return NameOf(kCharacterClassNames, value); }
std::string_view ToString(Stat value) { return NameOf(kStatNames, value); }
std::string_view ToString(BonusType value) { return NameOf(kBonusTypeNames, value); }
std::string_view ToString(DailyQuestType value) { return NameOf(kDailyQuestTypeNames, value); }
std::string_view ToString(MapType value) { return NameOf(kMapTypeNames, value); }

std::optional<CharacterClass> CharacterClassFromInt(int value) {
    return FromInt<CharacterClass>(value, static_cast<int>(kCharacterClassNames.size()));
}
std::optional<Stat> StatFromInt(int value) { return FromInt<Stat>(value, static_cast<int>(kStatNames.size())); }
std::optional<BonusType> BonusTypeFromInt(int value) {
    return FromInt<BonusType>(value, static_cast<int>(kBonusTypeNames.size()));
}
std::optional<DailyQuestType> DailyQuestTypeFromInt(int value) {
    return FromInt<DailyQuestType>(value, static_cast<int>(kDailyQuestTypeNames.size()));
}
std::optional<MapType> MapTypeFromInt(int value) {
    return FromInt<MapType>(value, static_cast<int>(kMapTypeNames.size()));
}
// These two enums have no name table, so the 4 must be kept equal to their number of values by
// hand.
std::optional<CharacterLevel> CharacterLevelFromInt(int value) { return FromInt<CharacterLevel>(value, 4); }
std::optional<DragonRewardType> DragonRewardTypeFromInt(int value) { return FromInt<DragonRewardType>(value, 4); }

const std::vector<CharacterClass>& AllCharacterClasses() {
    // Built on the first call and shared afterwards. None is in the list too, because the table
    // names it.
    static const std::vector<CharacterClass> all =
        Sequence<CharacterClass>(static_cast<int>(kCharacterClassNames.size()));
    return all;
}
const std::vector<Stat>& AllStats() {
    static const std::vector<Stat> all = Sequence<Stat>(static_cast<int>(kStatNames.size()));
    return all;
}
const std::vector<BonusType>& AllBonusTypes() {
    static const std::vector<BonusType> all = Sequence<BonusType>(static_cast<int>(kBonusTypeNames.size()));
    return all;
}

// Only default construction draws a new id; the implicit copy and assignment take over the
// source's id.
DailyQuestConfig::DailyQuestConfig() : recordId_(NextRecordId()) {}

bool DailyQuestConfig::operator==(const DailyQuestConfig& other) const {
    return type == other.type && title == other.title && description == other.description &&
           condition == other.condition && goldReward == other.goldReward &&
           diamondReward == other.diamondReward && expReward == other.expReward;
}
