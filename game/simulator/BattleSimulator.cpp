#include "game/simulator/BattleSimulator.hpp"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/anim/SkeletonCache.hpp"
#include "engine/app/EngineServices.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/battle/Statue.hpp"
#include "game/core/FakePlayerConfig.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/Quests.hpp"
#include "game/core/RemoteConfig.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/progression/MenuConfig.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/services/AdsManager.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/Tutorial.hpp"
#include "game/simulator/LessonPlayer.hpp"
#include "game/simulator/SimulatorStrategy.hpp"
#include "game/simulator/VideoWatcher.hpp"
#include "game/zombie/TroopRemainManager.hpp"
#include "game/zombie/ZombieEnemyController.hpp"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr double DECISION_INTERVAL = 0.5;

const char* TROOP_NAMES[] = {"Sword", "Wizard", "Spear", "Miner", "Archer", "Giant"};

// Gold a side gained other than from its miners is known exactly: the starting purse, the income payments
// and what it spent; the rest came from the mines.
struct Ledger {
    float start = 0.0f;
    float spent = 0.0f;
    int payments = 0;
};

// Standing by their points: the winners celebrating count as alive.
bool Standing(const CharacterController2D* unit) {
    const Health* health = unit ? unit->GetHealth() : nullptr;
    return health && health->healthPoints > 0.0f;
}

int Alive(const std::vector<bf::Ref<CharacterController2D>>& units) {
    return static_cast<int>(
        std::count_if(units.begin(), units.end(), [](const auto& ref) { return Standing(ref.Get()); }));
}

int AliveTowers(const std::vector<bf::Ref<bf::GameObject>>& towers) {
    return static_cast<int>(std::count_if(towers.begin(), towers.end(), [](const auto& ref) {
        return ref && Standing(ref->template GetComponent<CharacterController2D>());
    }));
}

nlohmann::ordered_json SideJson(const SimulationSide& side) {
    nlohmann::ordered_json purchases = nlohmann::ordered_json::object();
    for (const auto& [name, count] : side.purchases) purchases[name] = count;
    return {{"purchases", purchases},
            {"kills", side.kills},
            {"gold_mined", static_cast<int>(side.goldMined + 0.5f)},
            {"alive", side.alive}};
}

std::optional<SimulationSide> SideFromJson(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("purchases") || !json["purchases"].is_object()) return std::nullopt;
    SimulationSide side;
    for (const auto& [name, count] : json["purchases"].items()) {
        if (!count.is_number_integer()) return std::nullopt;
        side.purchases[name] = count.get<int>();
    }
    for (const char* field : {"kills", "gold_mined", "alive"}) {
        if (!json.contains(field) || !json[field].is_number()) return std::nullopt;
    }
    side.kills = json["kills"].get<int>();
    side.goldMined = json["gold_mined"].get<float>();
    side.alive = json["alive"].get<int>();
    return side;
}

// The statue's immortality offer is up (it holds the game as the lessons do).
bool ImmortalOfferShown() {
    const InGameCanvas* hud = InGameCanvas::instance.Get();
    const bf::GameObject* offer = hud ? hud->popupStatueImmortal.Get() : nullptr;
    return offer && offer->activeSelf();
}

}  // namespace

nlohmann::ordered_json SimulationResult::ToJson() const {
    nlohmann::ordered_json json;
    json["level"] = settings.level;
    if (settings.zombie) json["zombie_day"] = true;
    json["seed"] = settings.seed;
    json["strategy"] = settings.strategy;
    const bool lesson = settings.strategy == LessonPlayer::NAME;
    if (lesson) json["reaction"] = settings.reaction;
    if (settings.upgrades > 0) json["upgrades"] = settings.upgrades;
    if (settings.items > 0) json["items"] = settings.items;
    json["map"] = map;
    json["winner"] = winner;
    json["game_seconds"] = static_cast<double>(static_cast<long long>(gameSeconds * 100.0 + 0.5)) / 100.0;
    json["play_seconds"] = static_cast<double>(static_cast<long long>(playSeconds * 100.0 + 0.5)) / 100.0;
    json["wall_seconds"] = static_cast<double>(static_cast<long long>(wallSeconds * 1000.0 + 0.5)) / 1000.0;
    json["player"] = SideJson(player);
    json["enemy"] = SideJson(enemy);
    if (lesson) {
        json["prompts"] = prompts;
        json["prompts_missed"] = promptsMissed;
        if (!firstMiss.empty()) json["first_miss"] = firstMiss;
    }
    return json;
}

std::optional<SimulationResult> SimulationResult::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    for (const char* field :
         {"level", "seed", "strategy", "map", "winner", "game_seconds", "wall_seconds", "player", "enemy"}) {
        if (!json.contains(field)) return std::nullopt;
    }
    try {
        SimulationResult r;
        r.settings.level = json["level"].get<int>();
        r.settings.zombie = json.value("zombie_day", false);
        r.settings.seed = json["seed"].get<std::uint64_t>();
        r.settings.strategy = json["strategy"].get<std::string>();
        r.settings.upgrades = json.value("upgrades", 0.0);
        r.settings.items = json.value("items", 0);
        r.settings.reaction = json.value("reaction", r.settings.reaction);
        r.prompts = json.value("prompts", std::vector<std::string>{});
        r.promptsMissed = json.value("prompts_missed", 0);
        r.firstMiss = json.value("first_miss", std::string());
        r.map = json["map"].get<std::string>();
        r.winner = json["winner"].get<std::string>();
        r.gameSeconds = json["game_seconds"].get<double>();
        r.playSeconds = json.value("play_seconds", r.gameSeconds);
        r.wallSeconds = json["wall_seconds"].get<double>();
        auto player = SideFromJson(json["player"]);
        auto enemy = SideFromJson(json["enemy"]);
        if (!player || !enemy) return std::nullopt;
        r.player = std::move(*player);
        r.enemy = std::move(*enemy);
        return r;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// What the simulator keeps track of while the battle runs.
struct BattleSimulator::State {
    SimulationSettings settings;
    SimulationResult result;
    bf::Ref<PlayerController> player;
    bf::Ref<EnemyController> enemy;
    bf::Ref<ZombieEnemyController> zombies;  // a zombie day's director
    bool dayWon = false;
    bool nightOffersTaken = false;         // the survivors' and the fence's offers at the start of a zombie day
    std::optional<bool> playerStatueFell;  // who fell first decides
    double fellAt = 0.0;
    Ledger playerLedger, enemyLedger;
    double nextDecision = 0.0;
    long frames = 0;
    float lastIncomeTimer = 0.0f;
    bool started = false;
    long long playFrames = 0;  // frames the battle ran before its end, pop-ups left out
    bf::SubscriptionSet subscriptions;
    std::chrono::steady_clock::time_point wallStart;
};

BattleSimulator::BattleSimulator() = default;

BattleSimulator::~BattleSimulator() {
    // The battle's objects go first, then the game state is reset, and the store goes last.
    if (state_) state_->subscriptions.Clear();
    engine_.reset();
    session_.reset();
}

bool BattleSimulator::BootGame(bf::Engine& engine, const bf::Content& content, std::string& error) {
    bf::ContentError contentError;
    auto quests = content.LoadText(Quests::TEXT_FILE, &contentError);
    auto board = quests ? content.LoadText(FakePlayerConfig::TEXT_FILE, &contentError) : std::nullopt;
    if (!quests || !board || !MainModel::LoadConfig("", *quests, *board, content, contentError)) {
        error = contentError.What();
        return false;
    }
    MainModel::LoadUserInfor();
    MainModel::LoadGlobalData();
    // The tuning values the game plays with (the blacksmith's rank locks, the enemy's gold when its statue is
    // nearly down, the free spin's cool-down...) arrive through the remote configuration object, which without
    // a document hands over its defaults within a few frames of starting.
    bf::GameObject* remote = engine.ActiveScene().CreateGameObject("RemoteConfig");
    remote->AddComponent<RemoteConfig>();
    for (int frame = 0; frame < 10 && MainModel::levelUnlockSkill.empty(); ++frame) engine.Frame(0.0f);
    engine.Destroy(remote);
    if (MainModel::levelUnlockSkill.empty()) {
        error = "the remote configuration's defaults did not arrive";
        return false;
    }
    return true;
}

void BattleSimulator::UseProfile(bf::MemoryStore& profile, const bf::LocalDateTime& now) {
    store_ = &profile;
    now_ = now;
}

std::optional<SimulationResult> BattleSimulator::Run(const bf::Content& content, const SimulationSettings& settings,
                                                     std::string& error) {
    BattleSimulator simulator;
    if (!simulator.Open(content, settings, error)) return std::nullopt;
    while (simulator.Step()) {
    }
    return simulator.Finish();
}

bool BattleSimulator::Open(const bf::Content& content, const SimulationSettings& settings, std::string& error) {
    const bool lesson = settings.strategy == LessonPlayer::NAME;
    const auto kind = lesson ? SimulatorStrategy::Kind::Idle : SimulatorStrategy::Parse(settings.strategy);
    if (!kind) {
        error = "unknown strategy '" + settings.strategy + "' (" + SimulatorStrategy::Names() + " or " +
                LessonPlayer::NAME + ")";
        return false;
    }
    if (lesson && settings.zombie) {
        error = "the lesson player plays the lessons of the normal levels, not a zombie day";
        return false;
    }
    state_ = std::make_unique<State>();
    State& st = *state_;
    st.wallStart = std::chrono::steady_clock::now();
    st.settings = settings;

    // A fresh engine with what a battle uses; no window, no sound, no drawing.
    if (!store_) {
        ownStore_ = std::make_unique<bf::MemoryStore>("simulator profile");
        store_ = ownStore_.get();
    }
    engine_ = std::make_unique<bf::Engine>(settings.seed);
    if (now_) engine_->clock().Set(*now_);
    bf::Engine& engine = *engine_;
    engine.AddService(std::make_unique<bf::PhysicsWorld>());
    engine.AddService(std::make_unique<bf::Input>(engine));
    engine.AddService(std::make_unique<bf::TweenManager>(engine));
    engine.AddService(std::make_unique<bf::SkeletonCache>(content.Root()));
    engine.AddService(std::make_unique<bf::StoreService>(*store_));
    engine.AddService(std::make_unique<bf::Screen>()).SetWindowSize(1920, 1080);
    session_ = std::make_unique<GameSession>(engine, *store_);

    // The boot's loading of the tables and the profile (a clean one unless the campaign hands its own).
    if (!BootGame(engine, content, error)) return false;
    const int levels =
        settings.zombie ? MainModel::levelConfig.NumberOfZombieConfig() : MainModel::levelConfig.NumberOfConfig();
    if (settings.level < 0 || settings.level >= levels) {
        error = std::string(settings.zombie ? "zombie day " : "level ") + std::to_string(settings.level) +
                " is not in the level table (0 to " + std::to_string(levels - 1) + ")";
        return false;
    }
    if ((settings.upgrades > 0 || settings.items > 0) && !ownStore_) {
        error = "blacksmith levels and battle items are set on a clean profile only";
        return false;
    }
    for (const BonusItem& item : MainModel::helpfulItems) {
        if (settings.items > 0) PlayerPrefController::SetItemAmount(item.bonusType, settings.items);
    }
    if (settings.upgrades > 0) {
        // A player who has been to the blacksmith: every row of the menu's table raised alike, its gain stored
        // as the row stores it when shown. Of a fractional level, row k of the table takes the extra level when
        // the running share (k + 1) x fraction passes a whole number, so the raised rows are spread over the
        // classes instead of bunched on the first.
        bf::ContentError contentError;
        const auto menu = MenuConfig::Load(content, contentError);
        if (!menu) {
            error = contentError.What();
            return false;
        }
        const int whole = static_cast<int>(settings.upgrades);
        const double fraction = settings.upgrades - whole;
        int k = 0;
        for (const TroopUpgradeConfig& troop : menu->troops) {
            for (const UpgradeRowConfig& row : troop.rows) {
                const int extra = static_cast<int>((k + 1) * fraction) - static_cast<int>(k * fraction);
                PlayerPrefController::SetUpgradeLevel(troop.characterClass, row.impactStat, whole + extra);
                PlayerPrefController::SetImpactAmount(troop.characterClass, row.impactStat, row.impactAmount);
                ++k;
            }
        }
    }
    if (settings.zombie) {
        // A survival day from a clean profile: the campaign far enough on for the menu to offer the mode.
        MainModel::zombieLevel = settings.level;
        MainModel::playMode = PlayMode::Zombie;
    } else {
        PlayerPrefController::SetLevel(settings.level);
        MainModel::playMode = PlayMode::Normal;
    }
    MainModel::mapConfig = MainModel::mapConfigManager.GetMapByLevel(settings.zombie ? 0 : settings.level);

    // The battle scene itself, as the menu opens it.
    GameContext context;
    context.content = &content;
    auto sceneFault = std::make_shared<bool>(false);
    context.quit = [sceneFault](int) { *sceneFault = true; };
    GameScenes::Register(engine, context);
    engine.scenes().LoadScene(settings.zombie ? SceneLoader::LEVEL_ZOMBIE_SCENE : SceneLoader::LEVEL_SCENE);
    engine.Frame(FRAME);
    gameController_ = engine.ActiveScene().FindObjectOfType<GameController>();
    if (!gameController_ || *sceneFault || !gameController_->player || !gameController_->enemy) {
        error = *sceneFault ? "the battle scene could not be built" : "the battle scene has no armies";
        return false;
    }
    st.player = gameController_->player;
    st.enemy = gameController_->enemy;
    st.result.settings = settings;
    st.result.map = settings.zombie ? std::string("Night") : std::string(ToString(MainModel::mapConfig->type));
    st.lastIncomeTimer = gameController_->addCoinTimer;
    if (lesson) lesson_ = std::make_unique<LessonPlayer>(settings.reaction);
    strategy_ = std::make_unique<SimulatorStrategy>(
        *kind, settings.zombie ? std::vector<int>{} : MainModel::levelConfig.GetDeactivateIndexs(settings.level));
    if (settings.zombie) {
        strategy_->defendOnly = true;
        st.zombies = engine.ActiveScene().FindObjectOfType<ZombieEnemyController>();
        if (!st.zombies) {
            error = "the zombie day has no wave director";
            return false;
        }
        st.subscriptions.Add(MainController::winSurvivalDay.Subscribe([this] {
            State& s = *state_;
            if (s.playerStatueFell) return;
            s.dayWon = true;
            s.fellAt = engine_->time().time;
        }));
    }

    // Kills are counted by the side that lost the unit; the player's purchases as its buttons make them.
    st.subscriptions.Add(MainController::statueFallEvent.Subscribe([this](bf::Transform*, bool isPlayerStatue) {
        State& s = *state_;
        if (s.playerStatueFell) return;
        s.playerStatueFell = isPlayerStatue;
        s.fellAt = engine_->time().time;
    }));
    st.subscriptions.Add(MainController::deadEvent.Subscribe([this](bf::GameObject* dead) {
        const CharacterController2D* unit = dead ? dead->GetComponent<CharacterController2D>() : nullptr;
        if (unit) (unit->isPlayerTrooper ? state_->result.enemy : state_->result.player).kills += 1;
        if (dead && dead->GetComponent<ZombieController2D>()) state_->result.player.kills += 1;
    }));
    st.subscriptions.Add(st.player->buyTroopEvent.Subscribe([this](int type) {
        State& s = *state_;
        s.playerLedger.spent += s.player->GetCost(type);
        if (type >= 0 && type < 6) s.result.player.purchases[TROOP_NAMES[type]] += 1;
    }));
    st.subscriptions.Add(st.player->refundTroopEvent.Subscribe([this](int type) {
        State& s = *state_;
        s.playerLedger.spent -= s.player->GetCost(type);
        if (type >= 0 && type < 6) s.result.player.purchases[TROOP_NAMES[type]] -= 1;
    }));
    return true;
}

bool BattleSimulator::Step() {
    State& st = *state_;
    GameController* gc = gameController_;
    engine_->Frame(FRAME);
    // Real time runs on while a lesson holds the game; a battle held past the time limit in real time too
    // is a draw rather than a hang.
    if (++st.frames > static_cast<long>((st.settings.maxSeconds + 300.0) / FRAME)) return false;
    if (lesson_) {
        bf::GameObject* t = gameController_->tutorial.Get();
        lesson_->Frame(*engine_, t ? t->GetComponent<Tutorial>() : nullptr, FRAME);
    }
    PlayerController* player = st.player.Get();
    EnemyController* enemy = st.enemy.Get();
    if (!player || !enemy) return false;
    if (!st.started) {
        // The start of the battle sets the enemy's purse; count from there.
        st.started = true;
        st.playerLedger.start = player->coins + st.playerLedger.spent;
        st.enemyLedger.start = enemy->coins;
    }
    if (gc->addCoinTimer < st.lastIncomeTimer) {
        ++st.playerLedger.payments;
        ++st.enemyLedger.payments;
    }
    st.lastIncomeTimer = gc->addCoinTimer;
    const double now = engine_->time().time;
    // A pop-up holds the battle: it freezes the game's speed, or holds the units by the pause flag alone (on a
    // zombie day the survivors' and the fence's offers come up as the game's speed comes back).
    const bool held = engine_->time().timeScale == 0.0f || GameController::isPause;
    if (!held && !st.playerStatueFell && !st.dayWon) ++st.playFrames;
    if (!st.playerStatueFell && !st.dayWon && held && lesson_ && !ImmortalOfferShown()) {
        // The lesson holds the game until its prompt is followed.
        return true;
    }
    if (!st.playerStatueFell && !st.dayWon && held) {
        // The immortality offer at the statue's last stage is turned down; on a zombie day the survivors are
        // taken and the fence mended as the player's videos allow, and both pop-ups closed.
        MainController::ClosePopupImmortal();
        if (st.settings.zombie) {
            if (!st.nightOffersTaken) TakeNightOffers();
            MainController::CloseTroopRemainPopup();
            MainController::ClosePopupFixZombieFence();
        }
        return true;
    }
    if (st.dayWon) return false;
    if (st.playerStatueFell) {
        // The battle ends with the fall; its booking follows once the statue's collapse has played.
        return !GameController::isPause && now - st.fellAt <= 10.0;
    }
    if (now >= st.settings.maxSeconds) return false;
    if (now >= st.nextDecision) {
        strategy_->Act(*player, *enemy, now);
        st.nextDecision = now + DECISION_INTERVAL;
    }
    return true;
}

void BattleSimulator::TakeNightOffers() {
    State& st = *state_;
    st.nightOffersTaken = true;
    // The survivors of the last night, as the pop-up offers them: all of them for a video, else the free half.
    const auto survivors = MainModel::GetAllTroopRemainData().value_or(std::vector<RemainTroopData>{});
    if (!survivors.empty()) {
        const bool all = videos_ && videos_->Watch(*engine_, AdsManager::ADS_SAVE_ALL_TROOP_ZOMBIE_MODE,
                                                   [survivors] { MainController::SpawnRemainTroop(survivors); });
        if (!all) MainController::SpawnRemainTroop(TroopRemainManager::TakeHalf(survivors, engine_->random()));
    }
    // A broken fence is mended one stage a video while the videos come.
    while (videos_ && MainModel::zombieFenceState > 1 &&
           videos_->Watch(*engine_, AdsManager::ADS_FIX_ZOMBIE_FENCE, [] { MainController::FixZombieFence(); })) {
    }
}

SimulationResult BattleSimulator::Finish() {
    State& st = *state_;
    SimulationResult& result = st.result;
    GameController* gc = gameController_;
    PlayerController* player = st.player.Get();
    EnemyController* enemy = st.enemy.Get();
    if (st.dayWon) {
        result.winner = "player";
        result.gameSeconds = st.fellAt;
    } else if (st.playerStatueFell) {
        result.winner = *st.playerStatueFell ? "enemy" : "player";
        result.gameSeconds = st.fellAt;
    } else {
        result.winner = "none";
        result.gameSeconds = engine_->time().time;
    }
    result.playSeconds = static_cast<double>(st.playFrames) * FRAME;
    if (player && enemy) {
        // The enemy's purchases are the entries of its plan it bought.
        Ledger enemyLedger = st.enemyLedger;
        result.enemy.purchases.clear();
        for (const EnemyToSpawn& entry : enemy->enemySpawnerConfig.GetEnemyToSpawn()) {
            const int type = GameExtension::ClassToTroopIndex(entry.characterClass);
            if (!entry.isSpawned || type < 0 || type >= 6) continue;
            result.enemy.purchases[TROOP_NAMES[type]] += 1;
            if (const bf::GameObject* templ = enemy->troopTemplates[static_cast<std::size_t>(type)].Get()) {
                enemyLedger.spent += templ->GetComponent<CharacterController2D>()->cost;
            }
        }
        const float income = static_cast<float>(gc->coinToAdd);
        result.player.goldMined = std::max(0.0f, player->coins + st.playerLedger.spent - st.playerLedger.start -
                                                     income * static_cast<float>(st.playerLedger.payments));
        float bonus = 0.0f;
        if (const bf::GameObject* s = gc->enemyStatue.Get()) {
            const Statue* statue = s->GetComponent<Statue>();
            if (statue && statue->coinAdded) bonus = static_cast<float>(MainModel::enemyGoldBonus);
        }
        result.enemy.goldMined = std::max(0.0f, enemy->coins + enemyLedger.spent - enemyLedger.start - bonus -
                                                    income * static_cast<float>(enemyLedger.payments));
        result.player.alive = Alive(player->spawnedTroops) + AliveTowers(player->myArcherTowers);
        result.enemy.alive = Alive(enemy->enemySpawnedTroops) + AliveTowers(enemy->myArcherTower);
    }
    if (const ZombieEnemyController* z = st.zombies.Get()) {
        // The zombies' side: the plan's entries released so far by class, and those still standing.
        const int kills = result.enemy.kills;
        result.enemy = SimulationSide{};
        result.enemy.kills = kills;
        const auto& plan = z->enemySpawnerConfig.enemyToSpawns;
        const std::size_t released = plan.size() - std::min(plan.size(), z->toSpawnList.size());
        for (std::size_t i = 0; i < released; ++i)
            result.enemy.purchases[std::string(ToString(plan[i].characterClass))] += 1;
        for (const auto& ref : z->enemySpawnedTroops) {
            if (const ZombieController2D* zombie = ref.Get(); zombie && !zombie->isDead) ++result.enemy.alive;
        }
    }
    if (lesson_) {
        result.prompts = lesson_->followed();
        result.promptsMissed = lesson_->missed();
        result.firstMiss = lesson_->firstMiss();
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - st.wallStart).count();
    return result;
}
