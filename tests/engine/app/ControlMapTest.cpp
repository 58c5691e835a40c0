// The developer's map of reachable controls: which controls it lists, and where in the window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/ControlMap.hpp"
#include "tests/engine/ui/UiTestScene.hpp"
#include "tests/support/TempDir.hpp"

namespace bf::test {

class ControlMapTest : public UiScene {
protected:
    ControlMapTest() { canvas = MakeCanvas("Canvas"); }
    std::string Head() { return "scene " + scene().name() + "\n"; }
    GameObject* canvas = nullptr;
};

// Listed: a control a click at its centre reaches. Not listed: one under another picture, one switched off,
// one hidden, one beside the canvas.
TEST_F(ControlMapTest, ListsOnlyTheControlsAClickReachesInWindowPixels) {
    MakeButton("Play", canvas, {960.0f, 540.0f, 300.0f, 120.0f}, nullptr);
    MakeButton("Covered", canvas, {100.0f, 100.0f, 200.0f, 100.0f}, nullptr);
    Box("Cover", canvas, {50.0f, 50.0f, 400.0f, 300.0f});
    MakeButton("Locked", canvas, {100.0f, 700.0f, 200.0f, 100.0f}, nullptr)->interactable = false;
    MakeButton("Hidden", canvas, {500.0f, 700.0f, 200.0f, 100.0f}, nullptr)->gameObject().SetActive(false);
    MakeButton("Beside", canvas, {2000.0f, 100.0f, 200.0f, 100.0f}, nullptr);
    GameObject* panel = Box("panel", canvas, {0.0f, 900.0f, 1920.0f, 180.0f}, false);
    MakeButton("Close_2", panel, {1800.0f, 20.0f, 100.0f, 100.0f}, nullptr);

    // A 1280x800 window: the canvas at two thirds, under a bar of 40 pixels.
    const std::string map = ControlMap::Describe(scene(), Letterbox(1280, 800, 1920, 1080));
    EXPECT_EQ(map, Head() +
                       "640 400 200 80 Canvas/Play\n"
                       "1200 653 67 67 Canvas/panel/Close_2\n");
}

// The running service writes the map whole and rewrites it when the screen changes.
TEST_F(ControlMapTest, TheFileFollowsTheScreen) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "controls.txt";
    engine.AddService(std::make_unique<ControlMap>(engine, file, [] { return Letterbox(1920, 1080, 1920, 1080); }));
    Button* play = MakeButton("Play", canvas, {0.0f, 0.0f, 100.0f, 100.0f}, nullptr);
    auto read = [&] {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(read(), Head() + "0 0 100 100 Canvas/Play\n");
    play->interactable = false;
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(read(), Head());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

// A path the map cannot be kept at, or that names something other than a plain file of its own (a device,
// a pipe, a link), is refused at start with a message naming it and left as it was, with nothing left
// beside it; a new path or an earlier map holds the map of the screen from the start.
TEST_F(ControlMapTest, OpenRefusesAPathThatCannotBeWrittenOrIsNotAPlainFileAndSaysWhich) {
    TempDir dir;
    MakeButton("Play", canvas, {0.0f, 0.0f, 100.0f, 100.0f}, nullptr);
    std::filesystem::create_directory(dir.Path() / "folder");
    ASSERT_EQ(mkfifo((dir.Path() / "pipe").c_str(), 0600), 0);
    std::ofstream(dir.Path() / "target.txt") << "kept\n";
    std::filesystem::create_symlink(dir.Path() / "target.txt", dir.Path() / "link");
    std::ofstream(dir.Path() / "earlier.txt") << "an earlier map\n";
    const struct {
        std::filesystem::path file;
        bool opens;
    } cases[] = {{dir.Path() / "missing" / "controls.txt", false},
                 {dir.Path() / "folder", false},
                 {dir.Path() / "pipe", false},
                 {dir.Path() / "link", false},
                 {dir.Path() / "controls.txt", true},
                 {dir.Path() / "earlier.txt", true}};
    auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto type = std::filesystem::symlink_status(c.file).type();
        auto before = listing();
        ControlMap map(engine, c.file, [] { return Letterbox(1920, 1080, 1920, 1080); });
        std::string error;
        EXPECT_EQ(map.Open(error), c.opens);
        if (c.opens) {
            std::ifstream in(c.file);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), Head() + "0 0 100 100 Canvas/Play\n");
            if (type == std::filesystem::file_type::not_found) before.push_back(c.file.filename());
            std::sort(before.begin(), before.end());
        } else {
            EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
            EXPECT_EQ(std::filesystem::symlink_status(c.file).type(), type) << "left as it was";
        }
        EXPECT_EQ(listing(), before) << "nothing left beside it";
    }
    std::ifstream target(dir.Path() / "target.txt");
    std::stringstream kept;
    kept << target.rdbuf();
    EXPECT_EQ(kept.str(), "kept\n");
}

}  // namespace bf::test
