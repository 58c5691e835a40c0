/*
 * Registers a builder for each scene and builds the boot scene. The boot first makes the
 * long-lived services, then the loading screen, and last hands the LoadingScene component what it
 * works with: its label, the play timer, the content, two configuration texts and a fault handler.
 * A text that cannot be loaded does not stop the build; its fault is stored on the component
 * instead. The context supplies the settings for all of this.
 */
#include "game/scenes/GameScenes.hpp"

#include <cstdio>

#include "engine/app/EngineServices.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/FakePlayerConfig.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayTimer.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/Quests.hpp"
#include "game/core/RemoteConfig.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/scenes/BattleScene.hpp"
#include "game/scenes/LoadingScene.hpp"
#include "game/scenes/MenuScene.hpp"
#include "game/scenes/SceneWidgets.hpp"
#include "game/scenes/ZombieBattleScene.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/AppOpenAdLauncher.hpp"
#include "game/services/AppOpenAdManager.hpp"
#include "game/services/FCM.hpp"
#include "game/services/FacebookManager.hpp"
#include "game/services/SceneFade.hpp"
#include "game/services/NotificationManager.hpp"
#include "game/services/SoundManager.hpp"

namespace {

// The service objects that live from boot until the process ends: the scene switcher, the play-time
// counter, the remote configuration, the audio manager, the ad layer with the app-open ads, the social
// analytics bridge and the fade between scenes. Made once: a boot scene opened again finds them already there.
void CreateKeptAliveServices(bf::Scene& scene, const GameContext& context) {
    // The scene switcher stands for the whole set: while it exists, nothing below runs, so the
    // settings of a later context are not applied here either.
    if (SceneLoader::instance) return;
    scene.CreateGameObject("SceneLoader")->AddComponent<SceneLoader>();
    bf::GameObject* timer = scene.CreateGameObject("PlayTimer");
    timer->AddComponent<PlayTimer>();
    // Without this the counter would go away with the boot scene.
    timer->DontDestroyOnLoad();

    // The address is set before the component is created, so it is in place whenever the component
    // first runs.
    RemoteConfig::Configure(context.remoteConfigUrl);
    bf::GameObject* remote = scene.CreateGameObject("RemoteConfig");
    remote->AddComponent<RemoteConfig>();
    remote->DontDestroyOnLoad();

    auto* soundManager = scene.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    // An engine without an audio service leaves the manager's audio pointer as it was.
    if (auto* audio = scene.engine().GetService<bf::AudioService>()) soundManager->audio = &audio->audio();

    auto* ads = scene.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
    ads->fillRateOverride = context.adsFillRate;
    ads->secondsOverride = context.adsSeconds;
    bf::GameObject* appOpen = scene.CreateGameObject("AppOpenAdLauncher");
    appOpen->AddComponent<AppOpenAdLauncher>();
    appOpen->AddComponent<AppOpenAdManager>();

    scene.CreateGameObject("FacebookManager")->AddComponent<FacebookManager>();
    SceneFade::Create(scene);

    // The daily reminder is scheduled at the first frame (after a reminder missed while the game was closed
    // is shown); waiting cloud messages are read once.
    auto* notifications = scene.CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
    // Must be set before the first frame, when the reminder is scheduled.
    notifications->profileDir = context.profileDir;
    FCM::InitializeFirebase(context.profileDir);

    if (!context.progressKept) {
        // A strip along the bottom edge of every screen, under the fight and the troop bar.
        bf::GameObject* canvas = SceneWidgets::Canvas(scene, "ProfileNoticeCanvas");
        canvas->GetComponent<bf::Canvas>()->sortOrder = 960;  // over the scenes and the reminder, under the ads
        bf::RectTransform::Of(*canvas).SetStretch();
        canvas->DontDestroyOnLoad();
        // Its centre lies 21 units above the bottom edge and it is 36 high, so it covers the band
        // from 3 to 39.
        bf::GameObject* strip = SceneWidgets::Panel(scene, "progressNotice", *canvas, {0.5f, 0.0f}, {0.0f, 21.0f},
                                                    {1240.0f, 36.0f}, bf::Color::Hex(0x7a1f1f).WithAlpha(0.85f));
        bf::Text* text = SceneWidgets::Label(scene, "text", *strip, {0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 34.0f},
                                             GameScenes::PROGRESS_NOT_KEPT_TEXT, 26.0f, bf::Color::White());
        // Text and strip both let the pointer through; otherwise the notice would block buttons
        // lying under it on every screen.
        text->raycastTarget = false;
        if (auto* image = strip->GetComponent<bf::Image>()) image->raycastTarget = false;
    }
}

}  // namespace

// Each builder keeps its own copy of the context, because it runs when its scene is opened, after
// this call has returned. The content inside is still a bare pointer, so the copies do not keep it
// alive.
void GameScenes::Register(bf::Engine& engine, GameContext context) {
    bf::SceneManager& scenes = engine.scenes();
    scenes.Register(BOOT_SCENE, [context](bf::Scene& scene) { BuildBoot(scene, context); });
    scenes.Register(MENU_SCENE, [context](bf::Scene& scene) { MenuScene::Build(scene, context); });
    scenes.Register(SceneLoader::LEVEL_SCENE, [context](bf::Scene& scene) { BattleScene::Build(scene, context); });
    scenes.Register(SceneLoader::LEVEL_ZOMBIE_SCENE,
                    [context](bf::Scene& scene) { ZombieBattleScene::Build(scene, context); });
}

void GameScenes::BuildBoot(bf::Scene& scene, const GameContext& context) {
    // Comes first because the play timer looked up further down is made here on the first boot.
    CreateKeptAliveServices(scene, context);
    SceneWidgets::Camera(scene, bf::Color::Hex(0x1b2333));

    bf::GameObject* canvas = SceneWidgets::Canvas(scene, "LoadingCanvas");
    bf::Text* title = SceneWidgets::Label(scene, "Title", *canvas, {0.5f, 0.5f}, {0.0f, 120.0f}, {1400.0f, 200.0f},
                                          "Bannerfall", 140.0f, bf::Color::Hex(0xf2d27a));
    title->bold = true;
    title->outlineWidth = 4.0f;
    bf::Text* label = SceneWidgets::Label(scene, "LoadingText", *canvas, {0.5f, 0.0f}, {0.0f, 160.0f}, {600.0f, 80.0f},
                                          LoadingScene::LOADING_TEXT, 48.0f, bf::Color::White());
    // Dots are added on the right: keep "Loading" itself still.
    label->align = bf::TextAlign::Left;
    // Moves the 600 wide box 190 to the right: its left edge, where the text now begins, lies at
    // 190 - 300 = -110 from the middle, which leaves the word itself roughly centred.
    bf::RectTransform::Of(label->gameObject()).anchoredPosition = {190.0f, 160.0f};

    auto* loadingScene = scene.CreateGameObject("LoadingScene")->AddComponent<LoadingScene>();
    loadingScene->loadingText = label;
    // Looked up by type rather than handed over, since on a repeated boot the services are not
    // made again.
    loadingScene->playTimer = scene.FindObjectOfType<PlayTimer>();
    loadingScene->content = context.content;
    // With no content at all, both texts stay as they are and no text fault is set.
    if (context.content) {
        bf::ContentError error;
        auto quests = context.content->LoadText(Quests::TEXT_FILE, &error);
        // The second text is tried only after the first has loaded, so the error describes the
        // first failure and is not overwritten.
        auto leaderboard = quests ? context.content->LoadText(FakePlayerConfig::TEXT_FILE, &error) : std::nullopt;
        if (quests && leaderboard) {
            loadingScene->dailyQuestConfig = std::move(*quests);
            loadingScene->leaderboardConfig = std::move(*leaderboard);
        } else {
            // Only noted here; neither text is handed over, even if the first one did load.
            loadingScene->textFault = error.What();
        }
    }
    // The handler can run long after this function has returned, so it copies quit instead of
    // referring to the context. With no quit set, the message is printed and the program goes on.
    loadingScene->onContentFault = [quit = context.quit](const std::string& message) {
        std::fprintf(stderr, "bannerfall: %s\n", message.c_str());
        if (quit) quit(1);
    };
}
