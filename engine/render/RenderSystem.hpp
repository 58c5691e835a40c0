#pragma once
// The engine service that draws a frame. In Draw(): clears with the main camera's background colour,
// draws every registered Renderable of the active scene sorted (sorting layer, sortingOrder, registration
// order), then the overlay drawers in subscription order (the UI draws its screen-space canvases there),
// then presents. Owns the Renderer.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/Renderer.hpp"

namespace bf {

class Renderable;
class Camera;

class RenderSystem : public EngineService {
public:
    RenderSystem(Engine& engine, std::unique_ptr<Renderer> renderer);
    ~RenderSystem() override;

    Renderer& renderer() { return *renderer_; }

    // An overlay drawer, called after the world with the renderer's transform reset to logical pixels.
    // Drawers run in subscription order; the Subscription removes it.
    [[nodiscard]] Subscription AddOverlay(std::function<void(Renderer&)> drawer);

    void Draw() override;
    // Everything Draw() does except presenting (screenshots, tests).
    void DrawFrame();
    // When false, Draw() does not call Present() (a headless run that only takes screenshots).
    bool presentEachFrame = true;
    // When false, Draw() draws nothing: headless runs draw only when a screenshot asks (DrawFrame).
    bool drawEachFrame = true;

    // Registration, called by Renderable::OnEnable / OnDisable.
    void Register(Renderable& renderable);
    void Unregister(Renderable& renderable);
    int RegisteredCount() const { return static_cast<int>(entries_.size()); }

    // The registered renderables of the active scene in draw order (as of the last sort), for tests.
    std::vector<Renderable*> DrawOrder();

    static RenderSystem* Of(Engine& engine) { return engine.GetService<RenderSystem>(); }

private:
    struct Entry {
        Ref<Renderable> renderable;
        Renderable* raw;
        std::uint64_t sequence;
    };
    void SortVisible();

    Engine& engine_;
    std::unique_ptr<Renderer> renderer_;
    Event<Renderer&> overlays_;
    std::vector<Entry> entries_;
    struct Visible {
        Renderable* renderable;
        int layer;
        int order;
        std::uint64_t sequence;
    };
    std::vector<Visible> visible_;  // scratch, reused each frame
    std::uint64_t nextSequence_ = 0;
};

}  // namespace bf
