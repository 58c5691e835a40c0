#include "game/simulator/LessonPlayer.hpp"

#include <iterator>

#include "engine/app/Input.hpp"
#include "engine/core/Core.hpp"
#include "engine/ui/Button.hpp"
#include "game/screens/Tutorial.hpp"

namespace {
// The swipe: a finger across the middle of the field from right to left, a tenth of a second a step.
constexpr float kDragFromX = 1500.0f, kDragToX = 500.0f, kDragY = 650.0f;
constexpr int kDragSteps = 10;
// The lesson's buttons by their index.
const char* const kButtonNames[] = {"sword", "wizard", "spear", "miner", "archer", "giant", "attack", "defend", "retreat"};
}  // namespace

void LessonPlayer::Frame(bf::Engine& engine, Tutorial* lesson, double frameSeconds) {
    now_ += frameSeconds;
    auto* input = engine.GetService<bf::Input>();
    if (!input) return;
    if (dragFrame_ >= 0) {
        // A drag under way goes on to its end whatever the lesson does meanwhile.
        dragFrame_ += 1;
        const float t = static_cast<float>(dragFrame_) / kDragSteps;
        const bf::Vec2 at{kDragFromX + (kDragToX - kDragFromX) * t, kDragY};
        if (dragFrame_ < kDragSteps) {
            input->PointerMove(at);
        } else {
            input->PointerUp(at);
            dragFrame_ = -1;
        }
        return;
    }
    if (!lesson || !lesson->IsActive()) return;
    const Tutorial::Prompt& prompt = lesson->prompt();
    if (prompt.serial != seenSerial_) {
        // A new prompt: the player takes it in, then acts.
        seenSerial_ = prompt.serial;
        dueAt_ = now_ + reaction_;
        done_ = prompt.ask == Tutorial::Ask::None;
    }
    if (done_ || now_ + 1e-9 < dueAt_) return;
    Follow(engine, *lesson);
}

void LessonPlayer::Follow(bf::Engine& engine, Tutorial& lesson) {
    auto* input = engine.GetService<bf::Input>();
    const Tutorial::Prompt prompt = lesson.prompt();
    bf::GameObject* target = nullptr;
    std::string what;
    switch (prompt.ask) {
        case Tutorial::Ask::None:
            done_ = true;
            return;
        case Tutorial::Ask::Drag:
            input->PointerDown({kDragFromX, kDragY});
            dragFrame_ = 0;
            done_ = true;
            followed_.push_back("drag");
            return;
        case Tutorial::Ask::CloseWelcome:
            target = lesson.welcomeButton ? &lesson.welcomeButton->gameObject() : nullptr;
            what = "welcome";
            break;
        case Tutorial::Ask::Press: {
            const auto index = static_cast<std::size_t>(prompt.button);
            bf::Button* b = index < lesson.buttonsToShow.size() ? lesson.buttonsToShow[index].Get() : nullptr;
            target = b ? &b->gameObject() : nullptr;
            what = prompt.button >= 0 && prompt.button < static_cast<int>(std::size(kButtonNames))
                       ? kButtonNames[prompt.button]
                       : "button " + std::to_string(prompt.button);
            break;
        }
    }
    if (!target) {
        Miss(what + ": not there");
        dueAt_ = now_ + reaction_;
        return;
    }
    const auto result = input->Click(*target);
    if (!result.received) {
        Miss(what + ": " + result.reason);
        dueAt_ = now_ + reaction_;
        return;
    }
    followed_.push_back(what);
    // A prompt the press did not take away (a refused purchase) is still there: the player looks again.
    if (lesson.prompt().serial == prompt.serial) {
        dueAt_ = now_ + reaction_;
    } else {
        done_ = true;
    }
}

void LessonPlayer::Miss(const std::string& what) {
    if (missed_ == 0) firstMiss_ = what;
    missed_ += 1;
}
