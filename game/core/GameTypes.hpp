#pragma once
// The small enums and plain records every subsystem shares. Enum values are fixed: they are stored in the
// profile and in content as integers, and their value names build profile keys ("Sword_Damage_upgrade_level")
// and record-map keys ("Login"), so neither a value nor a name may change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class CharacterClass {
    Archer = 0,
    Archer_Tower = 1,
    Giant = 2,
    Giant_King = 3,
    Sword = 4,
    Wizard = 5,
    Spear = 6,
    Miner = 7,
    Statue = 8,
    Healer = 9,
    Spear_King = 10,
    Zombie_Archer = 11,
    Zombie_Giant = 12,
    Zombie_Normal = 13,
    Zombie_Run = 14,
    Zombie_Sword = 15,
    None = 16,
};

enum class Stat {
    Health = 0,
    Damage = 1,
    Cost = 2,
    TrainingTime = 3,
    BagSize = 4,
    AttackSpeed = 5,
    MovementSpeed = 6,
    SummonLimit = 7,
};

// The army order.
enum class ArmyStatus { Defence = 0, Attack = 1, Back = 2 };

// What a unit's body is doing.
enum class BodyState { Falling = 0, Working = 1, Moving = 2, Attacking = 3, Defending = 4, Idle = 5, None = 6 };

enum class PlayMode { Normal = 0, Zombie = 1 };

enum class MapType { Normal = 0, Fog = 1, Lava = 2, Snow = 3, Meadow = 4 };

// Battle items.
enum class BonusType {
    IncreaseAttackSpeed = 0,
    IncreaseTrainingTime = 1,
    SummonSwordman = 2,
    SummonHealer = 3,
    SummonSpearKing = 4,
    SummonGiantKing = 5,
};

// The counter a quest or achievement reads.
enum class DailyQuestType {
    SurviveInZombieMode = 0,
    KillNormalZombie = 1,
    KillRunZombie = 2,
    KillArcherZombie = 3,
    KillGiantZombie = 4,
    KillSwordZombie = 5,
    SurviveWithTroop = 6,
    KillMiner = 7,
    KillSword = 8,
    KillArcher = 9,
    KillSpear = 10,
    KillWizard = 11,
    KillGiant = 12,
    CompleteLevel = 13,
    Mining = 14,
    UseItem = 15,
    FullSlot = 16,
    Upgrade = 17,
    MegaUpgrade = 18,
    Login = 19,
    Online = 20,
    OpenDragonChest = 21,
    Spin = 22,
    Relax = 23,
    WatchAds = 24,
    EarnCoin = 25,
    CompleteDaily = 26,
    OnlineHour = 27,
    UpgradeAchievement = 28,
    UpgradeMega = 29,
};

// The three daily quest pools.
enum class DailyQuestCategory { General = 0, Classic = 1, Zombie = 2 };

// Look (skin) and strength step of an enemy class.
enum class CharacterLevel { Level_0 = 0, Level_1 = 1, Level_2 = 2, Level_3 = 3 };

enum class DragonRewardType { GoldIngame = 0, HelpfulItem = 1, Gold = 2, Diamond = 3 };

// Value names exactly as the enums spell them ("Giant_King", "MovementSpeed", "Login").
std::string_view ToString(CharacterClass value);
std::string_view ToString(Stat value);
std::string_view ToString(BonusType value);
std::string_view ToString(DailyQuestType value);
std::string_view ToString(MapType value);

// Integer to enum for records read from content or the profile; none when the number names no value.
std::optional<CharacterClass> CharacterClassFromInt(int value);
std::optional<Stat> StatFromInt(int value);
std::optional<BonusType> BonusTypeFromInt(int value);
std::optional<DailyQuestType> DailyQuestTypeFromInt(int value);
std::optional<MapType> MapTypeFromInt(int value);
std::optional<CharacterLevel> CharacterLevelFromInt(int value);
std::optional<DragonRewardType> DragonRewardTypeFromInt(int value);

// Every value in ascending order (for composing keys over all classes or stats).
const std::vector<CharacterClass>& AllCharacterClasses();
const std::vector<Stat>& AllStats();
const std::vector<BonusType>& AllBonusTypes();

// One surviving troop carried to the next zombie day.
struct RemainTroopData {
    CharacterClass characterClass = CharacterClass::Archer;
    float remainHP = 0.0f;
};

// A quest or achievement. Records behave like shared references to one configured record: a copy stands for
// the same record (SameRecord is true), while a record read back from the profile or from content is a new
// record, even when its fields are equal. "Already claimed" checks by identity use SameRecord; operator==
// compares the fields only.
struct DailyQuestConfig {
    DailyQuestType type = DailyQuestType::SurviveInZombieMode;
    std::string title;
    std::string description;
    int condition = 0;
    int goldReward = 0;
    int diamondReward = 0;
    int expReward = 0;

    DailyQuestConfig();
    bool SameRecord(const DailyQuestConfig& other) const { return recordId_ == other.recordId_; }
    bool operator==(const DailyQuestConfig& other) const;

private:
    std::uint64_t recordId_;
};

// Today's quests, in draw order.
struct TodayQuest {
    std::vector<DailyQuestConfig> todayQuestList;
};

// Daily quests claimed since the last rollover or renewal.
struct ClaimedQuestClass {
    std::vector<DailyQuestConfig> claimedQuestList;
};

// Achievements ever claimed.
struct ClaimedAchievementClass {
    std::vector<DailyQuestConfig> claimedAchievementList;
};
