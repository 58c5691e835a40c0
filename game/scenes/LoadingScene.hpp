#pragma once
// The loading screen of the boot scene: prepares the whole process once, then opens the first real scene.
//
// When it starts it animates its "Loading" label and starts a 3-second countdown, and within that same
// frame loads the shipped texts and the content tables into MainModel, reads the player profile, starts the
// play-time counter and rolls the daily quests over on a new calendar day. When the countdown ends, a first
// start (stored "level" 0 with its lesson still due, while MainModel::firstOpenToGame holds) goes straight
// into the first battle; everybody else, a veteran come round to level 0 included, reaches the main menu.
//
// A missing or malformed content file stops the boot: the label and the countdown stop, nothing else is
// loaded, and onContentFault receives one line naming the file and the fault.
#include <functional>
#include <string>

#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/PlayTimer.hpp"

class LoadingScene : public bf::Component {
    BF_COMPONENT(LoadingScene)
public:
    static constexpr const char* LOADING_TEXT = "Loading";
    static constexpr float DOT_INTERVAL = 0.5f;    // one more dot every half second, four steps a cycle
    static constexpr float MENU_COUNTDOWN = 3.0f;  // seconds from boot to the first real scene

    bf::Ref<PlayTimer> playTimer;
    std::string dailyQuestConfig;   // the shipped quest text (JSON)
    std::string leaderboardConfig;  // the shipped leaderboard text (JSON)
    bf::Ref<bf::Text> loadingText;
    std::string loading;

    // Where the content tables are read from (not owned; must outlive the boot).
    const bf::Content* content = nullptr;
    // Set by whoever read the shipped texts when one of them could not be read; reported at start.
    std::string textFault;
    std::function<void(const std::string& message)> onContentFault;

    void Start() override;

    // The daily rollover of the quest list, counters, claims, login count and chests (run once at boot,
    // after the profile is loaded). Does nothing on a second start the same day unless the stored list is
    // empty, in which case the list is drawn again without deleting anything first.
    static void DailyRollover();

private:
    bool LoadTables();
    bf::Routine AnimateLabel();
    bf::Routine CountDownToMenu();
    void ShowLabel(const std::string& text);
};
