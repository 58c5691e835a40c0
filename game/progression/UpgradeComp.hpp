#pragma once
// One upgrade row of the blacksmith: one stat of one troop class. Buying the row's next level costs gold and
// starts a real-time countdown whose start moment is stored; the level rises only when the row, while shown,
// finds the countdown run out (when it becomes active and on every frame while it counts down), so an
// upgrade that ran out while the screen was closed or the game was off completes the next time the row is
// shown, exactly once. A press the row cannot take says why (the rank it unlocks at, the gold missing), and
// a cost the gold does not cover is drawn in the cannot-afford colour. A rewarded video skips the rest of the countdown, and only when it pays out.
#include <string>

#include "engine/core/Core.hpp"
#include "game/core/GameTypes.hpp"

namespace bf {
class Button;
class Text;
}  // namespace bf

class UpgradeComp : public bf::Component {
    BF_COMPONENT(UpgradeComp)
public:
    // Content values of the row.
    CharacterClass characterClass = CharacterClass::Sword;
    Stat impactStat = Stat::Damage;
    float impactAmount = 0.0f;     // one level adds this to the stat (subtracts for TrainingTime)
    float addWaitingTime = 10.0f;  // seconds added to every countdown of this row
    bool isFree = false;           // costs no gold; skipped without a video

    // State.
    int level = 0;
    int cost = 0;
    float waitingTime = 0.0f;
    std::string startUpgrade;  // stored start moment of the running upgrade, "" for none
    int levelUnlock = 0;       // player rank needed to upgrade this row
    double remainingTime = 0.0;
    bool upgrading = false;

    // Display parts (any may be missing).
    bf::Ref<bf::Text> levelText;
    bf::Ref<bf::Text> costText;
    bf::Ref<bf::Text> statText;       // "Damage: 12.5"
    bf::Ref<bf::Text> statValueText;  // "12.5 + <color=#4BA932>2"
    bf::Ref<bf::Text> countdownText;
    bf::Ref<bf::GameObject> countdownContainer;
    bf::Ref<bf::Button> upgradeButton;
    bf::Ref<bf::Button> skipButton;
    bf::Ref<bf::GameObject> lockImage;
    bf::Color priceColor = bf::Color::White();  // the cost's colour while the gold covers it

    // ---- the row's rules, usable without a row ----
    // Gold price of the upgrade from level to level + 1: upgradeBaseCost × (level + 1).
    static int Cost(int level);
    // Countdown length of that upgrade, seconds: upgradeTimeRatio × (addWaitingTime + level × upgradeBaseTime).
    static float WaitingTime(int level, float addWaitingTime);
    // The rank needed to upgrade a stat: levelUnlockSkill[0] for Health and BagSize, [1] for TrainingTime and
    // SummonLimit, 0 for the rest. An entry that is missing or not a number counts as 0.
    static int UnlockRank(Stat stat);
    // The rank that opens the mega upgrade tab (levelUnlockSkill[2]; 0 when missing).
    static int MegaUnlockRank();
    // The stat value a row of that level shows: base + impact × level (minus for TrainingTime).
    static float ShownValue(CharacterClass characterClass, Stat stat, float impactAmount, int level);
    // A stat as the screens write it: rounded to hundredths, in its shortest form (13.200001 -> "13.2").
    static std::string StatNumber(float value);
    // "Damage: 12.5", "ASPD: 1.2" for AttackSpeed.
    // A stat's name as the row shows it.
    static const char* StatName(Stat stat);
    static std::string StatLabel(Stat stat, float shownValue);
    // "12.5 + <color=#4BA932>2" (" - " for TrainingTime).
    static std::string StatValueText(Stat stat, float shownValue, float impactAmount);
    // Whole seconds left, truncated: 9.9 -> "9".
    static std::string CountdownText(double remainingSeconds);

    // Bound to the row's buttons.
    void UpgradeOnClick();
    void SkipUpgradeOnClick();
    // Finishes the running upgrade of (classToUpgrade, stat); ignored unless both match the row.
    void OnUpgrade(CharacterClass classToUpgrade, Stat stat);

    // Recomputes price, countdown length and texts from level.
    void UpdateRow();
    // Reads the stored start moment and completes the upgrade when its time is over.
    void CheckCountdown();

    void OnEnable() override;
    void Update() override;

private:
    void ShowCountingDown(bool countingDown);
    void FinishSkip();
};
