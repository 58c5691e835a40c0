/*
 * Runs the player's army: coins, the training queue, free reinforcements, the three orders and the
 * positions units ask for. BuyTroop takes the money and reserves the population places, Update
 * trains the head of the queue and puts the finished unit on the field, and support troops skip
 * the queue. `spawnedTroops` is the shared list behind the formation, tower and health queries. An
 * order stores the new status, raises its event, then rearranges towers, slots and buttons.
 */
#include "game/battle/PlayerController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/DefencePositionConfig.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/ITroopBar.hpp"
#include "game/core/GameConstant.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/ISpawnable.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/services/SoundManager.hpp"

namespace {
CharacterController2D* UnitOf(const bf::Ref<bf::GameObject>& templ) {
    const bf::GameObject* go = templ.Get();
    return go ? go->GetComponent<CharacterController2D>() : nullptr;
}
}  // namespace

// Population places a troop type takes: type 1 takes 3, types 6 and 7 take none, and an index
// outside the table counts as 0.
int PlayerController::TroopValueOfType(int troopType) {
    static constexpr int values[] = {1, 3, 2, 1, 1, 4, 0, 0, 2, 1, 4};
    return troopType >= 0 && troopType <= 10 ? values[troopType] : 0;
}

void PlayerController::Awake() {
    armyStatus = ArmyStatus::Defence;
    SetButtons(armyStatus);
    numberOfTroops = 0;
    spawnedTroops.clear();
    troopTypeToSpawn.clear();
    myArcherTowers.clear();
    SetupStats();
    if (MainModel::playMode == PlayMode::Zombie) {
        if (auto* b = attackButton.Get()) b->gameObject().SetActive(false);
    }
    // These handlers capture `this`, so the subscriptions are kept and cleared in OnDestroy; an
    // event raised later would otherwise reach a destroyed object.
    subscriptions_.Add(
        GameController::spawnSupportEvent.Subscribe([this](int type, int amount) { SpawnFreeTroop(type, amount); }));
    subscriptions_.Add(
        MainController::bonusCoinEvent.Subscribe([this](int value) { AddCoins(static_cast<float>(value)); }));
    subscriptions_.Add(MainController::getImmortalEvent.Subscribe([this] { OnImmortal(); }));
    subscriptions_.Add(MainController::spawnRemainTroopEvent.Subscribe(
        [this](const std::vector<RemainTroopData>& list) { OnSpawnRemainTroop(list); }));
}

void PlayerController::OnDestroy() { subscriptions_.Clear(); }

void PlayerController::SetupStats() {
    for (const auto& templ : troopTemplate) {
        // Stats are set up on the templates themselves, because GetCost and Update read from them
        // before a unit exists.
        if (CharacterController2D* unit = UnitOf(templ)) unit->SetupStats(1.0f);
    }
}

float PlayerController::GetCost(int troopType) const {
    // An unknown type costs 0, which would always be affordable, so BuyTroop checks for a template
    // before it compares prices.
    if (troopType < 0 || troopType >= static_cast<int>(troopTemplate.size())) return 0.0f;
    CharacterController2D* unit = UnitOf(troopTemplate[static_cast<std::size_t>(troopType)]);
    return unit ? unit->cost : 0.0f;
}

void PlayerController::AddCoins(float value) {
    coins += value;
    // The record counts whole coins: adding 2.5 raises `coins` by 2.5 and the Mining record by 2.
    // RefundTroop adds to `coins` directly, so returned money does not count as mined.
    MainModel::UpdateDailyRecord(DailyQuestType::Mining, static_cast<int>(value));
}

void PlayerController::UpdateNumberOfTroop(int value) {
    numberOfTroops += value;
    // The test for 0 lets the quest be credited once, however often the army fills up again.
    // Callers that have already set the count pass 0 just to run this check.
    if (numberOfTroops >= GameConstant::MAX_TROOP &&
        MainModel::dailyQuestRecord.Get(std::string(ToString(DailyQuestType::FullSlot))) == 0) {
        MainModel::UpdateDailyRecord(DailyQuestType::FullSlot, 1);
    }
}

void PlayerController::FlashRed(bf::Graphic* icon) {
    if (!icon) return;
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) return;
    // The tweens outlive this call, so the icon is held by a Ref and checked on each use. The
    // flash ends in plain white, whatever colour the icon had before.
    bf::Ref<bf::Graphic> ref = icon;
    auto get = [ref] { return ref ? ref->color : bf::Color::White(); };
    auto set = [ref](bf::Color c) {
        if (ref) ref->color = c;
    };
    tweens->To(*icon, get, set, bf::Color(1, 0, 0, 1), 0.2f).OnComplete([tweens, ref, get, set] {
        if (auto* i = ref.Get()) tweens->To(*i, get, set, bf::Color(1, 1, 1, 1), 0.2f);
    });
}

void PlayerController::BuyTroop(int troopType) {
    GameSound::Play("ui_click_2");
    // A type this battle has no template for cannot be trained: it is not for sale.
    if (troopType < 0 || troopType >= static_cast<int>(troopTemplate.size()) ||
        !troopTemplate[static_cast<std::size_t>(troopType)])
        return;
    // RefundTroop uses the same 0 to 5 range, so a purchase and its refund cancel out. With 10
    // places taken, buying type 1 makes 13.
    const int newPopulation = numberOfTroops + (troopType >= 0 && troopType <= 5 ? TroopValueOfType(troopType) : 0);
    const float cost = GetCost(troopType);
    if (cost > coins) {
        GameSound::Play("notify_error");
        FlashRed(coinIcon.Get());
        return;
    }
    // An army that lands exactly on the maximum is still allowed. Nothing has been charged or
    // queued yet, so a refusal has nothing to undo.
    if (newPopulation > GameConstant::MAX_TROOP) {
        FlashRed(troopCounterIcon.Get());
        return;
    }
    troopTypeToSpawn.push_back(troopType);
    // The places are taken at purchase, not at spawning. This keeps queued troops within the
    // limit, and it is why Update leaves the count alone.
    numberOfTroops = newPopulation;
    UpdateNumberOfTroop(0);
    coins -= cost;
    buyTroopEvent.Raise(troopType);
}

// Null when no bar is set or the component does not implement ITroopBar, so callers check the
// result.
ITroopBar* PlayerController::TroopBar() const { return dynamic_cast<ITroopBar*>(buyTroopUI.Get()); }

void PlayerController::RefundTroop(int troopType) {
    const auto first = std::find(troopTypeToSpawn.begin(), troopTypeToSpawn.end(), troopType);
    // Nothing of this type is waiting, so no money or places are handed back.
    if (first == troopTypeToSpawn.end()) return;
    // The earliest queued troop of the type goes; when that is the one in training, its progress goes with
    // it and the next in line starts from nothing. A queued troop behind the head leaves the head's
    // progress alone.
    const bool wasTraining = first == troopTypeToSpawn.begin();
    troopTypeToSpawn.erase(first);
    coins += GetCost(troopType);
    UpdateNumberOfTroop(-(troopType >= 0 && troopType <= 5 ? TroopValueOfType(troopType) : 0));
    refundTroopEvent.Raise(troopType);
    if (wasTraining) {
        timer = 0.0f;
        if (ITroopBar* bar = TroopBar()) bar->ThrowOutlineImage();
    }
}

CharacterController2D* PlayerController::CreateTroop(int troopType, bf::Vec2 position) {
    if (troopType < 0 || troopType >= static_cast<int>(troopTemplate.size())) return nullptr;
    const bf::GameObject* templ = troopTemplate[static_cast<std::size_t>(troopType)].Get();
    if (!templ) return nullptr;
    // The unit becomes a child of this army's transform, which ObservationArea relies on to tell
    // its own border from the opposing one. Adding it to `spawnedTroops` and counting its places
    // is left to the caller.
    bf::GameObject* go = engine().Instantiate(*templ, position, &transform());
    return go ? go->GetComponent<CharacterController2D>() : nullptr;
}

void PlayerController::Update() {
    if (troopTypeToSpawn.empty()) return;
    timer += engine().time().deltaTime;
    const int head = troopTypeToSpawn.front();
    // Stays 0 when the template or its ISpawnable is missing, and the head then finishes on this
    // same frame.
    float trainingTime = 0.0f;
    if (head >= 0 && head < static_cast<int>(troopTemplate.size())) {
        if (const bf::GameObject* templ = troopTemplate[static_cast<std::size_t>(head)].Get()) {
            if (auto* s = templ->GetComponent<ISpawnable>()) trainingTime = s->GetTrainingTime();
        }
    }
    ITroopBar* bar = TroopBar();
    if (bar && head >= 0 && head < static_cast<int>(troopTemplate.size())) {
        if (const CharacterController2D* unit = UnitOf(troopTemplate[static_cast<std::size_t>(head)])) {
            // The bar gets the share of training still to go: 1 second into a 4 second training
            // gives 0.75.
            bar->HandleOutlineImage(unit->characterClass, trainingTime > 0.0f ? 1.0f - timer / trainingTime : 0.0f);
        }
    }
    if (timer < trainingTime) return;
    const bf::Vec2 at{GetHomePos().x, engine().random().Range(-4.0f, 1.0f)};
    CharacterController2D* unit = CreateTroop(head, at);
    if (head == 3) MainController::PlayerBuyMiner();
    // Time beyond the training time is dropped, so at most one troop is finished per frame and the
    // next starts from zero.
    timer = 0.0f;
    if (unit) spawnedTroops.emplace_back(unit);
    spawnTroopEvent.Raise(head);
    // Removed only after the event, so during it the queue still has the finished troop at its
    // head.
    troopTypeToSpawn.erase(troopTypeToSpawn.begin());
    // With more troops queued the outline stays, and the next frame updates it for the new head.
    if (troopTypeToSpawn.empty() && bar) bar->ThrowOutlineImage();
}

void PlayerController::SpawnSupport(int troopType, int amount, bool fromHome) {
    StartRoutine(SpawnSupportRoutine(troopType, amount, fromHome));
}

void PlayerController::SpawnFreeTroop(int troopType, int amount) { SpawnSupport(troopType, amount, true); }

bf::Routine PlayerController::SpawnSupportRoutine(int troopType, int amount, bool fromHome) {
    for (int i = 0; i < amount; ++i) {
        // Worked out anew for each unit, since purchases and refunds can change the count during
        // the waits. The maximum is not tested: free troops may take the army past it.
        const int newPopulation = numberOfTroops + TroopValueOfType(troopType);
        bf::Vec2 at;
        if (fromHome || !middleSpawnPos) {
            at = {GetHomePos().x, engine().random().Range(-4.0f, 1.0f)};
        } else {
            // Support for the middle of the field spreads up to 2 units to either side of the
            // marker and keeps its height. Without a marker it arrives at home like trained
            // troops.
            const bf::Vec2 m = middleSpawnPos->transform().position();
            at = {engine().random().Range(m.x - 2.0f, m.x + 2.0f), m.y};
        }
        CharacterController2D* unit = CreateTroop(troopType, at);
        // The count and the list change only when a unit was really made; the pause below follows
        // either way.
        if (unit) {
            numberOfTroops = newPopulation;
            UpdateNumberOfTroop(0);
            spawnedTroops.emplace_back(unit);
        }
        co_await bf::WaitSeconds(0.1f);
    }
}

void PlayerController::OnImmortal() {
    // The two groups come from separate routines, so they arrive side by side. They take 3 × 1 + 2
    // × 1 = 5 places.
    SpawnSupport(0, 3, true);
    SpawnSupport(4, 2, true);
    AddCoins(static_cast<float>(IMMORTAL_GOLD));
}

void PlayerController::OnSpawnRemainTroop(std::vector<RemainTroopData> list) {
    StartRoutine(SpawnRemainTroop(std::move(list)));
}

// The list is taken by value because the routine goes on after its caller has returned; a
// reference could dangle after the first wait.
bf::Routine PlayerController::SpawnRemainTroop(std::vector<RemainTroopData> list) {
    for (const RemainTroopData& record : list) {
        const int type = GameExtension::ClassToTroopIndex(record.characterClass);
        // Miners are not carried over, and a class without a troop index has no template to build
        // from.
        if (record.characterClass == CharacterClass::Miner || type < 0) continue;
        CharacterController2D* unit = CreateTroop(type, {GetHomePos().x, engine().random().Range(-4.0f, 1.0f)});
        if (!unit) continue;
        UpdateNumberOfTroop(MainModel::GetTroopValueByClass(record.characterClass));
        spawnedTroops.emplace_back(unit);
        // Set before the unit starts: its maximum is taken first, then the carried points, capped by it.
        if (Health* h = unit->GetHealth()) h->carriedHealthPoint = record.remainHP;
        co_await bf::WaitSeconds(0.1f);
    }
}

// ------------------------------------------------------------------------------------------- orders

void PlayerController::StopControlButtonSound() {
    // Silences what an earlier order may still be playing. The order handlers call this before
    // they start their own clip, since that clip is in this list and would be cut off too.
    for (const char* clip : {"battle_start", "battle_start_1", "crowd_talking"}) SoundManager::StopSound(clip);
    GameSound::Play("ui_click");
}

void PlayerController::ShowOrderButton(bf::Button& button, bool chosen) {
    // The order in force cannot be given again, but it is the lit one: full colour, its ring on and a
    // little larger. The grey, faded look is for an order that cannot be given at all.
    button.interactable = !chosen;
    // A button that is not interactable is tinted with its disabled colour, so the chosen one
    // borrows the normal colour to stay lit. The others get the default back.
    button.colors.disabledColor = chosen ? button.colors.normalColor : bf::ColorBlock{}.disabledColor;
    if (bf::Transform* ring = button.transform().Find(CHOSEN_RING)) ring->gameObject().SetActive(chosen);
    if (bf::Transform* icon = button.transform().Find("icon")) {
        if (auto* g = icon->gameObject().GetComponent<bf::Graphic>()) g->color = g->color.WithAlpha(1.0f);
    }
    const float scale = chosen ? CHOSEN_SCALE : 1.0f;
    button.transform().localScale = {scale, scale};
    // Comes last so that the tint reflects the state and colours set above.
    button.RefreshTint();
}

void PlayerController::SetButtons(ArmyStatus current) {
    // The list holds pointers to the button refs, and a button that is not set is skipped.
    for (auto [ref, order] : {std::pair{&defendButton, ArmyStatus::Defence}, std::pair{&attackButton, ArmyStatus::Attack},
                              std::pair{&goHomeButton, ArmyStatus::Back}}) {
        if (bf::Button* b = ref->Get()) ShowOrderButton(*b, current == order);
    }
}

void PlayerController::OnAttackButtonClicked() {
    StopControlButtonSound();
    GameSound::Play("battle_start_1");
    // The status is stored before the event, so listeners that read it already see the new order.
    armyStatus = ArmyStatus::Attack;
    playerChangeStatusEvent.Raise(ArmyStatus::Attack);
    RemoveArcherTowers();
    ReleaseDefPos();
    SetButtons(ArmyStatus::Attack);
}

void PlayerController::OnDefenceButtonClicked() {
    StopControlButtonSound();
    // Only leaving the Back order starts the delayed crowd sound. A routine still waiting is
    // stopped first, so repeated switching does not stack several sounds.
    if (armyStatus == ArmyStatus::Back) {
        if (soundIdleRoutine != 0) StopRoutine(soundIdleRoutine);
        soundIdleRoutine = StartRoutine(DelayPlayIdleSound());
    }
    armyStatus = ArmyStatus::Defence;
    playerChangeStatusEvent.Raise(ArmyStatus::Defence);
    RemoveArcherTowers();
    // The old slots must be freed before the loop below, or units would search a formation still
    // filled by their previous places.
    ReleaseDefPos();
    // Slots are handed out in rounds: all living units of priority 0 choose first, then those of
    // 1, up to 4.
    for (int p = 0; p <= 4; ++p) {
        // The loop runs over a copy, so a change to `spawnedTroops` while a unit looks for its
        // slot cannot invalidate it.
        const std::vector<bf::Ref<CharacterController2D>> snapshot = spawnedTroops;
        for (const auto& ref : snapshot) {
            CharacterController2D* unit = ref.Get();
            if (unit && !unit->isDead && unit->GetPriority() == p) unit->FindEmptySlot();
        }
    }
    SetButtons(ArmyStatus::Defence);
}

void PlayerController::OnBackButtonClicked() {
    StopControlButtonSound();
    GameSound::Play("battle_start");
    armyStatus = ArmyStatus::Back;
    playerChangeStatusEvent.Raise(ArmyStatus::Back);
    SpawnArcherTower();
    ReleaseDefPos();
    SetButtons(ArmyStatus::Back);
}

bf::Routine PlayerController::DelayPlayIdleSound() {
    co_await bf::WaitSeconds(2.0f);
    GameSound::Play("crowd_talking");
    // Zero marks that no sound is waiting, which OnDefenceButtonClicked checks before stopping the
    // routine.
    soundIdleRoutine = 0;
}

void PlayerController::SpawnArcherTower() {
    if (numberOfTroops == 0) return;
    int s = 0;
    for (const auto& ref : spawnedTroops) {
        if (const CharacterController2D* unit = ref.Get())
            s += CharacterController2D::GetValueByClass(unit->characterClass);
    }
    // One step for every 5 points of army value, held between 1 and 9. The loop below adds one
    // more tower: a value of 12 gives n = 2 and 3 towers, and the total runs from 2 to 10.
    const int n = std::clamp(std::abs(s) / 5, 1, 9);
    if (troopTemplate.size() <= 6 || !troopTemplate[6]) return;
    for (int i = 0; i < n + 1; ++i) {
        const bf::Vec2 at{GetHomePos().x, engine().random().Range(-4.0f, 1.0f)};
        if (bf::GameObject* tower = engine().Instantiate(*troopTemplate[6], at, &transform()))
            myArcherTowers.emplace_back(tower);
    }
}

void PlayerController::RemoveArcherTowers() {
    for (const auto& tower : myArcherTowers) {
        // The towers linger for half a second, but the list is emptied at once, so a new Back
        // order starts with a fresh one.
        if (bf::GameObject* go = tower.Get()) engine().Destroy(go, 0.5f);
    }
    myArcherTowers.clear();
}

void PlayerController::ReleaseDefPos() {
    if (auto* cfg = GetComponent<DefencePositionConfig>()) cfg->ReleaseAll();
}

// ------------------------------------------------------------------------------------------ anchors

static bf::Vec2 PositionOf(const bf::Ref<bf::GameObject>& ref) {
    return ref ? ref->transform().position() : bf::Vec2{};
}

bf::Vec2 PlayerController::GetHomePos() const { return PositionOf(homePos); }
bf::Vec2 PlayerController::GetDefencePos() const {
    // Drawn anew on each call, so two calls give different points; a unit that needs a steady goal
    // has to keep the result. Only the anchor's x is used, and the height comes from the field's
    // range.
    const bf::Vec2 d = PositionOf(defencePos);
    return {engine().random().Range(d.x - 2.0f, d.x + 2.0f), engine().random().Range(-4.0f, 1.0f)};
}
bf::Vec2 PlayerController::GetOppositeStatuePos() const { return PositionOf(oppositeStatue); }
bf::Vec2 PlayerController::GetBorderPos() const { return {PositionOf(border).x, engine().random().Range(-4.0f, 1.0f)}; }
bf::Vec2 PlayerController::GetOppositeBorderPos() const { return PositionOf(oppositeBorder); }

std::vector<Health*> PlayerController::SortTroopListByHP() const {
    std::vector<Health*> list;
    for (const auto& ref : spawnedTroops) {
        if (const CharacterController2D* unit = ref.Get()) {
            if (Health* h = unit->GetHealth(); h && h->healthPoints > 0.0f) list.push_back(h);
        }
    }
    // The stable sort keeps units that compare equal in the order they joined the army. The list
    // holds plain pointers, so it is valid only while those units exist.
    std::stable_sort(list.begin(), list.end(), [](const Health* a, const Health* b) { return a->CompareTo(b) < 0; });
    return list;
}

bool PlayerController::HasWounded() const {
    for (const auto& ref : spawnedTroops) {
        if (const CharacterController2D* unit = ref.Get()) {
            if (const Health* h = unit->GetHealth(); h && h->GetFraction() < 1.0f) return true;
        }
    }
    return false;
}

// Gives the x of the troop nearest to the army's own border, healers left out. With the border at
// -20 and troops at -15 and -5 the result is -15. Without a matching troop it is the largest
// float, which callers must expect.
float PlayerController::GetLastPosX() const {
    float best = 3.4028235e38f;
    float bestDistance = 3.4028235e38f;
    const float bx = PositionOf(border).x;
    for (const auto& ref : spawnedTroops) {
        const CharacterController2D* unit = ref.Get();
        if (!unit || unit->characterClass == CharacterClass::Healer) continue;
        const float x = unit->transform().position().x;
        if (std::fabs(x - bx) < bestDistance) {
            bestDistance = std::fabs(x - bx);
            best = x;
        }
    }
    return best;
}

void PlayerController::ClearAnimationTracks() {
    for (const auto& ref : spawnedTroops) {
        // Entries whose unit is gone give null and are skipped, as in the other loops over this
        // list.
        if (CharacterController2D* unit = ref.Get()) unit->ClearAnimationTracks();
    }
}
