#pragma once
// The list of scenes the game can open (by name or build index, the registration order) and the active one.
// A load requested during a frame happens at the end of that frame: the old scene's objects are destroyed
// (persistent roots move over), then the builder creates the new scene's objects, so every Awake/OnEnable of
// the new scene runs before any of its Starts.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Scene.hpp"

namespace bf {

class Engine;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Adds a scene to the build list; its build index is the registration order (0, 1, ...).
    int Register(std::string name, SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(entries_.size()); }
    int BuildIndexOf(const std::string& name) const;  // -1 if unknown
    const std::string& NameOf(int buildIndex) const;

    // Requests a load at the end of the frame. Unknown names/indices are reported and ignored.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    bool HasPendingLoad() const { return pending_.has_value(); }

    Scene& ActiveScene() { return *active_; }
    const Scene& ActiveScene() const { return *active_; }

    Event<Scene&> sceneLoaded;  // after the new scene's objects were built

    // Called by the Engine at the end of a frame.
    void ApplyPendingLoad();
    // Loads immediately (outside a frame, e.g. at program start).
    void LoadNow(int buildIndex);
    void DestroyAll();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::optional<int> pending_;
};

}  // namespace bf
