/*
 * Runs one upgrade row from the press that pays for it to the moment the level rises.
 * UpgradeOnClick takes the gold and stores the start moment; CheckCountdown, called from OnEnable
 * and on each frame while upgrading, compares that moment with the clock. A countdown that has run
 * out, a free skip and a paid-out video all end in OnUpgrade, which stores the new level and
 * clears the start. UpdateRow has to run whenever level changes, since cost and waitingTime are
 * derived from it.
 */
#include "game/progression/UpgradeComp.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DateTimeText.hpp"
#include "game/core/GameClock.hpp"
#include "game/services/Refusal.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"

namespace {

// Entries are text. from_chars reads the leading digits, so "12" and "12a" both give 12, while an
// empty, non-numeric or too large entry reports an error and gives 0, which leaves the stat
// unlocked from rank 0.
int SkillRank(std::size_t index) {
    if (index >= MainModel::levelUnlockSkill.size()) return 0;
    const std::string& text = MainModel::levelUnlockSkill[index];
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

void SetText(const bf::Ref<bf::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void SetActive(const bf::Ref<bf::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// The level is widened to 64 bits before 1 is added, so the sum cannot overflow; the result is
// then cut to 32 bits. With a base cost of 100, level 0 costs 100 and level 4 costs 500.
int UpgradeComp::Cost(int level) {
    return static_cast<int>(
        static_cast<std::int32_t>(MainModel::upgradeBaseCost * (static_cast<std::int64_t>(level) + 1)));
}

// The ratio scales the row's extra seconds as well. With ratio 0.5, 10 extra seconds and a base
// time of 60, level 2 waits 0.5 × (10 + 120) = 65 seconds.
float UpgradeComp::WaitingTime(int level, float addWaitingTime) {
    return MainModel::upgradeTimeRatio *
           (addWaitingTime + static_cast<float>(level) * static_cast<float>(MainModel::upgradeBaseTime));
}

int UpgradeComp::UnlockRank(Stat stat) {
    switch (stat) {
        case Stat::Health:
        case Stat::BagSize:
            return SkillRank(0);
        case Stat::TrainingTime:
        case Stat::SummonLimit:
            return SkillRank(1);
        default:
            return 0;
    }
}

int UpgradeComp::MegaUnlockRank() { return SkillRank(2); }

float UpgradeComp::ShownValue(CharacterClass characterClass, Stat stat, float impactAmount, int level) {
    const float base = MainModel::baseStat.GetStat(characterClass, stat);
    const float gain = impactAmount * static_cast<float>(level);
    return stat == Stat::TrainingTime ? base - gain : base + gain;
}

// Scaling by 100, rounding and scaling back leaves two decimals at most: 12.3456 becomes 1234.56,
// then 1235, then 12.35.
std::string UpgradeComp::StatNumber(float value) {
    return GameExtension::ShortestDecimal(std::round(value * 100.0f) / 100.0f);
}

const char* UpgradeComp::StatName(Stat stat) {
    // The stats as a player reads them (ToString gives the names the profile stores them under).
    switch (stat) {
        case Stat::Health:
            return "Health";
        case Stat::Damage:
            return "Damage";
        case Stat::Cost:
            return "Cost";
        case Stat::TrainingTime:
            return "Training time";
        case Stat::BagSize:
            return "Gold carried";
        case Stat::AttackSpeed:
            return "Attack speed";
        case Stat::MovementSpeed:
            return "Move speed";
        case Stat::SummonLimit:
            return "Summon limit";
    }
    return "";
}

std::string UpgradeComp::StatLabel(Stat stat, float shownValue) { return std::string(StatName(stat)) + ": " + StatNumber(shownValue); }

std::string UpgradeComp::StatValueText(Stat stat, float shownValue, float impactAmount) {
    return StatNumber(shownValue) + (stat == Stat::TrainingTime ? " - " : " + ") + "<color=#4BA932>" +
           StatNumber(impactAmount);
}

// The two largest units are kept and the rest is cut off: 310 gives "5m 10s", 7525 gives "2h 05m".
// Negative input counts as 0, and the last fraction of a second already reads "0 s".
std::string UpgradeComp::CountdownText(double remainingSeconds) {
    // Whole seconds left, with their units, short enough for the skip button: "45 s", "5m 10s", "2h 05m".
    const long long s = static_cast<long long>(std::floor(std::max(0.0, remainingSeconds)));
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (s < 60) return std::to_string(s) + " s";
    if (s < 3600) return std::to_string(s / 60) + "m " + two(s % 60) + "s";
    return std::to_string(s / 3600) + "h " + two(s / 60 % 60) + "m";
}

void UpgradeComp::UpdateRow() {
    cost = Cost(level);
    waitingTime = WaitingTime(level, addWaitingTime);
    SetText(levelText, std::to_string(level));
    SetText(costText, isFree ? "Free" : std::to_string(cost));
    const float shown = ShownValue(characterClass, impactStat, impactAmount, level);
    SetText(statText, StatLabel(impactStat, shown));
    SetText(statValueText, StatValueText(impactStat, shown, impactAmount));
}

// The order matters: the stored level feeds UpdateRow, which sets the waitingTime CheckCountdown
// measures against. CheckCountdown may finish the upgrade on the spot, so the container and
// buttons are set afterwards from the resulting upgrading flag.
void UpgradeComp::OnEnable() {
    level = PlayerPrefController::GetUpgradeLevel(characterClass, impactStat);
    UpdateRow();
    levelUnlock = UnlockRank(impactStat);
    // The battle reads the stored amount, so a row's amount counts once the row has been shown.
    PlayerPrefController::SetImpactAmount(characterClass, impactStat, impactAmount);
    CheckCountdown();
    SetText(countdownText, upgrading ? CountdownText(remainingTime) : "");
    SetActive(countdownContainer, upgrading);
    // A countdown still running when the row comes back (after a battle, a restart) shows its skip button.
    ShowCountingDown(upgrading);
    SetActive(lockImage, MainModel::userLevel < levelUnlock);
}

// The price is marked again on each frame because gold can change elsewhere while the row is
// shown.
void UpgradeComp::Update() {
    if (upgrading) CheckCountdown();
    Refusal::MarkPrice(costText.Get(), isFree || MainModel::totalGold >= cost, priceColor);
}

void UpgradeComp::CheckCountdown() {
    startUpgrade = PlayerPrefController::GetStartTime(characterClass, impactStat);
    const auto start = DateTimeText::Parse(startUpgrade);
    if (startUpgrade.empty() || !start) {
        // "" is no upgrade; an unreadable moment is treated the same and cleared so it cannot linger.
        if (!startUpgrade.empty()) PlayerPrefController::SetStartTime(characterClass, impactStat, "");
        SetActive(countdownContainer, false);
        remainingTime = 0.0;
        upgrading = false;
        return;
    }
    // With a wait of 65 seconds, 40 elapsed leave 25, and 100 elapsed leave -35, which completes
    // the upgrade. An elapsed time of -20 would leave 85 and is held at 65.
    const double elapsed = static_cast<double>(GameClock::Now().ToSeconds() - start->ToSeconds());
    // A clock moved back before the start never makes the wait longer than the whole upgrade.
    remainingTime = std::min(static_cast<double>(waitingTime), static_cast<double>(waitingTime) - elapsed);
    if (remainingTime > 0.0) {
        SetText(countdownText, CountdownText(remainingTime));
        SetActive(countdownContainer, true);
        upgrading = true;
        return;
    }
    OnUpgrade(characterClass, impactStat);
    remainingTime = 0.0;
}

// Does not check that a countdown is running, so callers must. Clearing the stored start is what
// stops a second rise: the next CheckCountdown finds no start and leaves the level alone.
// UpdateRow follows the new level so that price and wait belong to the next purchase.
void UpgradeComp::OnUpgrade(CharacterClass classToUpgrade, Stat stat) {
    if (classToUpgrade != characterClass || stat != impactStat) return;
    level += 1;
    PlayerPrefController::SetUpgradeLevel(characterClass, impactStat, level);
    PlayerPrefController::SetStartTime(characterClass, impactStat, "");
    startUpgrade.clear();
    UpdateRow();
    ShowCountingDown(false);
    SetActive(countdownContainer, false);
    upgrading = false;
    remainingTime = 0.0;
    GameSound::Play("ui_skill_upgrade");
    MainController::Upgraded();
}

void UpgradeComp::ShowCountingDown(bool countingDown) {
    if (upgradeButton) upgradeButton->gameObject().SetActive(!countingDown);
    if (skipButton) skipButton->gameObject().SetActive(countingDown);
}

// Rank is checked before gold, so a locked row names the rank even when the gold is missing too.
void UpgradeComp::UpgradeOnClick() {
    if (MainModel::userLevel < levelUnlock) {
        MainController::NotEnoughLevel(levelUnlock);
        bf::GameObject* lock = lockImage.Get();
        bf::Transform* box = lock ? lock->transform().Find("LockBox") : nullptr;
        Refusal::Shake(box ? &box->gameObject() : lock);
        return;
    }
    if (MainModel::totalGold < cost && !isFree) {
        bf::Button* up = upgradeButton.Get();
        Refusal::Tell(Refusal::NotEnough("gold", MainModel::totalGold, cost), up ? &up->gameObject() : nullptr);
        return;
    }
    MainModel::UpdateAchievementRecord(DailyQuestType::UpgradeAchievement, 1);
    TrackingManager::UpgradeCounter();
    if (!upgrading) {
        ShowCountingDown(true);
        if (!isFree) MainModel::UpdateTotalGold(-cost);
        upgrading = true;
        // Only the start moment is stored, not the length; after a restart the length is worked
        // out again from the unchanged level. remainingTime is filled here so the text is right
        // before the next check.
        startUpgrade = GameClock::NowText();
        PlayerPrefController::SetStartTime(characterClass, impactStat, startUpgrade);
        remainingTime = waitingTime;
        SetText(countdownText, CountdownText(remainingTime));
        SetActive(countdownContainer, true);
    }
    GameSound::Play("ui_upgrade_weapon");
    MainModel::UpdateDailyRecord(DailyQuestType::Upgrade, 1);
    MainController::UpgradeOnClick(characterClass);
}

void UpgradeComp::SkipUpgradeOnClick() {
    if (!upgrading) return;
    if (isFree) {
        OnUpgrade(characterClass, impactStat);
        return;
    }
    // The row may be gone by the time the video ends, so the callback goes through a Ref and does
    // nothing if the row no longer exists.
    bf::Ref<UpgradeComp> self(this);
    // The skip is the tracking action: it runs only when the video paid out.
    AdsManager::ShowVideoReward(AdsManager::ADS_SKIP_UPGRADE, {}, nullptr, [self] {
        if (UpgradeComp* row = self.Get()) row->FinishSkip();
    });
}

// Without this check, a countdown that finished during the video would be followed by a second
// level for a single payment.
void UpgradeComp::FinishSkip() {
    if (!upgrading) return;  // the countdown ran out while the video played
    MainModel::CountWatchedAd();
    MainController::SkipUpgrade();
    OnUpgrade(characterClass, impactStat);
    TrackingManager::WatchAdsSkipUpgrade();
}
