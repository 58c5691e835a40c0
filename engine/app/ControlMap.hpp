#pragma once
// A developer's map of the controls a pointer can press right now, kept in a text file while the game runs,
// so that a tool driving a real window (scripts/window-check) clicks where the game put each control rather
// than where it was once measured. Whenever the map changes (looked at every few frames) the file is
// rewritten whole (written beside and renamed over, so a reader never sees half of it):
//
//   scene NAME
//   X Y W H PATH          one line per control, in window pixels (top-left origin), the path of names last
//
// A control is listed when it is active, interactable, its centre on the canvas, and the topmost thing under
// that centre (a click there reaches it), as the scripted click of the Input service requires.
//
// The file is written at start (Open), so a path that cannot be written stops the start with a clear message;
// a write that fails later is said once on stderr and tried again at the next change. The service exists only
// when the developer asks for the map: a normal run pays nothing for it.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Core.hpp"
#include "engine/render/Letterbox.hpp"

namespace bf {

class ControlMap : public EngineService {
public:
    // `letterbox` tells where the canvas lies in the window now.
    ControlMap(Engine& engine, std::filesystem::path file, std::function<Letterboxing()> letterbox);

    // Writes the map of the screen as it is now; false, with the reason in `error`, when the file cannot be
    // written.
    bool Open(std::string& error);

    void EndFrame() override;

    // The map's text for the active scene, through a letterbox.
    static std::string Describe(const Scene& scene, const Letterboxing& box);

private:
    bool Write(const std::string& text, std::string& error);

    Engine& engine_;
    std::filesystem::path file_;
    std::function<Letterboxing()> letterbox_;
    std::string written_;
    int frame_ = 0;
    bool failing_ = false;  // the last write failed and was said
};

}  // namespace bf
