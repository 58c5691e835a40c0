/*
 * Runs short script texts through ScriptRunner on a headless Application and checks the status,
 * the messages and what the script did to the scene. SetUp builds the application and its scene
 * anew for each test, RunScript loads and runs one text on it, and TearDown destroys it. A text
 * that does not load gives -1, a failing step 1 and a complete run 0. Scripts run within one test
 * share the application, so a count changed by one would be seen by the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace bf;

namespace {

// A headless application over a fresh profile with one small scene: a counter label, a button that counts,
// a disabled button, a hidden panel and an object far outside the camera's view.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::filesystem::temp_directory_path() /
                  ("bf-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder of the same name left by an earlier run would bring its old files into this
        // test, so it goes before the application starts.
        std::filesystem::remove_all(profile);
        AppOptions options;
        options.headless = true;
        options.profileDir = profile;
        app = std::make_unique<Application>(options);
        std::string error;
        // A failed assertion here ends SetUp and the test body is skipped, but TearDown still
        // runs.
        ASSERT_TRUE(app->Init(error)) << error;
        app->engine().scenes().Register("Counter", [](Scene& s) {
            s.CreateGameObject("Main Camera")->AddComponent<Camera>();
            GameObject* canvas = s.CreateGameObject("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* label = s.CreateGameObject("Count", &canvas->transform());
            RectTransform::Of(*label).SetPoint({0.5f, 0.5f}, {0, 200}, {400, 80});
            Text* text = label->AddComponent<Text>();
            text->text = "0";
            auto makeButton = [&](const char* name, Vec2 pos) {
                GameObject* b = s.CreateGameObject(name, &canvas->transform());
                RectTransform::Of(*b).SetPoint({0.5f, 0.5f}, pos, {200, 80});
                b->AddComponent<Image>();
                return b->AddComponent<Button>();
            };
            // The click handler outlives this builder function, so it holds a Ref and looks the
            // label up at each click instead of keeping a bare pointer.
            Ref<Text> ref(text);
            makeButton("Add", {0, 0})->onClick.AddListener([ref] {
                // std::stoi throws on text that is not a number, which is why the label starts as
                // "0"; two clicks take it to "1" and then "2".
                if (Text* t = ref.Get()) t->text = std::to_string(std::stoi(t->text) + 1);
            });
            makeButton("Disabled", {300, 0})->interactable = false;
            GameObject* panel = s.CreateGameObject("Panel", &canvas->transform());
            panel->SetActive(false);
            s.CreateGameObject("FarAway")->transform().localPosition = {1000.0f, 0.0f};
        });
        app->engine().scenes().LoadNow(0);
    }
    void TearDown() override {
        // The application is destroyed first, so that it no longer uses the profile folder when
        // that is deleted.
        app.reset();
        std::filesystem::remove_all(profile);
    }

    // Loads and runs a script text; returns the run status (or -1 when it did not load).
    int RunScript(const std::string& text, std::string* loadError = nullptr) {
        ScriptRunner runner(*app);
        std::string error;
        // The name given here is the one messages carry, as in "t.script:2" for the second line.
        if (!runner.LoadText(text, error, "t.script")) {
            if (loadError) *loadError = error;
            return -1;
        }
        return runner.Run();
    }

    std::filesystem::path profile;
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(ScriptRunnerTest, ClicksWaitsAndExpectsPass) {
    const std::string script =
        "# a comment, then a blank line\n\n"
        "expect scene Counter\n"
        "expect text Canvas/Count \"0\"\n"
        "click Canvas/Add\n"
        "click Canvas/Add\n"
        "expect text Canvas/Count \"2\"\n"
        "wait 0.5\n"
        "expect active Canvas/Add\n"
        "expect inactive Canvas/Panel\n"
        "clock set 2026-12-31T23:59:50\n"
        "clock advance 20\n";
    // Frames are counted from here, as setting up may already have run some.
    const std::int64_t before = app->engine().time().frameCount;
    EXPECT_EQ(RunScript(script), 0);
    EXPECT_GE(app->engine().time().frameCount - before, 30);  // half a second of 1/60 s frames, plus the clicks
    // 23:59:50 plus 20 s is ten seconds past midnight, which carries through day, month and year
    // at once.
    EXPECT_EQ(app->engine().clock().Now(), (LocalDateTime{2027, 1, 1, 0, 0, 10}));
}

TEST_F(ScriptRunnerTest, FailuresStopTheRunWithStatusOneAndNameTheLine) {
    struct Case {
        std::string script;
        std::string mentions;  // what the message must say
    };
    // Each script must fail before it changes anything, because all of them run on the same
    // application. The expected words tell the failures apart: a wrong scene is reported with the
    // name of the actual one, and a disabled button differs from a missing object.
    const Case cases[] = {
        {"wait 0\nexpect text Canvas/Count \"5\"\nclick Canvas/Add\n", "t.script:2"},
        {"expect scene Menu\n", "Counter"},
        {"click Canvas/Missing\n", "no object"},
        {"click Canvas/Disabled\n", "interactable"},
        {"click Canvas/Panel\n", "t.script:1"},
        {"expect active Canvas/Panel\n", "inactive"},
        {"tap Canvas/Missing\n", "no object"},
        {"tap FarAway\n", "off the screen"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        // The message goes to stderr during the run, so the capture spans just this call and is
        // closed before the next case opens its own.
        const int status = RunScript(c.script);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.script;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.script << " printed: " << err;
    }
    // The first case stopped before its click: the count is unchanged.
    EXPECT_EQ(app->engine().ActiveScene().Find("Canvas/Count")->GetComponent<Text>()->text, "0");
}

TEST_F(ScriptRunnerTest, SyntaxErrorsFailBeforeAnythingRuns) {
    // Several values sit at integer limits: 2147483648 is one more than a signed 32-bit integer
    // holds, and 4294967297 is 2^32 + 1, which would become a harmless-looking 1 if cut to 32
    // bits.
    const char* bad[] = {"wait soon\n",           "frames -3\n",   "dance\n",
                         "expect nothing here\n", "echo \"open\n", "clock set tomorrow\n",
                         "drag 1 2 3\n",          "tap 1 2 3\n",   "tap 1 x\n",
                         // Counts past what a run can take, which once ran no frame at all and passed.
                         "frames 2147483648\n", "frames 9223372036854775807\n", "wait 1e308\n",
                         "wait 604801\n", "drag 1 2 3 4 4294967297\n", "clock advance 1e300\n", "tap 1e300 0\n"};
    for (const char* script : bad) {
        std::string error;
        const std::string withClick = std::string("click Canvas/Add\n") + script;
        EXPECT_EQ(RunScript(withClick, &error), -1) << script;
        EXPECT_NE(error.find("t.script:2"), std::string::npos) << error;
    }
    EXPECT_EQ(app->engine().ActiveScene().Find("Canvas/Count")->GetComponent<Text>()->text, "0");
}

TEST_F(ScriptRunnerTest, ScreenshotWritesAPngAndAShotThatDoesNotReachTheFileFails) {
    // The picture lies in the profile folder, so TearDown removes it too.
    const auto file = profile / "shot.png";
    EXPECT_EQ(RunScript("frames 2\nscreenshot " + file.string() + "\n"), 0);
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A PNG file starts with one non-letter byte followed by these three letters, hence the offset
    // of 1. The zeroed buffer makes a missing or too short file fail the comparison.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // A device that takes no byte, and a folder that does not exist.
    for (const std::string& path : {std::string("/dev/full"), (profile / "none" / "shot.png").string()}) {
        ::testing::internal::CaptureStderr();
        // /dev/full can be opened but refuses the data, while the other path already fails at
        // opening; a runner that checked only the opening would return 0 for the first.
        EXPECT_EQ(RunScript("screenshot " + path + "\n"), 1) << path;
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("could not write screenshot"), std::string::npos);
    }
}
