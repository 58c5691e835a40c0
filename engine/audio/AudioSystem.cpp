/*
 * Turns checked recipes into playable clips as late as possible and plays them through whichever
 * backend is in place. LoadClips queues recipes in waiting_, and the next Update starts a worker
 * that renders the batch in order. Take moves a clip from waiting_ into clips_ and the backend,
 * rendering it on the calling thread if the worker has not claimed it. The worker touches only its
 * own batch; the maps and the backend stay with the calling thread. Each clip's atomic state
 * settles who renders it: 0 is unclaimed, 1 is being rendered, 2 is finished.
 */
#include "engine/audio/AudioSystem.hpp"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include <iostream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "engine/audio/MixerAudioBackend.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/audio/Synth.hpp"

namespace bf {

namespace {

constexpr const char* kAudioFolder = "audio";

}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::Create(const Content& content, bool allowDevice, ContentError* error) {
    ContentError localError;
    ContentError& err = error ? *error : localError;
    std::unique_ptr<AudioSystem> system;
    try {
        // Starting on the silent backend lets the recipes be checked before a device is opened,
        // and leaves a working system to return if none opens.
        system = std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>());
        if (!system->LoadClips(content, err)) {
            if (!error) std::cerr << "audio: " << err.What() << "\n";
            return nullptr;
        }
    } catch (const std::exception& e) {
        err = ContentError{kAudioFolder, "", std::string("cannot build the clips: ") + e.what()};
        if (!error) std::cerr << "audio: " << err.What() << "\n";
        return nullptr;
    }
    if (!allowDevice) return system;

    try {
        std::string whyNot;
        std::unique_ptr<AudioBackend> mixer = MixerAudioBackend::Open(&whyNot);
        if (!mixer) {
            std::cerr << "audio: no sound device (" << whyNot << "); playing silently\n";
            return system;
        }
        // Clips just queued by LoadClips are still in waiting_, not in clips_. They reach the
        // mixer later through Take, which adds to the backend in place at that moment.
        for (const auto& entry : system->clips_) mixer->AddClip(entry.second);
        system->backend_ = std::move(mixer);
    } catch (const std::exception& e) {
        std::cerr << "audio: the sound device failed (" << e.what() << "); playing silently\n";
        auto silent = std::make_unique<SilentAudioBackend>();
        for (const auto& entry : system->clips_) silent->AddClip(entry.second);
        system->backend_ = std::move(silent);
    }
    return system;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() { StopWorker(); }

void AudioSystem::StopWorker() {
    // The flags are set before the join so that the worker leaves at its next check instead of
    // rendering the rest of the batch while this thread waits.
    for (auto& batch : batches_) batch->stop = true;
    if (worker_.joinable()) worker_.join();
}

void AudioSystem::StartWorker() {
    // Cleared before anything can fail, so that Update does not try again every frame when no
    // thread can be created.
    workerDue_ = false;
    if (batches_.empty() || worker_.joinable()) return;
    std::shared_ptr<Pending> batch = batches_.back();
    if (batch->stop) return;
    try {
        // The thread holds its own share of the batch and never uses this object.
        worker_ = std::thread([batch] {
#ifdef __linux__
            // Only spare processor time: on a single core the game's frames come first.
            sched_param idle{};
            sched_setscheduler(0, SCHED_IDLE, &idle);
            pthread_setname_np(pthread_self(), "bf-clips");
            // A new thread may run out its first time slice before the new policy counts: give the
            // processor back now.
            sched_yield();
#endif
            for (auto& p : batch->clips) {
                if (batch->stop) return;
                int expected = 0;
                // A clip the main thread has already claimed or finished is passed over.
                if (!p->state.compare_exchange_strong(expected, 1)) continue;
                Render(*p, &batch->stop);
                p->state = (p->clip || !batch->stop) ? 2 : 0;  // stopped half-way: left to be asked for
                // Wakes a Take that sleeps on state 1, whether the clip is finished (2) or handed
                // back (0).
                p->state.notify_all();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: every clip is rendered when first asked for.
    }
}

void AudioSystem::Render(PendingClip& p, const std::atomic<bool>* cancel) {
    ContentError error;
    p.clip = Synth::Build(p.name, p.recipe, p.file, error, Synth::kSampleRate, cancel);
    // The recipe passed its check: a failure here is not expected.
    if (!p.clip && !(cancel && *cancel)) std::cerr << "audio: " << error.What() << "\n";
}

void AudioSystem::Take(const std::string& name) const {
    auto it = waiting_.find(name);
    if (it == waiting_.end()) return;
    // The entry belongs to its batch, so the reference outlives the erase. The name may not:
    // Harvest and RenderAll pass the map's own key, so it is not read after this point.
    PendingClip& p = *it->second;
    waiting_.erase(it);
    for (;;) {
        // A failed exchange writes the current state into expected. From 0 the clip is claimed and
        // rendered here, 2 ends the loop, and 1 waits for a change; if the worker then hands the
        // clip back as 0, the next turn claims it.
        int expected = 0;
        if (p.state.compare_exchange_strong(expected, 1)) {
            Render(p, nullptr);
            p.state = 2;
            break;
        }
        if (expected == 2) break;
        p.state.wait(1);  // the worker is on it (and finishes it, or hands it back when stopped)
    }
    // A failed render leaves no clip, and the name has already left waiting_, so it is not tried
    // again and Play reports it as unknown.
    if (!p.clip) return;
    auto shared = std::make_shared<const AudioClip>(std::move(*p.clip));
    p.clip.reset();
    // The batch stays in batches_, so the recipe is emptied here to give back its memory.
    p.recipe = nlohmann::json();
    backend_->AddClip(shared);
    clips_[shared->name] = std::move(shared);
}

void AudioSystem::Harvest() const {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const auto next = std::next(it);  // Take erases the entry
        // Only finished clips are taken, so this neither renders nor waits for the worker.
        if (it->second->state == 2) Take(it->first);
        it = next;
    }
}

void AudioSystem::RenderAll() {
    while (!waiting_.empty()) Take(waiting_.begin()->first);
}

bool AudioSystem::LoadClips(const Content& content, ContentError& error) {
    auto records = content.LoadFolder(kAudioFolder, &error);
    if (!records) return false;
    // The batch stays local until every recipe has passed; an early return drops it and leaves the
    // bank as it was.
    auto batch = std::make_shared<Pending>();
    std::map<std::string, std::string> definedIn;  // clip name -> file
    for (ContentRecord& record : *records) {
        const std::string file = std::string(kAudioFolder) + "/" + record.name + ".json";
        ContentReader r(error, file);
        if (!record.value.is_object()) {
            r.Fail("", "expected an object mapping clip names to recipes");
            return false;
        }
        for (auto it = record.value.begin(); it != record.value.end(); ++it) {
            const std::string& name = it.key();
            if (name.empty()) {
                r.Fail("\"\"", "a clip needs a name");
                return false;
            }
            // When the name exists, emplace keeps the first entry, so the message names the file
            // that defined the clip first.
            auto [where, fresh] = definedIn.emplace(name, file);
            if (!fresh) {
                r.Fail(name, "clip already defined in content/" + where->second);
                return false;
            }
            if (!Synth::Check(name, it.value(), file, error)) return false;
            auto p = std::make_unique<PendingClip>();
            p->name = name;
            p->file = file;
            p->recipe = std::move(it.value());  // the folder's copy is not needed again
            batch->clips.push_back(std::move(p));
        }
    }
    StopWorker();  // an earlier batch's worker: what it left is rendered when asked for
    for (auto& p : batch->clips) {
        // Keeps a name in only one of the two maps. Assigning the pointer below also replaces an
        // entry still waiting from an earlier batch, so the newest recipe wins.
        clips_.erase(p->name);
        waiting_[p->name] = p.get();
    }
    batches_.push_back(batch);
    workerDue_ = true;
    return true;
}

void AudioSystem::AddClip(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    // Drops a recipe still waiting under this name; otherwise a later Take would replace the clip
    // added here.
    waiting_.erase(shared->name);
    reportedUnknown_.erase(shared->name);
    backend_->AddClip(shared);
    clips_[shared->name] = std::move(shared);
}

VoiceId AudioSystem::Play(const std::string& clipName, bool loop, float volume) {
    // Must come before the lookup, since a clip not yet rendered is missing from clips_. It may
    // render here or wait for the worker.
    Take(clipName);
    if (clips_.count(clipName) == 0) {
        // insert reports whether the name was new, which limits the message to the first request.
        if (reportedUnknown_.insert(clipName).second) {
            std::cerr << "audio: unknown clip '" << clipName << "'; it plays nothing\n";
        }
        return kInvalidVoice;
    }
    return backend_->Play(clipName, loop, volume);
}

void AudioSystem::Stop(VoiceId voice) { backend_->Stop(voice); }
void AudioSystem::StopAll() { backend_->StopAll(); }
bool AudioSystem::IsPlaying(VoiceId voice) const { return backend_->IsPlaying(voice); }
void AudioSystem::SetVolume(VoiceId voice, float volume) { backend_->SetVolume(voice, volume); }
void AudioSystem::SetMuted(bool muted) { backend_->SetMuted(muted); }
bool AudioSystem::Muted() const { return backend_->Muted(); }
void AudioSystem::Update(float unscaledDt) {
    // The worker starts once the first frame is out: until then it would only compete with the start.
    if (workerDue_) StartWorker();
    if (!waiting_.empty()) Harvest();
    backend_->Update(unscaledDt);
}

const AudioClip* AudioSystem::FindClip(const std::string& name) const {
    Take(name);
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> AudioSystem::ClipNames() const {
    // The set merges rendered and waiting names into one sorted list without rendering anything.
    std::set<std::string> names;
    for (const auto& entry : clips_) names.insert(entry.first);
    for (const auto& entry : waiting_) names.insert(entry.first);
    return {names.begin(), names.end()};
}

// Compares the text, not the pointers, so it depends on the mixer backend's Name returning exactly
// this word.
bool AudioSystem::HasDevice() const { return std::string_view(backend_->Name()) == "mixer"; }

}  // namespace bf
