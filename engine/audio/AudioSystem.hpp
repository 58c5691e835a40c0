#pragma once
// The engine's audio service: the clip bank (every clip synthesized from content/audio) and the backend
// that plays them. Start-up only checks the recipes; once the first frame is out, a low-priority worker
// thread renders the clips in the background, and a clip asked for before the worker reached it is rendered
// there and then (a short sound takes well under a frame), so the first play is never late and the first
// frame never waits. Sounds are asked for by clip name ("archer_fire", "ui_click");
// an unknown name is reported once on stderr and plays nothing. Owned by the engine context; the frame
// loop calls Update once a frame. Nothing here throws.
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/content/Content.hpp"

namespace bf {

class AudioSystem {
public:
    // Builds every clip under content/audio, then opens the sound device when allowDevice is true and a
    // device opens; otherwise (no device, headless, CI, device busy) it plays through the silent backend.
    // Returns nullptr only when the recipes cannot be loaded (no audio folder, a malformed recipe): *error
    // names the file and field (without an error pointer the message goes to stderr).
    static std::unique_ptr<AudioSystem> Create(const Content& content, bool allowDevice, ContentError* error = nullptr);

    // An audio system over the given backend with an empty clip bank (takes ownership; a null backend
    // is replaced by the silent one).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    // Stops the worker after the clip it is rendering.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Checks every recipe under content/audio (files map clip names to recipes) and adds the clips, to be
    // rendered in the background or when first asked for. A clip name may be defined once across the
    // folder. On failure nothing is added and error is filled.
    bool LoadClips(const Content& content, ContentError& error);
    // Adds (or replaces) one clip in the bank and the backend.
    void AddClip(AudioClip clip);

    // Plays a clip non-positionally at volume 0..1; kInvalidVoice when the clip is unknown, empty or no
    // voice is free. See AudioBackend for the voice rules.
    VoiceId Play(const std::string& clipName, bool loop = false, float volume = 1.0f);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void SetMuted(bool muted);
    bool Muted() const;

    // Once a frame, with real (unscaled) seconds.
    void Update(float unscaledDt);

    // The clip of that name (rendered now if it was not yet), or nullptr. The pointer stays valid until the
    // clip is replaced.
    const AudioClip* FindClip(const std::string& name) const;
    // Waits for every clip to be rendered (tools and benchmarks).
    void RenderAll();
    std::vector<std::string> ClipNames() const;  // in name order

    AudioBackend& Backend() { return *backend_; }
    const AudioBackend& Backend() const { return *backend_; }
    // True when sound goes to a real device (the mixer backend).
    bool HasDevice() const;

private:
    // A recipe waiting to be rendered: claimed (state 0 -> 1) by the worker or by the main thread, whichever
    // comes first, and published with state 2.
    struct PendingClip {
        std::string name;
        std::string file;
        nlohmann::json recipe;
        std::atomic<int> state{0};
        std::optional<AudioClip> clip;
    };
    struct Pending {
        std::vector<std::unique_ptr<PendingClip>> clips;
        std::atomic<bool> stop{false};
    };
    static void Render(PendingClip& p, const std::atomic<bool>* cancel);
    // Moves a pending clip into the bank, rendering it here when nobody has started on it.
    void Take(const std::string& name) const;
    // Moves the clips the worker finished into the bank.
    void Harvest() const;
    void StopWorker();
    // Starts the worker on the newest batch (Update does, at the end of the first frame after LoadClips).
    void StartWorker();

    std::unique_ptr<AudioBackend> backend_;
    mutable std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::set<std::string> reportedUnknown_;
    std::vector<std::shared_ptr<Pending>> batches_;        // one per LoadClips, kept while clips wait
    mutable std::map<std::string, PendingClip*> waiting_;  // names not yet in clips_
    std::thread worker_;
    bool workerDue_ = false;  // a batch waits for its worker
};

}  // namespace bf
