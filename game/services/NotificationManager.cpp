#include "game/services/NotificationManager.hpp"

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "game/core/DateTimeText.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/GameLog.hpp"

extern char** environ;

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS scheduled_reminders (id INTEGER PRIMARY KEY, channel TEXT NOT NULL, "
    "fire_time TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL, repeat_seconds INTEGER NOT NULL)";

// One connection for one operation; closed again by its destructor.
struct Db {
    sqlite3* db = nullptr;
    Db(const std::filesystem::path& file, int flags) {
        if (sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
        if (db) sqlite3_busy_timeout(db, 1000);
    }
    ~Db() { sqlite3_close(db); }
    bool Exec(const char* sql) const { return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

bool DesktopNotifierPresent() {
    const char* path = std::getenv("PATH");
    if (!path || !std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    std::string dirs(path);
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && ::access((dir + "/notify-send").c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace

bf::LocalDateTime NotificationManager::FirstFireTime(const bf::LocalDateTime& now) {
    bf::LocalDateTime t = now;
    t.hour = HOUR_18H;
    t.minute = 0;
    t.second = 0;
    return t;
}

std::optional<std::int64_t> NotificationManager::LastFiring(const ScheduledReminder& reminder,
                                                            const bf::LocalDateTime& now) {
    const auto first = DateTimeText::Parse(reminder.fireTime);
    if (!first) return std::nullopt;
    const std::int64_t start = first->ToSeconds(), at = now.ToSeconds();
    if (at < start) return std::nullopt;
    if (reminder.repeatSeconds <= 0) return start;
    return start + (at - start) / reminder.repeatSeconds * reminder.repeatSeconds;
}

std::vector<ScheduledReminder> NotificationManager::ReadSchedule(const std::filesystem::path& profileDir) {
    std::vector<ScheduledReminder> rows;
    if (profileDir.empty()) return rows;
    Db db(profileDir / FILE_NAME, SQLITE_OPEN_READONLY);
    sqlite3_stmt* statement = nullptr;
    if (!db.db || sqlite3_prepare_v2(db.db,
                                     "SELECT id, channel, fire_time, title, text, repeat_seconds FROM "
                                     "scheduled_reminders ORDER BY id",
                                     -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rows;
    }
    auto text = [&](int column) {
        const unsigned char* value = sqlite3_column_text(statement, column);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.push_back(
            {sqlite3_column_int(statement, 0), text(1), text(2), text(3), text(4), sqlite3_column_int(statement, 5)});
    }
    sqlite3_finalize(statement);
    return rows;
}

bool NotificationManager::ReplaceSchedule(const std::filesystem::path& profileDir,
                                          const std::vector<ScheduledReminder>& rows) {
    if (profileDir.empty()) return false;
    Db db(profileDir / FILE_NAME, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    bool ok = db.Exec(kCreate) && db.Exec("BEGIN IMMEDIATE") && db.Exec("DELETE FROM scheduled_reminders");
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db.db,
                                  "INSERT INTO scheduled_reminders (id, channel, fire_time, title, text, "
                                  "repeat_seconds) VALUES (?, ?, ?, ?, ?, ?)",
                                  -1, &insert, nullptr) == SQLITE_OK;
    for (const ScheduledReminder& r : rows) {
        if (!ok) break;
        sqlite3_reset(insert);
        sqlite3_bind_int(insert, 1, r.id);
        sqlite3_bind_text(insert, 2, r.channel.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, r.fireTime.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, r.title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, r.text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 6, r.repeatSeconds);
        ok = sqlite3_step(insert) == SQLITE_DONE;
    }
    sqlite3_finalize(insert);
    ok = ok && db.Exec("COMMIT");
    if (!ok) {
        db.Exec("ROLLBACK");
        GameLog::Warning("the reminder schedule in " + (profileDir / FILE_NAME).string() + " cannot be written");
    }
    return ok;
}

void NotificationManager::Awake() { gameObject().DontDestroyOnLoad(); }

void NotificationManager::ScheduleLocal() { ScheduleAndroid18H(); }

void NotificationManager::CreateAndroid18H() {
    const bf::LocalDateTime now = GameClock::Now();
    ScheduledReminder reminder{ID_18H,    CHANNEL_18H, DateTimeText::Format(FirstFireTime(now)),
                               TITLE_18H, TEXT_18H,    REPEAT_SECONDS};
    schedule_ = {reminder};
    lastCheck_ = now.ToSeconds();
    ReplaceSchedule(profileDir, schedule_);
}

void NotificationManager::Update() {
    ReapNotifiers();
    // Once a second of real time is plenty for a reminder given to the minute.
    sinceCheck_ += engine().time().unscaledDeltaTime;
    if (sinceCheck_ < 1.0f) return;
    sinceCheck_ = 0.0f;
    const bf::LocalDateTime now = GameClock::Now();
    for (const ScheduledReminder& reminder : schedule_) {
        const auto firing = LastFiring(reminder, now);
        if (firing && *firing > lastCheck_) ShowOnDesktop(reminder);
    }
    lastCheck_ = now.ToSeconds();
}

void NotificationManager::ShowOnDesktop(const ScheduledReminder& reminder) {
    GameLog::Info("reminder: " + reminder.title + " - " + reminder.text);
    if (!DesktopNotifierPresent()) return;
    // Our own constant texts as separate arguments: no shell is involved.
    std::vector<std::string> args = {"notify-send", "--app-name=Bannerfall", reminder.title, reminder.text};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;  // NOLINT
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv.data(), environ) == 0) spawned_.push_back(pid);
}

void NotificationManager::ReapNotifiers() {
    // Never wait on the main thread: collect the ones that have finished.
    std::erase_if(spawned_, [](pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}
