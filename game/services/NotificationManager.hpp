#pragma once
// The daily reminder, on our own local-notification platform: the scheduled reminders are rows of the table
// "scheduled_reminders" (id, channel, fire_time, title, text, repeat_seconds) in notifications.db in the
// profile folder. Scheduling replaces the whole table in one transaction, so a reminder is never there twice
// however often the game starts. While the program runs, a reminder whose time comes is shown through the
// desktop's notification service when the machine has one (notify-send), and logged either way.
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

    // The profile folder holding FILE_NAME ("" leaves the manager without a table: nothing is stored).
    std::filesystem::path profileDir;

    // The boot sets profileDir, then schedules (ScheduleLocal).
    void Awake() override;
    void Update() override;

    // Schedules the daily reminder (the table replaced).
    void ScheduleLocal();
    void ScheduleAndroid18H() { CreateAndroid18H(); }
    void CreateAndroid18H();

    // The table's rows, in id order; empty when it cannot be read.
    static std::vector<ScheduledReminder> ReadSchedule(const std::filesystem::path& profileDir);
    // Replaces every scheduled reminder of profileDir with these; false (reported) when the table cannot be
    // written, which the game shrugs off.
    static bool ReplaceSchedule(const std::filesystem::path& profileDir, const std::vector<ScheduledReminder>& rows);
    // The first firing of a reminder scheduled at `now`: today at 18:00:00.
    static bf::LocalDateTime FirstFireTime(const bf::LocalDateTime& now);
    // The latest firing at or before now of a reminder (none before its first).
    static std::optional<std::int64_t> LastFiring(const ScheduledReminder& reminder, const bf::LocalDateTime& now);

private:
    void ShowOnDesktop(const ScheduledReminder& reminder);
    void ReapNotifiers();

    std::vector<ScheduledReminder> schedule_;
    std::int64_t lastCheck_ = 0;  // local seconds of the last due check
    float sinceCheck_ = 0.0f;
    std::vector<int> spawned_;  // notifier processes not yet collected
};
