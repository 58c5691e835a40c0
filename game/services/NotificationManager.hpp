#pragma once
// The daily reminder, on our own local-notification platform: the scheduled reminders are rows of the table
// "scheduled_reminders" (id, channel, fire_time, title, text, repeat_seconds) in notifications.db in the
// profile folder. Scheduling replaces the whole table in one transaction, so a reminder is never there twice
// however often the game starts. While the program runs, a reminder whose time comes is shown through the
// desktop's notification service when the machine has one (notify-send), on a card at the top of the game's
// own screen ("ReminderCanvas/reminderToast", closed by OnCloseReminderClick or after TOAST_SECONDS), and
// logged.
//
// A phone shows a reminder while its game is closed; a desktop game cannot, so the reminder a closed game
// missed is shown at the next start instead, once. The table "reminder_seen" (id, seen_until) keeps, for each
// reminder, the moment up to which its firings were shown or watched by a running game: the schedule sets it
// to the moment of scheduling, a showing to the firing shown. At start, a reminder whose latest firing is
// later than that moment fell due while the game was closed (several missed days show as one).
//
// The reminder: id 1000 on channel "notification-18h", "Your formation is ready!" / "Let's play and enjoy",
// first fired today at 18:00:00 local time (also when the game starts later: the next one is tomorrow's
// 18:00), repeating every 24 hours.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/core/LocalClock.hpp"

struct ScheduledReminder {
    int id = 0;
    std::string channel;
    std::string fireTime;  // the stored date-time text of the first firing
    std::string title;
    std::string text;
    int repeatSeconds = 0;
};

class NotificationManager : public bf::Component {
    BF_COMPONENT(NotificationManager)
public:
    static constexpr const char* CHANNEL_18H = "notification-18h";
    static constexpr const char* CHANNEL_NAME = "Channel 18h";
    static constexpr const char* CHANNEL_DESCRIPTION = "Generic notifications";
    static constexpr int ID_18H = 1000;
    static constexpr const char* TITLE_18H = "Your formation is ready!";
    static constexpr const char* TEXT_18H = "Let's play and enjoy";
    static constexpr int HOUR_18H = 18;
    static constexpr int REPEAT_SECONDS = 24 * 3600;
    static constexpr const char* FILE_NAME = "notifications.db";
    static constexpr float TOAST_SECONDS = 6.0f;  // real time the card stays up
    static constexpr float TOAST_Y = -225.0f;     // the card's centre below the top edge, clear of the banner
    static constexpr int SORT_ORDER = 950;        // over the scenes and the review prompt, under the ads

    // The profile folder holding FILE_NAME ("" leaves the manager without a table: nothing is stored).
    std::filesystem::path profileDir;

    // The boot sets profileDir; the first frame shows what fell due while the game was closed, then schedules
    // (ScheduleLocal).
    void Awake() override;
    void Start() override;
    void Update() override;

    // Schedules the daily reminder (the table replaced).
    void ScheduleLocal();
    void ScheduleAndroid18H() { CreateAndroid18H(); }
    void CreateAndroid18H();

    // The table's rows, in id order; empty when it cannot be read.
    static std::vector<ScheduledReminder> ReadSchedule(const std::filesystem::path& profileDir);
    // Replaces every scheduled reminder of profileDir with these, and with seenUntil stores it as each one's
    // seen moment in the same write; false (reported) when the table cannot be written, which the game
    // shrugs off.
    static bool ReplaceSchedule(const std::filesystem::path& profileDir, const std::vector<ScheduledReminder>& rows,
                                const bf::LocalDateTime* seenUntil = nullptr);
    // The first firing of a reminder scheduled at `now`: today at 18:00:00.
    static bf::LocalDateTime FirstFireTime(const bf::LocalDateTime& now);
    // The latest firing at or before now of a reminder (none before its first).
    static std::optional<std::int64_t> LastFiring(const ScheduledReminder& reminder, const bf::LocalDateTime& now);
    // The stored reminders that fell due after their seen moment and by now; a reminder never seen (a table
    // from before the seen moments were kept) counts as seen.
    static std::vector<ScheduledReminder> MissedReminders(const std::filesystem::path& profileDir,
                                                          const bf::LocalDateTime& now);
    // Stores the moment up to which reminder id has been shown or watched.
    static bool MarkSeen(const std::filesystem::path& profileDir, int id, const bf::LocalDateTime& until);

    // Shows a reminder now: the desktop's notification, the in-game card and the log.
    void ShowReminder(const ScheduledReminder& reminder);
    void OnCloseReminderClick();
    // The in-game card, made at the first frame or the first showing.
    bf::GameObject* reminderToast() const { return toast_.Get(); }

private:
    void ShowOnDesktop(const ScheduledReminder& reminder);
    void ShowToast(const ScheduledReminder& reminder);
    void BuildToast();
    void ReapNotifiers();

    bf::Ref<bf::GameObject> toast_;
    float toastLeft_ = 0.0f;

    std::vector<ScheduledReminder> schedule_;
    std::int64_t lastCheck_ = 0;  // local seconds of the last due check
    float sinceCheck_ = 0.0f;
    std::vector<int> spawned_;  // notifier processes not yet collected
};
