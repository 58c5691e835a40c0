/*
 * Keeps a text file in step with the controls a click can reach in the active scene. Open and
 * EndFrame hand the scene and the current letterbox to Describe, which gathers the live objects,
 * tests the controls among them with a raycast and builds the text; Write then puts it on disk.
 * written_ holds the last text that reached the file, and EndFrame compares against it, so an
 * unchanged screen costs no write.
 */
#include "engine/app/ControlMap.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"

namespace bf {

namespace {

constexpr int kEveryFrames = 6;  // ten looks a second at 60 frames a second

// Lists an object before its children; an inactive or dying one cuts off its whole subtree.
void Collect(GameObject& go, std::vector<GameObject*>& out) {
    if (!go.activeInHierarchy() || go.IsDestroyPending()) return;
    out.push_back(&go);
    for (Transform* child : go.transform().children()) Collect(child->gameObject(), out);
}

// A raycast may hit a label inside a control, so the nearest Selectable at or above the hit object
// stands for it.
Selectable* SelectableAt(GameObject* go) {
    for (; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
        if (auto* s = go->GetComponent<Selectable>()) return s;
    }
    return nullptr;
}

}  // namespace

ControlMap::ControlMap(Engine& engine, std::filesystem::path file, std::function<Letterboxing()> letterbox)
    : engine_(engine), file_(std::move(file)), letterbox_(std::move(letterbox)) {}

std::string ControlMap::Describe(const Scene& scene, const Letterboxing& box) {
    std::string text = "scene " + scene.name() + "\n";
    std::vector<GameObject*> objects;
    for (Canvas* canvas : UiSystem::CanvasesInDrawOrder(scene)) {
        if (canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) Collect(canvas->gameObject(), objects);
    }
    const RectF view{0.0f, 0.0f, Canvas::Width, Canvas::Height};
    for (GameObject* go : objects) {
        auto* control = go->GetComponent<Selectable>();
        if (!control || !control->IsInteractable()) continue;
        const RectF r = RectTransform::LayoutOf(*go).ScreenRect();
        const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        if (!view.Contains(centre)) continue;
        const UiHit top = UiSystem::Raycast(scene, centre);
        // A button under its own label passes, because the label leads back to the button; one
        // under a separate panel is dropped.
        if (!top || SelectableAt(top.object) != control) continue;
        // Both corners go through the letterbox, so the size is scaled along with the position.
        const Vec2 a = LogicalToWindow(box, {r.x, r.y});
        const Vec2 b = LogicalToWindow(box, {r.x + r.w, r.y + r.h});
        // Four 32-bit numbers of at most 11 characters, four spaces and the terminator need 49
        // bytes.
        char place[64];
        std::snprintf(place, sizeof place, "%d %d %d %d ", static_cast<int>(std::lround(a.x)),
                      static_cast<int>(std::lround(a.y)), static_cast<int>(std::lround(b.x - a.x)),
                      static_cast<int>(std::lround(b.y - a.y)));
        text += place + UiSystem::PathOf(*go) + "\n";
    }
    return text;
}

bool ControlMap::Open(std::string& error) { return Write(Describe(engine_.ActiveScene(), letterbox_()), error); }

void ControlMap::EndFrame() {
    // frame_ is raised before the test, so the first look comes at the sixth call.
    if (++frame_ % kEveryFrames != 0) return;
    const std::string text = Describe(engine_.ActiveScene(), letterbox_());
    if (text == written_) return;
    std::string error;
    if (Write(text, error)) {
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        std::fprintf(stderr, "bannerfall: %s\n", error.c_str());
    }
}

bool ControlMap::Write(const std::string& text, std::string& error) {
    // Written beside and renamed over, so a reader never sees half a map; a half-written one is removed.
    const std::filesystem::path beside = file_.string() + ".new";
    std::error_code ec;
    std::FILE* f = std::fopen(beside.c_str(), "wb");
    if (!f) {
        error = "cannot write the control map " + file_.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool whole = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that the file is closed even after a short write. It also flushes, so
    // a full disk may show up only here.
    if (std::fclose(f) != 0 || !whole) {
        error = "cannot write the control map " + file_.string() + " whole";
        std::filesystem::remove(beside, ec);
        return false;
    }
    std::filesystem::rename(beside, file_, ec);
    if (ec) {
        // The message is built before the clean-up, because remove overwrites ec.
        error = "cannot put the control map at " + file_.string() + ": " + ec.message();
        std::filesystem::remove(beside, ec);
        return false;
    }
    written_ = text;
    return true;
}

}  // namespace bf
