/*
 * Starts whole applications without a window and checks that a profile folder belongs to one
 * running application at a time, and that an open-ended headless run stops on SIGINT with status
 * 0. Headless builds the options for each one, with its folder inside a temporary directory. An
 * application has to be destroyed before another can open the same folder, which is why the second
 * test closes its first one in an inner block.
 */
#include "engine/app/Application.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "engine/core/Core.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "tests/support/TempDir.hpp"

namespace bf {
namespace {

AppOptions Headless(const std::filesystem::path& profile) {
    AppOptions options;
    options.headless = true;
    options.profileDir = profile;
    return options;
}

TEST(ApplicationTest, ASecondGameOnTheSameProfileIsRefusedWhileOneOnAnotherProfileStarts) {
    test::TempDir dir;
    Application first(Headless(dir.Path() / "a"));
    std::string error;
    ASSERT_TRUE(first.Init(error)) << error;

    Application second(Headless(dir.Path() / "a"));
    EXPECT_FALSE(second.Init(error));
    EXPECT_NE(std::string::npos, error.find("already running on the profile")) << error;

    Application other(Headless(dir.Path() / "b"));
    EXPECT_TRUE(other.Init(error)) << error;
}

// Interrupts the process from inside a frame, as Ctrl+C would, after a few frames.
class Interrupter final : public Component {
    BF_COMPONENT(Interrupter)
public:
    void Update() override {
        // The test expects the count to be still 12 after Run returns, so the loop must not begin
        // another frame once the signal has arrived.
        if (engine().time().frameCount == 12) std::raise(SIGINT);
    }
};

TEST(ApplicationTest, HeadlessWithoutAnEndRunsUntilInterruptedThenStopsAndKeepsTheProfile) {
    test::TempDir dir;
    std::int64_t frames = 0;
    {
        Application app(Headless(dir.Path()));
        std::string error;
        ASSERT_TRUE(app.Init(error)) << error;
        app.engine().scenes().Register("Main", [](Scene& s) { s.CreateGameObject("I")->AddComponent<Interrupter>(); });
        // Read back below by a second application, so it has to reach the profile on disk.
        app.store().SetInt("marker", 7);
        EXPECT_EQ(0, app.Run());
        frames = app.engine().time().frameCount;
    }
    EXPECT_EQ(12, frames);
    Application again(Headless(dir.Path()));
    std::string error;
    ASSERT_TRUE(again.Init(error)) << error;
    EXPECT_EQ(7, again.store().GetInt("marker"));
}

}  // namespace
}  // namespace bf
