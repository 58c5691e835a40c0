#include "engine/audio/AudioSystem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/MixerAudioBackend.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/audio/Synth.hpp"

namespace bf {
namespace {

namespace fs = std::filesystem;

// Every clip name the game asks for.
const char* const kGameClips[] = {
    "music_background", "music_blacksmith", "music_shop", "music_zombie_menu", "ui_endless_mode_start",
    "music_war", "music_zombie_ingame", "music_victory", "music_lose",
    "archer_fire", "character_sword_hit", "character_sword_slash", "spear_low_stab", "giant_attack_earthquake",
    "magic_evocation", "magic_explosion", "miner_pickaxe_impact", "statue_collapse",
    "voice_human_die_1", "voice_human_die_2", "voice_human_die_3",
    "zombie_voice_1", "zombie_voice_2", "zombie_voice_3", "zombie_voice_4", "zombie_voice_5",
    "voice_zombie_die_1", "voice_zombie_die_2", "voice_zombie_die_3",
    "battle_start", "battle_start_1", "crowd_talking", "notify_error", "rain-coin",
    "ui_click", "ui_click_2", "ui_click_skill", "ui_confirm", "ui_startgame", "ui_store_open", "ui_chest_open",
    "ui_spin", "ui_spin_win", "ui_received_coin", "ui_received_gem", "ui_receive_gem_coin", "ui_levelupv3",
    "ui_mega_upgrade", "ui_skill_upgrade", "ui_upgrade_weapon", "ui_daily_reward_paper_tearing",
    "ui_special_offer_popup", "ui_purchase_complete",
};

// Points SDL at an audio driver for one test and puts the old setting back afterwards.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // has changed the variable. An empty old_ means there is nothing to put back, and the
        // destructor then removes the variable.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (old_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

// A scratch content/ folder with an audio/ subfolder.
class ScratchContent {
public:
    ScratchContent() {
        root_ = fs::temp_directory_path() /
                ("bf_audio_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "audio");
    }
    ~ScratchContent() {
        // The error_code form reports a failed removal without throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(root_ / "audio" / file) << text;
    }
    Content Get() const { return Content(root_); }

private:
    fs::path root_;
};

// Several tests depend on these details: beep lasts 0.2 seconds, and its name is the one defined a
// second time in the malformed content cases.
const char* const kTwoClips = R"({
    "beep": { "length": 0.2, "wave": "square", "freq": 880 },
    "song": { "bpm": 120, "parts": [ { "wave": "triangle", "notes": ["C4", "E4", "G4", "-"] } ] }
})";

TEST(AudioSystemTest, EveryShippedRecipeBuildsAndEveryGameClipHasOne) {
    ContentError error;
    auto audio = AudioSystem::Create(Content(fs::path(BF_SOURCE_DIR) / "content"), false, &error);
    ASSERT_NE(audio, nullptr) << error.What();
    EXPECT_STREQ(audio->Backend().Name(), "silent");
    for (const char* name : kGameClips) {
        SCOPED_TRACE(name);
        const AudioClip* clip = audio->FindClip(name);
        ASSERT_NE(clip, nullptr) << "no recipe for a clip the game plays";
        EXPECT_GT(clip->Seconds(), 0.05);
        // The loudest sample in either direction, so a trough of -5000 counts as 5000 and passes
        // the limit of 4000.
        const auto peak = std::max_element(clip->samples.begin(), clip->samples.end(),
                                           [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(static_cast<int>(*peak)), 4000) << "clip is (nearly) silent";
        const VoiceId v = audio->Play(name, false, 1.0f);
        EXPECT_TRUE(audio->IsPlaying(v));
        // No Update runs in this loop, so time stands still and voices would otherwise pile up
        // from clip to clip.
        audio->StopAll();
    }
}

TEST(AudioSystemTest, UnknownClipIsReportedOnceAndPlaysNothing) {
    ScratchContent content;
    content.Write("clips.json", kTwoClips);
    ContentError error;
    auto audio = AudioSystem::Create(content.Get(), false, &error);
    ASSERT_NE(audio, nullptr) << error.What();

    ::testing::internal::CaptureStderr();
    const VoiceId a = audio->Play("no_such_clip");
    const VoiceId b = audio->Play("no_such_clip", true);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(a, kInvalidVoice);
    EXPECT_EQ(b, kInvalidVoice);
    // The second search starts just after the first hit, so the single message may contain the
    // name only once.
    const auto first = log.find("no_such_clip");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("no_such_clip", first + 1), std::string::npos) << "reported twice: " << log;

    const VoiceId beep = audio->Play("beep");
    EXPECT_TRUE(audio->IsPlaying(beep));
    // The silent backend has no device to tell it when a sound ends, so it counts the time passed
    // in here: 0.25 seconds is more than beep's 0.2.
    audio->Update(0.25f);
    EXPECT_FALSE(audio->IsPlaying(beep));
    // Asking for the unknown clip has not added its name to the list.
    EXPECT_EQ(audio->ClipNames(), (std::vector<std::string>{"beep", "song"}));
}

TEST(AudioSystemTest, ClipsAreTheRecipesWhetherRenderedInTheBackgroundOrWhenFirstAskedFor) {
    ScratchContent content;
    content.Write("clips.json", kTwoClips);
    const auto recipes = nlohmann::json::parse(kTwoClips);
    ContentError error;
    // These reference clips are built directly by Synth from the same text, so both ways through
    // AudioSystem can be compared with them sample by sample.
    const auto beep = Synth::Build("beep", recipes["beep"], "audio/clips.json", error);
    const auto song = Synth::Build("song", recipes["song"], "audio/clips.json", error);
    ASSERT_TRUE(beep && song) << error.What();

    // Asked for at once, before the worker can have got far: played straight away, the same samples.
    auto early = AudioSystem::Create(content.Get(), false, &error);
    ASSERT_NE(early, nullptr) << error.What();
    EXPECT_TRUE(early->IsPlaying(early->Play("song", true)));
    ASSERT_NE(early->FindClip("song"), nullptr);
    EXPECT_EQ(early->FindClip("song")->samples, song->samples);

    // Left to the worker (started by the first frame's update), then collected frame by frame.
    auto late = AudioSystem::Create(content.Get(), false, &error);
    ASSERT_NE(late, nullptr) << error.What();
    // Zero seconds moves no playback forward; the call is made only for the worker.
    late->Update(0.0f);
    late->RenderAll();
    late->Update(0.0f);
    EXPECT_EQ(late->FindClip("beep")->samples, beep->samples);
    EXPECT_EQ(late->FindClip("song")->samples, song->samples);

    // Torn down while the worker may still be busy: nothing is left running.
    for (int i = 0; i < 5; ++i) {
        // Each round destroys its system at the closing brace, right after the update that starts
        // the worker. Repeating it gives different timings a chance to show up.
        auto busy = AudioSystem::Create(content.Get(), false, &error);
        ASSERT_NE(busy, nullptr) << error.What();
        busy->Update(0.0f);
    }
}

TEST(AudioSystemTest, FallsBackToSilentWhenNoDeviceOpens) {
    ScratchContent content;
    content.Write("clips.json", kTwoClips);
    // Must come before Create, which reads the driver setting when it opens the device. Being
    // declared before audio, it is also destroyed after it.
    AudioDriverScope driver("no_such_driver");
    std::unique_ptr<AudioSystem> audio;
    ::testing::internal::CaptureStderr();
    // A device that does not open is not a content error: Create still returns a working system
    // and only logs the fallback.
    EXPECT_NO_THROW(audio = AudioSystem::Create(content.Get(), true));
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->HasDevice());
    EXPECT_STREQ(audio->Backend().Name(), "silent");
    EXPECT_NE(log.find("playing silently"), std::string::npos) << log;

    const VoiceId song = audio->Play("song", true, 0.5f);
    // The song was started as a loop, so passing time does not end it, and neither does muting;
    // Stop does.
    audio->Update(5.0f);
    EXPECT_TRUE(audio->IsPlaying(song));
    audio->SetMuted(true);
    EXPECT_TRUE(audio->Muted());
    audio->Stop(song);
    EXPECT_FALSE(audio->IsPlaying(song));
}

TEST(AudioSystemTest, MalformedContentIsAnErrorNamingFileAndField) {
    struct Case {
        const char* label;
        const char* file;
        const char* text;
        const char* expectFile;
        const char* expectField;
    };
    // The expected file is relative to the content root and the field is a path inside it, such as
    // boom.layers[0].wave for the first layer. It is empty where the fault concerns the file as a
    // whole. The repeated beep is blamed on zz.json, not on clips.json.
    const Case cases[] = {
        {"bad field", "bad.json", R"({ "boom": { "length": 1, "layers": [ { "wave": "kazoo" } ] } })",
         "audio/bad.json", "boom.layers[0].wave"},
        {"not a map of recipes", "list.json", R"([1, 2])", "audio/list.json", ""},
        {"clip defined twice", "zz.json", R"({ "beep": { "length": 0.1, "wave": "sine" } })", "audio/zz.json",
         "beep"},
        {"not JSON", "broken.json", R"({ "beep": )", "audio/broken.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchContent content;
        content.Write("clips.json", kTwoClips);
        content.Write(c.file, c.text);
        ContentError error;
        std::unique_ptr<AudioSystem> audio;
        EXPECT_NO_THROW(audio = AudioSystem::Create(content.Get(), false, &error));
        // One bad file fails the whole load, even though clips.json beside it is good.
        EXPECT_EQ(audio, nullptr);
        EXPECT_EQ(error.file, c.expectFile) << error.What();
        EXPECT_EQ(error.field, c.expectField) << error.What();
        EXPECT_FALSE(error.message.empty());
    }

    // A missing audio folder is an error too, not a crash; LoadClips adds nothing on failure.
    ContentError error;
    // Built without a backend, as this part only loads and never plays.
    AudioSystem audio(nullptr);
    EXPECT_FALSE(audio.LoadClips(Content(fs::temp_directory_path() / "bf_audio_no_content_here"), error));
    EXPECT_FALSE(error.What().empty());
    EXPECT_TRUE(audio.ClipNames().empty());
}

// The real mixer over SDL's dummy driver (no sound card needed).
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        mixer = MixerAudioBackend::Open(&whyNot);
        // Skipping in SetUp also keeps the test body from running, so the tests can use mixer
        // without a null check.
        if (!mixer) GTEST_SKIP() << "the dummy audio driver did not open: " << whyNot;
        auto clip = std::make_shared<AudioClip>();
        clip->name = "tone";
        clip->samples.assign(44100 * 5, 1000);
        mixer->AddClip(clip);
    }
    // Declared before mixer on purpose. Members are built in order and destroyed in reverse, so
    // the driver is set before SetUp opens the device and restored only after the mixer has
    // closed.
    AudioDriverScope driver{"dummy"};
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerAudioBackendTest, PlaysStopsAndNeverLetsAStaleIdStopANewerSound) {
    const VoiceId first = mixer->Play("tone", true, 1.0f);
    ASSERT_NE(first, kInvalidVoice);
    EXPECT_TRUE(mixer->IsPlaying(first));
    mixer->Stop(first);
    EXPECT_FALSE(mixer->IsPlaying(first));

    const VoiceId second = mixer->Play("tone", true, 0.5f);  // the lowest free channel again
    ASSERT_NE(second, kInvalidVoice);
    // The channel is reused but the id is new, so an id must carry more than its slot number.
    EXPECT_EQ(VoiceSlot(first), VoiceSlot(second));
    EXPECT_NE(first, second);
    // The old id points at the slot where the second tone now plays. Stop has to compare the whole
    // id, or it would silence the wrong sound.
    mixer->Stop(first);
    EXPECT_TRUE(mixer->IsPlaying(second));
    EXPECT_FALSE(mixer->IsPlaying(first));

    mixer->SetMuted(true);
    // Muting silences a voice without ending it, so its id stays good.
    EXPECT_TRUE(mixer->IsPlaying(second));
    EXPECT_EQ(mixer->Play("missing", false, 1.0f), kInvalidVoice);
    mixer->StopAll();
    EXPECT_FALSE(mixer->IsPlaying(second));
}

TEST_F(MixerAudioBackendTest, SixtyFourVoicesAtOnceThenRefuses) {
    std::vector<VoiceId> voices;
    // All of them loop, so no channel becomes free by itself while the others are being started.
    for (int i = 0; i < MixerAudioBackend::kChannels; ++i) voices.push_back(mixer->Play("tone", true, 0.1f));
    for (VoiceId v : voices) EXPECT_TRUE(mixer->IsPlaying(v));
    // With every channel taken, a new sound is refused; it does not push out one that is playing.
    EXPECT_EQ(mixer->Play("tone", false, 1.0f), kInvalidVoice);
}

TEST_F(MixerAudioBackendTest, OnlyOneDeviceAtATimeAndAudioSystemUsesIt) {
    std::string whyNot;
    // The fixture's mixer already holds the device, so a second Open returns null and gives the
    // reason.
    EXPECT_EQ(MixerAudioBackend::Open(&whyNot), nullptr);
    EXPECT_FALSE(whyNot.empty());

    ScratchContent content;
    content.Write("clips.json", kTwoClips);
    ::testing::internal::CaptureStderr();
    auto busy = AudioSystem::Create(content.Get(), true);  // device taken: silent, still works
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->HasDevice());

    // Releases the device, so the next Create can open it. The dummy driver is still set, because
    // the fixture's driver member outlives this test body.
    mixer.reset();
    auto audio = AudioSystem::Create(content.Get(), true);
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->HasDevice());
    const VoiceId song = audio->Play("song", true);
    EXPECT_TRUE(audio->IsPlaying(song));
}

}  // namespace
}  // namespace bf
