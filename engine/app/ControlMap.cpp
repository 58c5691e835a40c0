/*
 * Turns the active scene's UI into lines of text and keeps a file on disk in step with them. Open
 * writes once at the start; EndFrame then rebuilds the text on every sixth call and hands it to
 * Write only when it differs from the last text written. Describe uses no member, so it needs just
 * a scene and a letterbox. Write alone touches the file, and it updates written_ only once the new
 * file is in place.
 */
#include "engine/app/ControlMap.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// Parents come before their children, and an inactive or dying object is skipped with its whole
// subtree.
void Collect(GameObject& go, std::vector<GameObject*>& out) {
    if (!go.activeInHierarchy() || go.IsDestroyPending()) return;
    out.push_back(&go);
    for (Transform* child : go.transform().children()) Collect(child->gameObject(), out);
}

// Climbs to the nearest Selectable, so a hit on a button's label counts as a hit on the button.
Selectable* SelectableAt(GameObject* go) {
    for (; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
        if (auto* s = go->GetComponent<Selectable>()) return s;
    }
    return nullptr;
}

// A name as one piece of its line: a line break or another control character in it would end the line.
std::string OneLine(std::string name) {
    for (char& c : name) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // names would turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return name;
}

}  // namespace

ControlMap::ControlMap(Engine& engine, std::filesystem::path file, std::function<Letterboxing()> letterbox)
    : engine_(engine), file_(std::move(file)), letterbox_(std::move(letterbox)) {}

std::string ControlMap::Describe(const Scene& scene, const Letterboxing& box) {
    std::string text = "scene " + OneLine(scene.name()) + "\n";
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
        if (!top || SelectableAt(top.object) != control) continue;
        const Vec2 a = LogicalToWindow(box, {r.x, r.y});
        const Vec2 b = LogicalToWindow(box, {r.x + r.w, r.y + r.h});
        char place[64];
        // The size is rounded from the unrounded corners: a.x 10.4 and b.x 20.6 give x 10 and
        // width 10, not 11.
        std::snprintf(place, sizeof place, "%d %d %d %d ", static_cast<int>(std::lround(a.x)),
                      static_cast<int>(std::lround(a.y)), static_cast<int>(std::lround(b.x - a.x)),
                      static_cast<int>(std::lround(b.y - a.y)));
        text += place + OneLine(UiSystem::PathOf(*go)) + "\n";
    }
    return text;
}

bool ControlMap::Open(std::string& error) { return Write(Describe(engine_.ActiveScene(), letterbox_()), error); }

void ControlMap::EndFrame() {
    if (++frame_ % kEveryFrames != 0) return;
    const std::string text = Describe(engine_.ActiveScene(), letterbox_());
    if (text == written_) return;
    std::string error;
    // A failed write leaves written_ as it was, so the next look tries again while the text still
    // differs from it; failing_ holds back the message until a write succeeds.
    if (Write(text, error)) {
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        std::fprintf(stderr, "bannerfall: %s\n", error.c_str());
    }
}

bool ControlMap::Write(const std::string& text, std::string& error) {
    // Only a plain file of its own, or a new path, is replaced: a device, a pipe, a folder or a link named by
    // mistake is left alone.
    struct stat st {};
    // lstat reports on a link itself, where stat would follow it to its target.
    if (lstat(file_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = "the control map path " + file_.string() + " is not a plain file; it is left as it is";
            return false;
        }
    } else if (errno != ENOENT) {
        error = "cannot write the control map " + file_.string() + ": " + std::strerror(errno);
        return false;
    }
    // Written beside under a name of its own (never an existing file's) and renamed over, so a reader never
    // sees half a map; a half-written one is removed.
    std::string beside = file_.string() + ".XXXXXX";
    const int fd = mkstemp(beside.data());
    if (fd < 0) {
        error = "cannot write the control map " + file_.string() + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp creates the file for its owner alone; this lets other users read the map.
    fchmod(fd, 0644);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop continues from done; after an error the
    // size check below sees the shortfall.
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    std::error_code ec;
    if (close(fd) != 0 || done != text.size()) {
        error = "cannot write the control map " + file_.string() + " whole";
        std::filesystem::remove(beside, ec);
        return false;
    }
    std::filesystem::rename(beside, file_, ec);
    if (ec) {
        error = "cannot put the control map at " + file_.string() + ": " + ec.message();
        std::filesystem::remove(beside, ec);
        return false;
    }
    written_ = text;
    return true;
}

}  // namespace bf
