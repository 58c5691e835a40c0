#pragma once
// Runs a headless script: one command a line, executed in order across frames. Used for demos, for
// end-to-end tests (tests/e2e/*.script) and for screenshots of the game without a display.
//
//   wait SECONDS            run game frames of 1/60 s for that long
//   frames N                run N frames
//   click PATH              a real pointer press and release on the UI object at PATH ("Canvas/Panel/Play")
//                           A PATH starting "*/" ("*/winPanel/OnNextLevelButtonClicked") is the first active
//                           object whose path ends with the rest, so scripts survive layout changes; for
//                           "expect inactive" it also matches an inactive object.
//   tap X Y                 a press and release at world coordinates (X, Y)
//   tap PATH                the same at the world position the object at PATH has at that moment (fails
//                           while the camera does not show that point)
//   drag X1 Y1 X2 Y2 [F]    a press at screen pixel (X1, Y1), moved to (X2, Y2) over F frames (default 10)
//   key NAME                a key press and release ("1", "Left Shift", "F11")
//   keydown NAME / keyup NAME   hold or release a key (for shift+number combinations)
//   screenshot FILE.png     draw the current frame and save it
//   clock set YYYY-MM-DDTHH:MM:SS / clock advance SECONDS    the local calendar clock
//   focus lost / focus gained   the window loses / regains the focus (the application's pause and resume)
//   expect scene NAME       the active scene's name
//   expect active PATH / expect inactive PATH               an object's activeInHierarchy
//   expect text PATH "TEXT" the text shown by the Text at PATH
//   echo TEXT               print a line
//   # ...                   a comment; blank lines are skipped
//
// A failing expect, or a click on a missing, hidden or non-interactable object, prints the line number, the
// line and what was found, and ends the run with status 1. A line that does not parse fails before anything
// runs.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bf {

class Application;

class ScriptRunner {
public:
    explicit ScriptRunner(Application& app);

    // The longest one line may run on (a week of game time, in frames or in seconds) and step the clock (a
    // hundred years). A larger count is a mistake in the script, refused when it is read.
    static constexpr long long kMaxWaitSeconds = 7LL * 24 * 3600;
    static constexpr long long kMaxFrames = kMaxWaitSeconds * 60;
    static constexpr long long kMaxClockStepSeconds = 100LL * 366 * 24 * 3600;

    // Reads and checks the whole script. False with a message (line number included) on a syntax error.
    bool Load(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, std::string& error, const std::string& name = "script");
    // Runs every command; returns 0 when all passed, 1 at the first failure (after printing it).
    int Run();

    // Extra "expect" checks a game can add ("expect store level 3"): the handler gets the words after the
    // check's name and returns "" when it holds, else what was found.
    using ExpectHandler = std::function<std::string(const std::vector<std::string>& args)>;
    void AddExpect(const std::string& name, ExpectHandler handler);

private:
    struct Line {
        int number;
        std::string text;
        std::vector<std::string> words;  // split on spaces, "quoted text" kept whole (quotes removed)
    };
    bool Check(const Line& line, std::string& error) const;
    // Runs one line; returns "" on success, else what went wrong.
    std::string Execute(const Line& line);
    void Frames(long long count);

    Application& app_;
    std::string name_;
    std::vector<Line> lines_;
    std::map<std::string, ExpectHandler> expects_;
};

}  // namespace bf
