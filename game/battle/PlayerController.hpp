#pragma once
// PlayerController: the player's army in one battle. Holds the battle gold and the population (capped at
// GameConstant::MAX_TROOP), sells troops and trains them one at a time from a queue, places free support
// troops, and gives the three orders. Every unit of the player's side is a child of its object, and the
// army's DefencePositionConfig sits beside it.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "game/battle/ComponentEvent.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class Button;
class Image;
}  // namespace bf
class CharacterController2D;
class Health;

class PlayerController : public bf::Component {
    BF_COMPONENT(PlayerController)
public:
    static constexpr int IMMORTAL_GOLD = 1000;  // paid with the immortality's support troops

    float coins = 0.0f;
    int numberOfTroops = 0;
    std::vector<bf::Ref<bf::GameObject>> troopTemplate;  // indexed by troop type; null where none
    bf::Ref<bf::GameObject> homePos, defencePos, oppositeStatue, border, oppositeBorder, middleSpawnPos;
    bf::Ref<bf::Button> defendButton, attackButton, goHomeButton;  // optional
    float timer = 0.0f;
    bf::Ref<bf::Graphic> coinIcon, troopCounterIcon;  // optional; flashed red when a purchase is refused
    bf::Ref<bf::Component> buyTroopUI;                // optional; the HUD's troop bar (an ITroopBar)
    ArmyStatus armyStatus = ArmyStatus::Defence;
    std::vector<bf::Ref<CharacterController2D>> spawnedTroops;
    std::vector<int> troopTypeToSpawn;
    std::vector<bf::Ref<bf::GameObject>> myArcherTowers;
    bf::RoutineId soundIdleRoutine = 0;

    ComponentEvent<ArmyStatus> playerChangeStatusEvent;
    ComponentEvent<int> buyTroopEvent;
    ComponentEvent<int> refundTroopEvent;
    ComponentEvent<int> spawnTroopEvent;

    // Population places a troop type takes (0 for types that are not bought with a button).
    static int TroopValueOfType(int troopType);

    void BuyTroop(int troopType);
    void RefundTroop(int troopType);
    void OnDefenceButtonClicked();
    void OnAttackButtonClicked();
    void OnBackButtonClicked();
    // The order buttons as the army's order leaves them: the order in force lit (and not pressable).
    void ShowOrderButtons() { SetButtons(armyStatus); }
    // One order button: chosen (lit, not pressable) or offered. Its child CHOSEN_RING, if any, marks it.
    static void ShowOrderButton(bf::Button& button, bool chosen);
    static constexpr const char* CHOSEN_RING = "chosen";
    static constexpr float CHOSEN_SCALE = 1.08f;

    void AddCoins(float value);
    // Starts the routine that places amount free troops of the type, 0.1 s apart.
    void SpawnSupport(int troopType, int amount, bool fromHome);
    // The same placing as a routine for another component to own (stopping it ends the summon).
    bf::Routine SpawnSupportRoutine(int troopType, int amount, bool fromHome);
    void SpawnFreeTroop(int troopType, int amount);
    void UpdateNumberOfTroop(int value);
    void SetupStats();
    float GetCost(int troopType) const;
    float GetCoins() const { return coins; }
    int GetNumberOfTroop() const { return numberOfTroops; }
    const std::vector<bf::Ref<bf::GameObject>>& GetTroopTemplates() const { return troopTemplate; }
    void SetTimer(float value) { timer = value; }

    bf::Vec2 GetHomePos() const;
    bf::Vec2 GetDefencePos() const;
    bf::Vec2 GetOppositeStatuePos() const;
    bf::Vec2 GetBorderPos() const;
    bf::Vec2 GetOppositeBorderPos() const;

    std::vector<Health*> SortTroopListByHP() const;
    bool HasWounded() const;
    float GetLastPosX() const;
    void ClearAnimationTracks();
    void SpawnArcherTower();
    void RemoveArcherTowers();
    void ReleaseDefPos();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnImmortal();
    void OnSpawnRemainTroop(std::vector<RemainTroopData> list);
    bf::Routine SpawnRemainTroop(std::vector<RemainTroopData> list);
    bf::Routine DelayPlayIdleSound();
    CharacterController2D* CreateTroop(int troopType, bf::Vec2 position);
    void FlashRed(bf::Graphic* icon);
    class ITroopBar* TroopBar() const;
    void StopControlButtonSound();
    void SetButtons(ArmyStatus current);

    OwnedSubscriptions subscriptions_;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/CharacterController2D.hpp"
