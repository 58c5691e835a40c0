#pragma once
// The engine service that draws the UI and answers "what is under the pointer?".
//
// Add it after the RenderSystem:  engine.AddService(std::make_unique<UiSystem>(engine));
// It registers one overlay drawer with the RenderSystem (as soon as one exists) that draws every canvas
// of the active scene: world canvases first, then the overlay canvases, each group by sortOrder (ties in
// hierarchy order). Inside a canvas: hierarchy order, a parent before its children, later siblings on top.
// Inactive objects, disabled canvases and disabled graphics are neither drawn nor hit.
//
// The static functions work without the service (the Input service uses them).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/Renderer.hpp"

namespace bf {

class Canvas;
class Graphic;

// One raycast-target graphic under a point.
struct UiHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

class UiSystem : public EngineService {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    void ProcessInput() override { Connect(); }
    void Update() override { Connect(); }

    // The root canvases of a scene in draw order (back to front).
    static std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);
    // Draws every canvas of the scene, in logical pixels (the renderer's transform is set to identity).
    static void DrawCanvases(const Scene& scene, Renderer& renderer);
    // Every raycast-target graphic under a screen point, topmost first.
    static std::vector<UiHit> RaycastAll(const Scene& scene, Vec2 screen);
    // The topmost one (empty when the point is over no UI).
    static UiHit Raycast(const Scene& scene, Vec2 screen);

    // A component of the object at a path of names ("InGameCanvas/TroopBar/Button0"); null when the object
    // or the component is missing.
    template <class T>
    static T* Find(const Scene& scene, std::string_view path) {
        GameObject* go = scene.Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The path of names from the root ("InGameCanvas/TroopBar/Button0"), for messages.
    static std::string PathOf(const GameObject& object);

private:
    void Connect();
    Engine& engine_;
    Subscription overlay_;
};

}  // namespace bf
