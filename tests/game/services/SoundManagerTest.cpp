// The audio service over a silent backend: the music rule, the "archer_fire" minimum interval, the two
// stored settings, the temporary mute while an ad plays, players that remove themselves, missing clips.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/Core.hpp"
#include "game/services/SoundManager.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace {

// At 1000 samples a second the length is easy to follow: 0.05 s gives 50 samples. They hold a
// constant non-zero level.
bf::AudioClip Clip(const std::string& name, double seconds) {
    bf::AudioClip clip;
    clip.name = name;
    clip.sampleRate = 1000;
    clip.samples.assign(static_cast<size_t>(seconds * clip.sampleRate), 100);
    return clip;
}

}  // namespace

// Runs the real AudioSystem on a backend that makes no sound but can be asked for the volume of
// each voice. SetUp only prepares the clips; each test calls CreateService itself, so it can fill
// the store first.
class SoundManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto backend = std::make_unique<bf::SilentAudioBackend>();
        // The raw pointer is taken before the backend is moved into the audio system, which owns
        // it from then on. It must not be used after audio is gone.
        silent = backend.get();
        audio = std::make_unique<bf::AudioSystem>(std::move(backend));
        for (const auto& [name, seconds] : {std::pair<const char*, double>{"archer_fire", 0.5},
                                            {"ui_click", 0.05},
                                            {"crowd_talking", 1.0},
                                            {"music_war", 2.0},
                                            {"music_background", 2.0}}) {
            audio->AddClip(Clip(name, seconds));
        }
    }
    void TearDown() override {
        // The engine goes first, so the service and its players are destroyed while the store and
        // the audio system still exist.
        engine.reset();
        ServicesTest::TearDown();
    }

    // Creates the service the way the boot does (after the store holds whatever the test put there).
    SoundManager* CreateService() {
        engine = std::make_unique<bf::Engine>();
        SoundManager* manager = engine->ActiveScene().CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        manager->audio = audio.get();
        return manager;
    }
    // One frame of dt seconds, game time and sound alike.
    void Frame(float dt = 1.0f / 60.0f) {
        // The scene runs before the sound advances, so a clip that ends in this call is first seen
        // as finished by the components in the next frame.
        engine->Frame(dt);
        audio->Update(dt);
    }
    // Reads the volume that reached the backend, not the setting, so it shows what would be heard.
    float Volume(const AudioHelper* player) const { return silent->VolumeOf(player->m_source); }

    std::unique_ptr<bf::AudioSystem> audio;
    bf::SilentAudioBackend* silent = nullptr;
    std::unique_ptr<bf::Engine> engine;
};

// Starts are tried at 0, 0.05 and 0.15 s. The second is refused and the third accepted, so the
// interval lies above 0.05 s and no higher than 0.15 s. A refused start returns null.
TEST_F(SoundManagerTest, ArcherFireIsNotRestartedWithinItsInterval) {
    CreateService();
    ASSERT_NE(SoundManager::PlaySound("archer_fire", false), nullptr);
    Frame(0.05f);
    EXPECT_EQ(SoundManager::PlaySound("archer_fire", false), nullptr) << "0.05 s later";
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_NE(SoundManager::PlaySound("archer_fire", false), nullptr) << "0.15 s after the first start";
    // The interval counts from the last start that happened, and other clips have none.
    EXPECT_EQ(SoundManager::PlaySound("archer_fire", false), nullptr);
    EXPECT_NE(SoundManager::PlaySound("ui_click", false), nullptr);
    EXPECT_NE(SoundManager::PlaySound("ui_click", false), nullptr);
    // Game time: a frozen game does not wear the interval down.
    engine->time().timeScale = 0.0f;
    // With timeScale 0 this frame adds no game time, although its 0.2 s is longer than the 0.15 s
    // that was enough above.
    Frame(0.2f);
    EXPECT_EQ(SoundManager::PlaySound("archer_fire", false), nullptr);
}

// A music request made while another track holds the place returns the player of that track, not
// null, so a caller cannot tell a refusal by a null check.
TEST_F(SoundManagerTest, NewMusicWaitsUntilTheCurrentTrackIsStopped) {
    CreateService();
    AudioHelper* war = SoundManager::PlaySound("music_war", true, true);
    ASSERT_NE(war, nullptr);
    EXPECT_TRUE(war->IsPlaying());
    EXPECT_EQ(SoundManager::PlaySound("music_background", true, true), war);
    EXPECT_EQ(war->clipName(), "music_war");

    // The voice id is copied now because the old player is destroyed during the frame below, after
    // which war must not be dereferenced.
    const bf::VoiceId oldVoice = war->m_source;
    SoundManager::StopMusic();
    // Accepted straight after StopMusic with no frame between, so the place is freed at once even
    // if the old player is removed later.
    AudioHelper* menu = SoundManager::PlaySound("music_background", true, true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->clipName(), "music_background");
    Frame();
    EXPECT_FALSE(audio->IsPlaying(oldVoice)) << "the stopped track's player is gone";
    EXPECT_TRUE(menu->IsPlaying());
}

TEST_F(SoundManagerTest, SwitchedOffSoundsStillStartSilentlyAndAreHeardWhenSwitchedOn) {
    CreateService();
    SoundManager::MuteSound(true);
    // The fallback of -1 tells a missing key from a stored 0. Off is stored as 0 and on as 1.
    EXPECT_EQ(store.GetInt(PlayerPrefController::SOUND_SETTING, -1), 0);
    EXPECT_EQ(store.GetInt(PlayerPrefController::MUSIC_SETTING, -1), 1) << "both settings are written";
    EXPECT_FALSE(store.IsDirty()) << "the settings are flushed at once";

    AudioHelper* crowd = SoundManager::PlaySound("crowd_talking", true);
    ASSERT_NE(crowd, nullptr);
    EXPECT_TRUE(crowd->IsPlaying());
    // Switched off means volume 0 on a running voice. If the start were refused instead, a looping
    // sound could not come back when the setting is turned on.
    EXPECT_EQ(Volume(crowd), 0.0f);
    SoundManager::MuteSound(false);
    EXPECT_EQ(Volume(crowd), 1.0f);
    EXPECT_EQ(store.GetInt(PlayerPrefController::SOUND_SETTING, -1), 1);

    // StopSound silences the clip's players; they run on until they end.
    SoundManager::StopSound("crowd_talking");
    EXPECT_EQ(Volume(crowd), 0.0f);
    EXPECT_TRUE(crowd->IsPlaying());
}

TEST_F(SoundManagerTest, StoredSettingsAreHonouredAtStart) {
    // Written before CreateService, so the service has to pick the values up from the store by
    // itself.
    store.SetInt(PlayerPrefController::MUSIC_SETTING, 0);
    store.SetInt(PlayerPrefController::SOUND_SETTING, 1);
    CreateService();
    EXPECT_FALSE(SoundManager::IsMusicOn());
    EXPECT_TRUE(SoundManager::IsSoundOn());
    AudioHelper* music = SoundManager::PlaySound("music_war", true, true);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(Volume(music), 0.0f);
    SoundManager::MuteMusic(false);
    EXPECT_EQ(Volume(music), 1.0f);
    EXPECT_EQ(store.GetInt(PlayerPrefController::MUSIC_SETTING, -1), 1);
}

TEST_F(SoundManagerTest, TheMuteDuringAnAdRestoresThePlayersStoredChoice) {
    store.SetInt(PlayerPrefController::SOUND_SETTING, 0);  // the player switched sounds off
    // Flushed so that the store is clean before the ad. Otherwise the IsDirty checks below would
    // trip over this write and not over one made by the mute.
    store.Flush();
    CreateService();
    AudioHelper* music = SoundManager::PlaySound("music_war", true, true);
    AudioHelper* crowd = SoundManager::PlaySound("crowd_talking", true);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(Volume(music), 1.0f);

    // The ad starts.
    SoundManager::MuteMusic(true, false);
    SoundManager::MuteSound(true, false);
    EXPECT_EQ(Volume(music), 0.0f);
    EXPECT_FALSE(SoundManager::IsMusicOn());
    EXPECT_FALSE(store.HasKey(PlayerPrefController::MUSIC_SETTING)) << "a temporary mute stores nothing";
    EXPECT_FALSE(store.IsDirty());

    // The ad closes.
    SoundManager::MuteMusic(false, false);
    SoundManager::MuteSound(false, false);
    EXPECT_TRUE(SoundManager::IsMusicOn());
    EXPECT_EQ(Volume(music), 1.0f);
    EXPECT_FALSE(SoundManager::IsSoundOn()) << "the stored choice, not simply on";
    EXPECT_EQ(Volume(crowd), 0.0f);
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(SoundManagerTest, OneShotsRemoveThemselvesAndMissingClipsPlayNothing) {
    CreateService();
    // Refs are held because the players destroy themselves. A raw pointer would dangle, whereas
    // IsAlive can still be asked.
    bf::Ref<AudioHelper> click = SoundManager::PlaySound("ui_click", false);
    bf::Ref<AudioHelper> crowd = SoundManager::PlaySound("crowd_talking", true);
    // An unknown clip still yields a player, one that does not play and is removed later, so
    // callers get no null here.
    bf::Ref<AudioHelper> missing = SoundManager::PlaySound("no_such_clip", false);
    ASSERT_TRUE(click.IsAlive());
    ASSERT_TRUE(missing.IsAlive());
    EXPECT_EQ(SoundManager::GetClip("no_such_clip"), nullptr);
    EXPECT_FALSE(missing->IsPlaying());
    // Ten frames make about 0.167 s, more than three times the 0.05 s of the click.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(click.IsAlive()) << "a finished one-shot removes its player";
    EXPECT_FALSE(missing.IsAlive());
    EXPECT_TRUE(crowd.IsAlive()) << "a looping sound stays";
    EXPECT_TRUE(crowd->IsPlaying());
}

TEST_F(SoundManagerTest, FinishedSoundsDoNotPileUpOverALongBattle) {
    SoundManager* manager = CreateService();
    for (int i = 0; i < 2000; ++i) {
        ASSERT_NE(SoundManager::PlaySound("ui_click", false), nullptr);
        Frame(0.1f);  // each click (0.05 s) has ended by the next one
    }
    // The limit is loose on purpose of the check: finished sounds may linger for a while, but 2000
    // starts must not leave 2000 entries.
    EXPECT_LT(manager->TrackedSoundCount(), 200u);
    // Sounds still playing are kept and still follow the setting.
    AudioHelper* crowd = SoundManager::PlaySound("crowd_talking", true);
    SoundManager::MuteSound(true);
    EXPECT_EQ(Volume(crowd), 0.0f);
}

TEST_F(SoundManagerTest, GameStateSoundRequestsReachTheService) {
    CreateService();
    // Nothing in the test connects GameSound to the service, so the service must have registered
    // itself when it was created.
    GameSound::Play("ui_click");
    const auto players = engine->ActiveScene().FindObjectsOfType<AudioHelper>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->clipName(), "ui_click");
    EXPECT_TRUE(players[0]->IsPlaying());
    // Destroying the engine destroys the service, which has to unregister itself; otherwise the
    // next request would reach a dead object.
    engine.reset();
    GameSound::Play("ui_click");  // the service is gone: dropped
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}
