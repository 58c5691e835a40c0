/*
 * Drives the silent backend by hand: a test registers generated clips, starts voices with Play,
 * moves time on with Update and then asks whether each voice is still playing. No real clock is
 * involved, so every expected end follows from a clip's length and the seconds passed in. The
 * fixture registers a short, a long and an empty clip before each test, and a derived fixture
 * repeats this with one voice so that reuse and exhaustion are easy to force.
 */
#include "engine/audio/SilentAudioBackend.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace bf {
namespace {

// A clip of the given length in seconds at a rate that makes the arithmetic exact.
std::shared_ptr<const AudioClip> ClipOf(const std::string& name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    // At 1000 samples per second, 0.5 s becomes 500 samples and 0.0 s an empty clip; the constant
    // 100 only has to be something to play.
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 100);
    return clip;
}

class SilentAudioBackendTest : public ::testing::Test {
protected:
    // The voice count is a parameter so that a derived fixture can shrink the pool; the default
    // keeps this class constructible without arguments, as TEST_F needs.
    explicit SilentAudioBackendTest(int voices = SilentAudioBackend::kDefaultVoices) : backend(voices) {
        backend.AddClip(ClipOf("half", 0.5));
        backend.AddClip(ClipOf("long", 10.0));
        backend.AddClip(ClipOf("empty", 0.0));
    }
    SilentAudioBackend backend;
};

TEST_F(SilentAudioBackendTest, OneShotPlaysUntilItsLengthHasPassed) {
    const VoiceId v = backend.Play("half", false, 1.0f);
    ASSERT_NE(v, kInvalidVoice);
    EXPECT_TRUE(backend.IsPlaying(v));
    backend.Update(0.3f);
    EXPECT_TRUE(backend.IsPlaying(v));
    // The total is now 0.49 s, just under the clip's 0.5 s; the next step brings it to 0.51 s.
    // Staying off the exact boundary keeps float rounding out of the result.
    backend.Update(0.19f);
    EXPECT_TRUE(backend.IsPlaying(v));
    backend.Update(0.02f);
    EXPECT_FALSE(backend.IsPlaying(v));
}

TEST_F(SilentAudioBackendTest, LoopingVoicePlaysUntilStopped) {
    const VoiceId loop = backend.Play("half", true, 1.0f);
    const VoiceId other = backend.Play("long", true, 1.0f);
    // This adds up to 7 s, fourteen times the length of "half", so only looping can keep that
    // voice alive.
    for (int i = 0; i < 100; ++i) backend.Update(0.07f);
    EXPECT_TRUE(backend.IsPlaying(loop));
    backend.Stop(loop);
    EXPECT_FALSE(backend.IsPlaying(loop));
    EXPECT_TRUE(backend.IsPlaying(other));
    backend.StopAll();
    EXPECT_FALSE(backend.IsPlaying(other));
}

TEST_F(SilentAudioBackendTest, UnknownOrEmptyClipPlaysNothing) {
    EXPECT_EQ(backend.Play("nope", false, 1.0f), kInvalidVoice);
    // Asking for a loop makes no difference: a clip without samples is registered, as HasClip
    // shows below, yet gets no voice.
    EXPECT_EQ(backend.Play("empty", true, 1.0f), kInvalidVoice);
    EXPECT_FALSE(backend.IsPlaying(kInvalidVoice));
    backend.Stop(kInvalidVoice);  // harmless
    EXPECT_TRUE(backend.HasClip("empty"));
    EXPECT_FALSE(backend.HasClip("nope"));
}

TEST_F(SilentAudioBackendTest, MuteSilencesWithoutStoppingOrForgettingVolumes) {
    const VoiceId v = backend.Play("long", false, 0.4f);
    backend.SetMuted(true);
    EXPECT_TRUE(backend.Muted());
    EXPECT_TRUE(backend.IsPlaying(v));
    // Set while muted, this volume has to be the one reported after unmuting, not the earlier 0.4.
    backend.SetVolume(v, 0.7f);
    backend.SetMuted(false);
    EXPECT_FLOAT_EQ(backend.VolumeOf(v), 0.7f);
    backend.SetVolume(v, 3.0f);
    EXPECT_FLOAT_EQ(backend.VolumeOf(v), 1.0f);
    // NaN compares false with everything, so an ordinary range check can let it through; the
    // expected result is silence.
    backend.SetVolume(v, std::nanf(""));
    EXPECT_FLOAT_EQ(backend.VolumeOf(v), 0.0f);
}

TEST_F(SilentAudioBackendTest, ReplacingAClipStopsTheVoicesOfTheOldOne) {
    const VoiceId v = backend.Play("long", false, 1.0f);
    backend.AddClip(ClipOf("long", 2.0));
    EXPECT_FALSE(backend.IsPlaying(v));
    const VoiceId w = backend.Play("long", false, 1.0f);
    // Just past the new 2 s length but far from the old 10 s, so the voice ends only if Play
    // picked up the replacement.
    backend.Update(2.01f);
    EXPECT_FALSE(backend.IsPlaying(w));
}

class OneVoiceBackendTest : public SilentAudioBackendTest {
protected:
    OneVoiceBackendTest() : SilentAudioBackendTest(1) {}
};

TEST_F(OneVoiceBackendTest, StaleIdNeverTouchesTheSoundThatReusedItsVoice) {
    const VoiceId first = backend.Play("long", false, 1.0f);
    backend.Stop(first);
    const VoiceId second = backend.Play("long", false, 0.5f);
    ASSERT_NE(second, kInvalidVoice);
    EXPECT_NE(first, second);
    // With a single voice both sounds must share a slot, so the ids can differ only in something
    // besides the slot.
    EXPECT_EQ(VoiceSlot(first), VoiceSlot(second));
    EXPECT_FALSE(backend.IsPlaying(first));

    backend.Stop(first);
    backend.SetVolume(first, 0.0f);
    EXPECT_TRUE(backend.IsPlaying(second));
    EXPECT_FLOAT_EQ(backend.VolumeOf(second), 0.5f);
}

TEST_F(OneVoiceBackendTest, AllVoicesBusyRefusesUntilOneEnds) {
    const VoiceId busy = backend.Play("half", false, 1.0f);
    EXPECT_EQ(backend.Play("long", false, 1.0f), kInvalidVoice);
    // Exactly the clip's length, and 0.5 has no rounding error in binary: a voice ends on reaching
    // its length, not only after passing it, and so frees its slot.
    backend.Update(0.5f);
    EXPECT_FALSE(backend.IsPlaying(busy));
    EXPECT_NE(backend.Play("long", false, 1.0f), kInvalidVoice);
}

}  // namespace
}  // namespace bf
