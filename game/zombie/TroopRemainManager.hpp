#pragma once
// TroopRemainManager: the surviving-troops pop-up at the start of a zombie day. It lists yesterday's
// survivors per class and lets the player take about half of them for free, or all of them for a rewarded
// video (paid only on payout). Taking them leaves the stored list as it is: a restarted day offers them
// again.
#include <array>
#include <vector>

#include "engine/core/Core.hpp"
#include "game/core/GameTypes.hpp"

class TroopRemainUI;

class TroopRemainManager : public bf::Component {
    BF_COMPONENT(TroopRemainManager)
public:
    // The entries' class order.
    static constexpr std::array<CharacterClass, 9> CLASS_ORDER = {
        CharacterClass::Miner,      CharacterClass::Sword,  CharacterClass::Archer,
        CharacterClass::Spear,      CharacterClass::Wizard, CharacterClass::Giant,
        CharacterClass::Spear_King, CharacterClass::Healer, CharacterClass::Giant_King};

    bf::Ref<bf::GameObject> content, scrollRect;
    std::vector<bf::Ref<TroopRemainUI>> troopRemainUIs;  // nine, in CLASS_ORDER
    bf::Ref<bf::GameObject> leftBorderPoint, rightBorderPoint;
    bf::Ref<bf::GameObject> buttonGetHalf, buttonGetAll;
    std::vector<RemainTroopData> remainTroopDatas;
    std::array<int, 9> troopAmount{};
    std::vector<bf::Ref<TroopRemainUI>> activeItems;
    bool allUILoaded = false;

    // Front to back while fewer than n / 2 are taken, each record skipped on one draw in five.
    static std::vector<RemainTroopData> TakeHalf(const std::vector<RemainTroopData>& records, bf::Random& random);
    void Setup();
    void GetHalfOnClick();
    void GetAllOnClick();
    void CloseOnClick();
    void OnScrollRectValueChanged();

    void OnEnable() override;
};
