/*
 * Keeps the build list and swaps the active scene in two stages. LoadScene only checks the request
 * and stores an index; ApplyPendingLoad later hands that index to LoadNow, which tears down,
 * adopts the kept objects and builds. From construction on there is an active scene, so
 * ActiveScene() and LoadNow dereference active_ without a check.
 */
#include "engine/core/SceneManager.hpp"

#include <cstdio>

#include "engine/core/Engine.hpp"

namespace bf {

// The placeholder has build index -1, the value BuildIndexOf also gives for an unknown name.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>(engine, "Empty", -1)) {}

SceneManager::~SceneManager() { DestroyAll(); }

void SceneManager::DestroyAll() {
    if (active_) active_->TearDown(false);
}

int SceneManager::Register(std::string name, SceneBuilder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(entries_.size()) - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= SceneCount()) return none;
    return entries_[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneManager::LoadScene(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        std::fprintf(stderr, "scene '%s' is not in the build list\n", name.c_str());
        return false;
    }
    // A later valid request in the same frame replaces this one; a rejected request leaves it
    // standing.
    pending_ = index;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        std::fprintf(stderr, "scene index %d is not in the build list\n", buildIndex);
        return false;
    }
    pending_ = buildIndex;
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    const int index = *pending_;
    // Cleared before loading, so a LoadScene call made by the builder or a sceneLoaded listener
    // survives for the next ApplyPendingLoad.
    pending_.reset();
    LoadNow(index);
}

void SceneManager::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return;
    auto kept = active_->TearDown(true);
    active_ = std::make_unique<Scene>(engine_, entries_[static_cast<std::size_t>(buildIndex)].name, buildIndex);
    active_->Adopt(std::move(kept));
    // Build the whole scene before any Start runs: Starts wait for the next frame's start point.
    if (entries_[static_cast<std::size_t>(buildIndex)].builder) {
        entries_[static_cast<std::size_t>(buildIndex)].builder(*active_);
    }
    sceneLoaded.Raise(*active_);
}

}  // namespace bf
