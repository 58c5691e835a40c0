#include "game/battle/ItemTimer.hpp"

#include <string>

std::string ItemTimer::TimeText(int seconds) { return "00:00:" + std::to_string(seconds); }

void ItemTimer::OnEnable() {
    // The full time shows from the start, not the last run's final second.
    if (bf::Text* text = remainTimeText.Get()) text->text = TimeText(time);
    StartRoutine(CountDown());
}

bf::Routine ItemTimer::CountDown() {
    for (int i = 0; i < time; ++i) {
        co_await bf::WaitSeconds(1.0f);
        if (bf::Text* text = remainTimeText.Get()) text->text = TimeText(time - i);
    }
    gameObject().SetActive(false);
}
