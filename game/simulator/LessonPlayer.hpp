#pragma once
// LessonPlayer: the simulator's newcomer in the two lesson battles (`--strategy lesson`). It does exactly
// what the lesson's prompt asks, a reaction time after the prompt appears, through the pointer as a
// player's finger would: a press on the welcome's button or on the lit button, a drag across the field
// for the swipe hint. It does nothing else: no purchase, order or drag the lesson did not ask for. A press
// that does not reach its button (covered, dimmed, refused) is counted and tried again a reaction later.
//
// Reaction time is real time: the lesson may hold the game at speed 0 while it waits.
#include <string>
#include <vector>

namespace bf {
class Engine;
}
class Tutorial;

class LessonPlayer {
public:
    static constexpr const char* NAME = "lesson";

    explicit LessonPlayer(double reactionSeconds) : reaction_(reactionSeconds) {}

    // One frame of frameSeconds of real time, after the engine's frame; lesson may be null (no lesson).
    void Frame(bf::Engine& engine, Tutorial* lesson, double frameSeconds);

    // The prompts followed in order: "welcome", "drag", or the button pressed ("miner", "attack"...).
    const std::vector<std::string>& followed() const { return followed_; }
    int missed() const { return missed_; }  // presses that did not reach their button
    // The first missed press: which prompt and why.
    const std::string& firstMiss() const { return firstMiss_; }

private:
    void Follow(bf::Engine& engine, Tutorial& lesson);
    void Miss(const std::string& what);

    double reaction_;
    double now_ = 0.0;
    int seenSerial_ = -1;
    double dueAt_ = 0.0;
    bool done_ = true;  // the prompt in view has been followed
    int dragFrame_ = -1;
    std::vector<std::string> followed_;
    int missed_ = 0;
    std::string firstMiss_;
};
