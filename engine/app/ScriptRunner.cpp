/*
 * Turns a text script into numbered lines, refuses it if one of them is malformed, and plays the
 * lines against an Application. LoadText splits and checks each line and keeps it in lines_; Run
 * later hands them in order to Execute, which works through the application's input, clock and
 * active scene and steps frames so the game can react. Execute parses numbers again without
 * looking at the result, so a new command or limit has to be enforced in Check. Game checks must
 * be added with AddExpect before loading, because Check looks up their names.
 */
#include "engine/app/ScriptRunner.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/app/Application.hpp"
#include "engine/app/Input.hpp"
#include "engine/core/CharConv.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"

namespace bf {
namespace {

// Splits on spaces and tabs outside quotes. Quotes only switch the splitting off, so they can sit
// inside a word: ab"c d"e is the one word "abc de". There is no escape for a quote character.
std::vector<std::string> SplitWords(const std::string& line, bool& unterminatedQuote) {
    std::vector<std::string> words;
    std::string cur;
    bool inQuote = false, hasWord = false;
    for (char ch : line) {
        if (inQuote) {
            if (ch == '"') {
                inQuote = false;
            } else {
                cur += ch;
            }
        } else if (ch == '"') {
            inQuote = true;
            // Marks a word as begun even if nothing follows, so "" yields an empty word instead of
            // vanishing.
            hasWord = true;
        } else if (ch == ' ' || ch == '\t') {
            if (hasWord) words.push_back(cur);
            cur.clear();
            hasWord = false;
        } else {
            cur += ch;
            hasWord = true;
        }
    }
    if (hasWord) words.push_back(cur);
    unterminatedQuote = inQuote;
    return words;
}

// Accepts only text that is a number to its last character: "1.5" passes, "1.5s" stops early at p
// != e and fails. Infinity and NaN are refused too, so callers need only check the range.
bool ParseFloat(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [p, ec] = FromChars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out);
}

// Decimal whole numbers only. "2.5" leaves ".5" unread and fails, and a value too large for long
// long fails through ec.
bool ParseInt(const std::string& s, long long& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// A screen or world position: a number a pointer can be at.
bool ParseCoordinate(const std::string& s, double& out) { return ParseFloat(s, out) && std::abs(out) <= 1e6; }

// "2026-12-22T21:47:05"
bool ParseDateTime(const std::string& s, LocalDateTime& t) {
    int y, mo, d, h, mi, sec;
    char tail;
    // The trailing %c catches leftovers: a clean date fills six fields, while
    // "2026-12-22T21:47:05Z" fills seven and is refused. sscanf checks only the shape; the values
    // are left to IsValid.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail) != 6) return false;
    t = LocalDateTime{y, mo, d, h, mi, sec};
    return t.IsValid();
}

// Gives the raw text after the first wordsToSkip words, so names with blanks need no quotes. For
// "click  Canvas/Play Now" and 1, the first word ends at 5, the next starts at 7, and "Canvas/Play
// Now" is returned. Unlike SplitWords it gives quotes no meaning and keeps them. With nothing left
// it returns "".
std::string Rest(const std::string& text, std::size_t wordsToSkip) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < wordsToSkip; ++i) {
        pos = text.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return "";
        pos = text.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    pos = text.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? "" : text.substr(pos);
}

}  // namespace

// Keeps a reference, so the application must outlive the runner.
ScriptRunner::ScriptRunner(Application& app) : app_(app) {}

// A second handler under the same name replaces the first. The built-in names are tested first in
// Execute, so a handler called "text" would not be reached.
void ScriptRunner::AddExpect(const std::string& name, ExpectHandler handler) { expects_[name] = std::move(handler); }

bool ScriptRunner::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The path doubles as the script's name, so messages read "path:line: ...".
    return LoadText(ss.str(), error, path);
}

// Replaces any script loaded before. It stops at the first bad line, leaving the lines ahead of it
// in lines_, so call Run only after a true result.
bool ScriptRunner::LoadText(const std::string& text, std::string& error, const std::string& name) {
    name_ = name;
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Scripts with Windows line ends leave a '\r' here. SplitWords does not split on it, so it
        // would stick to the last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        // A '#' starts a comment only as the first character that is not blank; later in a line it
        // is ordinary text. Skipped lines are still counted, so numbers match the file.
        if (first == std::string::npos || raw[first] == '#') continue;
        bool unterminated = false;
        // The line holds at least one character that is not blank here, so words is never empty
        // and w[0] can be read without a test. The quote check covers each command, so a lone
        // quote in an echo is refused as well.
        Line line{number, raw.substr(first), SplitWords(raw, unterminated)};
        if (unterminated) {
            error = name_ + ":" + std::to_string(number) + ": unterminated quote: " + line.text;
            return false;
        }
        std::string why;
        if (!Check(line, why)) {
            error = name_ + ":" + std::to_string(number) + ": " + why + ": " + line.text;
            return false;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

// Decides whether Execute may run the line, without touching the game: paths and scene names are
// not looked up, since earlier lines may still change the scene.
bool ScriptRunner::Check(const Line& line, std::string& error) const {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    const std::size_t args = w.size() - 1;
    // d and n only receive the parsed values for the range tests; Execute reads the words again.
    double d;
    long long n;
    auto need = [&](std::size_t count) {
        if (args != count) {
            error = "'" + cmd + "' takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
            return false;
        }
        return true;
    };
    if (cmd == "wait") {
        if (!need(1)) return false;
        // The comma expression in the return sets the message and yields false in one statement;
        // the same form is used for the other refusals.
        if (!ParseFloat(w[1], d) || d < 0 || d > kMaxWaitSeconds)
            return (error = "wait needs seconds from 0 to " + std::to_string(kMaxWaitSeconds), false);
    } else if (cmd == "frames") {
        if (!need(1)) return false;
        if (!ParseInt(w[1], n) || n < 0 || n > kMaxFrames)
            return (error = "frames needs a whole number from 0 to " + std::to_string(kMaxFrames), false);
    } else if (cmd == "click" || cmd == "key" || cmd == "keydown" || cmd == "keyup" || cmd == "screenshot") {
        if (args < 1) return (error = "'" + cmd + "' needs an argument", false);
    } else if (cmd == "tap") {
        // "tap X Y" or "tap PATH" (a path has no blank in it).
        if (args == 1) return true;
        if (!need(2)) return false;
        if (!ParseCoordinate(w[1], d) || !ParseCoordinate(w[2], d))
            return (error = "tap needs two numbers or a path", false);
    } else if (cmd == "drag") {
        if (args != 4 && args != 5) return (error = "drag takes X1 Y1 X2 Y2 [FRAMES]", false);
        for (std::size_t i = 1; i <= 4; ++i) {
            if (!ParseCoordinate(w[i], d)) return (error = "drag needs numbers", false);
        }
        // At least one step, because Execute divides by this number.
        if (args == 5 && (!ParseInt(w[5], n) || n < 1 || n > kMaxFrames))
            return (error = "drag FRAMES must be from 1 to " + std::to_string(kMaxFrames), false);
    } else if (cmd == "clock") {
        if (args != 2) return (error = "clock takes 'set YYYY-MM-DDTHH:MM:SS' or 'advance SECONDS'", false);
        LocalDateTime t;
        if (w[1] == "set") {
            if (!ParseDateTime(w[2], t)) return (error = "clock set needs YYYY-MM-DDTHH:MM:SS", false);
        } else if (w[1] == "advance") {
            if (!ParseFloat(w[2], d) || std::abs(d) > kMaxClockStepSeconds)
                return (error = "clock advance needs seconds, at most " + std::to_string(kMaxClockStepSeconds) +
                                " either way",
                        false);
        } else {
            return (error = "clock takes 'set' or 'advance'", false);
        }
    } else if (cmd == "focus") {
        if (!need(1)) return false;
        if (w[1] != "lost" && w[1] != "gained") return (error = "focus takes 'lost' or 'gained'", false);
    } else if (cmd == "expect") {
        if (args < 2) return (error = "expect needs a check and its arguments", false);
        static const std::set<std::string> builtIn = {"scene", "active", "inactive", "text"};
        // A game's own check passes only if its handler is already registered.
        if (!builtIn.count(w[1]) && !expects_.count(w[1])) return (error = "unknown check '" + w[1] + "'", false);
        // The text must be a single word, so one with blanks needs quotes. The scene and active
        // checks take the raw rest of the line instead.
        if (w[1] == "text" && args != 3) return (error = "expect text takes PATH \"TEXT\"", false);
    } else if (cmd == "echo") {
    } else {
        error = "unknown command '" + cmd + "'";
        return false;
    }
    return true;
}

// Stops early once the game asks to quit, so a long wait does not run on after it.
void ScriptRunner::Frames(long long count) {
    for (long long i = 0; i < count && !app_.quitRequested(); ++i) app_.StepFrame();
}

int ScriptRunner::Run() {
    for (const Line& line : lines_) {
        const std::string failure = Execute(line);
        if (!failure.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n    %s\n", name_.c_str(), line.number, line.text.c_str(), failure.c_str());
            return 1;
        }
        // A quit ends the script with status 0; the lines after it are not run.
        if (app_.quitRequested()) break;
    }
    return 0;
}

// Relies on Check having passed the line: words are indexed and numbers parsed without further
// tests.
std::string ScriptRunner::Execute(const Line& line) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    Engine& engine = app_.engine();
    if (cmd == "wait") {
        double seconds = 0;
        ParseFloat(w[1], seconds);
        // Rounds to the nearest whole frame: at 1/60 s a frame, 0.5 s gives 30 frames and 0.01 s
        // gives 1.
        Frames(std::llround(seconds / Application::kFrameTime));
    } else if (cmd == "frames") {
        long long n = 0;
        ParseInt(w[1], n);
        Frames(n);
    } else if (cmd == "echo") {
        std::printf("%s\n", Rest(line.text, 1).c_str());
        std::fflush(stdout);
    } else if (cmd == "screenshot") {
        const std::string path = Rest(line.text, 1);
        if (!app_.Screenshot(path)) return "could not write screenshot '" + path + "'";
    } else if (cmd == "clock") {
        if (w[1] == "set") {
            LocalDateTime t;
            ParseDateTime(w[2], t);
            // Neither clock command steps a frame, so the game first runs with the new time at the
            // next command that does.
            engine.clock().Set(t);
        } else {
            double seconds = 0;
            ParseFloat(w[2], seconds);
            engine.clock().Advance(seconds);
        }
    } else if (cmd == "focus") {
        // What the window loop raises when the window loses or regains the focus.
        if (w[1] == "lost") {
            // Raised on each "focus lost", even twice in a row; the window loop instead raises it
            // only when the focus changes.
            app_.applicationPaused.Raise();
        } else {
            app_.applicationResumed.Raise();
        }
        Frames(1);
    } else if (cmd == "click") {
        const std::string path = Rest(line.text, 1);
        GameObject* target = engine.ActiveScene().Find(path);
        if (!target) return "no object at '" + path + "' in scene '" + engine.ActiveScene().name() + "'";
        const std::string why = app_.input().ScriptClick(*target);
        if (!why.empty()) return "click on '" + path + "' failed: " + why;
        Frames(1);
    } else if (cmd == "tap") {
        Vec2 world{};
        if (w.size() == 2) {
            // Where the object is at this moment: a moving target is tapped where a player would see it.
            GameObject* target = engine.ActiveScene().Find(w[1]);
            if (!target) return "no object at '" + w[1] + "' in scene '" + engine.ActiveScene().name() + "'";
            world = target->transform().position();
        } else {
            double x = 0, y = 0;
            ParseFloat(w[1], x);
            ParseFloat(w[2], y);
            world = {static_cast<float>(x), static_cast<float>(y)};
        }
        // The pointer works in screen pixels, so both forms of tap need a camera to convert the
        // world position.
        Camera* camera = Camera::Main(engine.ActiveScene());
        if (!camera) return "no camera in scene '" + engine.ActiveScene().name() + "' to tap through";
        const Vec2 screen = camera->WorldToScreen(world);
        // A player cannot tap what the camera does not show.
        if (w.size() == 2 &&
            (screen.x < 0 || screen.y < 0 || screen.x >= Canvas::Width || screen.y >= Canvas::Height)) {
            return "'" + w[1] + "' is off the screen (at " + std::to_string(screen.x) + ", " +
                   std::to_string(screen.y) + ")";
        }
        // Press and release fall in separate frames, so the game runs one frame with the pointer
        // down.
        app_.input().PointerDown(screen);
        Frames(1);
        app_.input().PointerUp(screen);
        Frames(1);
    } else if (cmd == "drag") {
        double v[4];
        for (int i = 0; i < 4; ++i) ParseFloat(w[static_cast<std::size_t>(i) + 1], v[i]);
        long long steps = 10;
        // Six words are the command, four coordinates and the optional frame count.
        if (w.size() == 6) ParseInt(w[5], steps);
        const Vec2 from{static_cast<float>(v[0]), static_cast<float>(v[1])};
        const Vec2 to{static_cast<float>(v[2]), static_cast<float>(v[3])};
        app_.input().PointerDown(from);
        Frames(1);
        for (long long i = 1; i <= steps; ++i) {
            // The fraction runs from 1/steps to 1, so the last move lands on the end point before
            // the release. From x 100 to 200 in 10 steps, the first move is at 110. With press and
            // release, a drag takes steps + 2 frames.
            app_.input().PointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        app_.input().PointerUp(to);
        Frames(1);
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        const std::string key = Rest(line.text, 1);
        // "key" does both halves with a frame between them, two frames in all; "keydown" and
        // "keyup" do one half and one frame. A key from "keydown" stays held across the following
        // lines until its "keyup".
        if (cmd != "keyup") app_.input().KeyDown(key);
        if (cmd == "key") Frames(1);
        if (cmd != "keydown") app_.input().KeyUp(key);
        Frames(1);
    } else if (cmd == "expect") {
        const std::string& what = w[1];
        Scene& scene = engine.ActiveScene();
        if (what == "scene") {
            const std::string want = Rest(line.text, 2);
            if (scene.name() != want) return "the active scene is '" + scene.name() + "'";
        } else if (what == "active" || what == "inactive") {
            const std::string path = Rest(line.text, 2);
            GameObject* go = scene.Find(path);
            // "*/" finds active objects only: an inactive one that matches is what "expect inactive" asks.
            if (!go && path.starts_with("*/") && what == "inactive" && scene.FindEndingWith(path.substr(2), true)) {
                return "";
            }
            if (!go) return "no object at '" + path + "' in scene '" + scene.name() + "'";
            const bool active = go->activeInHierarchy();
            // Compares the state found with the one asked for: an active object under "expect
            // inactive" gives true != false and fails with "it is active".
            if (active != (what == "active")) return std::string("it is ") + (active ? "active" : "inactive");
        } else if (what == "text") {
            GameObject* go = scene.Find(w[2]);
            if (!go) return "no object at '" + w[2] + "' in scene '" + scene.name() + "'";
            Text* text = go->GetComponent<Text>();
            // A Text on the object itself wins; otherwise one below it is used, so PATH may name a
            // button that holds its label in a child.
            if (!text) text = go->GetComponentInChildren<Text>(true);
            if (!text) return "no text at '" + w[2] + "'";
            if (text->text != w[3]) return "the text is \"" + text->text + "\"";
        } else {
            // Drops "expect" and the check's name. Quotes are already removed in these words.
            const std::vector<std::string> args(w.begin() + 2, w.end());
            // at() finds the name because Check refused unknown ones and handlers are never
            // removed.
            const std::string why = expects_.at(what)(args);
            if (!why.empty()) return why;
        }
    }
    return "";
}

}  // namespace bf
