#include "game/services/NotificationManager.hpp"

#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/store/DatabaseFile.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/DateTimeText.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/GameLog.hpp"

extern char** environ;

namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS scheduled_reminders (id INTEGER PRIMARY KEY, channel TEXT NOT NULL, "
    "fire_time TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL, repeat_seconds INTEGER NOT NULL)";
// The seen moments have a table of their own, so deleting the rows of scheduled_reminders leaves
// them in place.
constexpr const char* kCreateSeen =
    "CREATE TABLE IF NOT EXISTS reminder_seen (id INTEGER PRIMARY KEY, seen_until TEXT NOT NULL)";

// Size of notifications.db's write-ahead log past which the next write connection empties it into the file.
constexpr std::uintmax_t kLogLimit = 128 * 1024;

// Moves a damaged or foreign notifications.db out of the way, so that a fresh one can be made in its place.
void MoveAside(const std::filesystem::path& file, const std::string& why) {
    std::error_code ec;
    const std::filesystem::path aside = bf::DatabaseFile::MoveAside(file, ec);
    if (ec) {
        GameLog::Warning(file.string() + " " + why + " and cannot be moved aside: " + ec.message());
    } else {
        GameLog::Warning(file.string() + " " + why + "; moved it aside to " + aside.filename().string() +
                         " and started a fresh schedule");
    }
}

// Whether file may be opened as the game's own database: a plain file or none yet. A link (whose target is
// someone else's), a pipe (which would hold the start forever) or anything else is never opened; a writer
// moves it aside first.
bool OwnFile(const std::filesystem::path& file, bool writing) {
    struct stat st {};
    if (lstat(file.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISREG(st.st_mode)) return true;
    if (!writing) return false;
    MoveAside(file, "is not a plain file");
    return lstat(file.c_str(), &st) != 0 && errno == ENOENT;
}

// One connection for one operation; closed again by its destructor.
struct Db {
    sqlite3* db = nullptr;
    Db(const std::filesystem::path& file, int flags) {
        const bool writing = (flags & SQLITE_OPEN_READWRITE) != 0;
        if (!OwnFile(file, writing) || !Open(file, flags)) return;
        std::string reason;
        if (bf::DatabaseFile::CheckSchema(db, reason) == bf::DatabaseFile::Verdict::Damaged) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(db);
            db = nullptr;
            // Unreadable for good: a writer starts afresh, so the reminder is scheduled again.
            if (!writing) return;
            MoveAside(file, "is not a usable database (" + reason + ")");
            if (!Open(file, flags)) return;
        }
        sqlite3_busy_timeout(db, 1000);
        // Every start rewrites the schedule and the seen moment. They go to a write-ahead log kept across
        // closes, where a write does not wait on the disk (a rollback journal waits three times a write, and
        // a busy disk made each wait long). Once the log has grown past kLogLimit it is copied into the file
        // and emptied, the one wait on the disk every few dozen starts.
        if (writing) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;");
            std::error_code ec;
            std::filesystem::path log = file;
            log += "-wal";
            if (std::filesystem::file_size(log, ec) > kLogLimit && !ec) Exec("PRAGMA wal_checkpoint(TRUNCATE);");
        }
    }
    bool Open(const std::filesystem::path& file, int flags) {
        if (sqlite3_open_v2(file.string().c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
        return db != nullptr;
    }
    ~Db() { sqlite3_close(db); }
    bool Exec(const char* sql) const { return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

// The schedule's rows, in id order; empty when they cannot be read.
std::vector<ScheduledReminder> ReadRows(const Db& db) {
    std::vector<ScheduledReminder> rows;
    sqlite3_stmt* statement = nullptr;
    // Preparing also fails while the table does not exist, so a profile without a schedule reads
    // as empty. Finalizing a null statement does nothing.
    if (!db.db || sqlite3_prepare_v2(db.db,
                                     "SELECT id, channel, fire_time, title, text, repeat_seconds FROM "
                                     "scheduled_reminders ORDER BY id",
                                     -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rows;
    }
    auto text = [&](int column) {
        const unsigned char* value = sqlite3_column_text(statement, column);
        // A NULL column gives a null pointer, which std::string must not be built from.
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.push_back(
            {sqlite3_column_int(statement, 0), text(1), text(2), text(3), text(4), sqlite3_column_int(statement, 5)});
    }
    sqlite3_finalize(statement);
    return rows;
}

// Stores the moment up to which reminder id has been shown or watched.
bool WriteSeen(const Db& db, int id, const bf::LocalDateTime& until) {
    sqlite3_stmt* upsert = nullptr;
    // Creates the table on demand, so callers need no setup. With no open database Exec returns
    // false and the prepare is never reached. REPLACE keeps a single row for each id.
    bool ok = db.Exec(kCreateSeen) &&
              sqlite3_prepare_v2(db.db, "INSERT OR REPLACE INTO reminder_seen (id, seen_until) VALUES (?, ?)", -1,
                                 &upsert, nullptr) == SQLITE_OK;
    if (ok) {
        const std::string text = DateTimeText::Format(until);
        sqlite3_bind_int(upsert, 1, id);
        sqlite3_bind_text(upsert, 2, text.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(upsert) == SQLITE_DONE;
    }
    sqlite3_finalize(upsert);
    return ok;
}

// True when a session bus address is set and some PATH folder holds an executable notify-send. The
// bus is required because the tool delivers its message over it.
bool DesktopNotifierPresent() {
    const char* path = std::getenv("PATH");
    if (!path || !std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    std::string dirs(path);
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty entries are skipped: "/usr/bin::/bin" checks two folders, not the root folder as a
        // third.
        if (!dir.empty() && ::access((dir + "/notify-send").c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace

// Keeps today's date and replaces only the time, so the result may lie before now.
// CreateAndroid18H sets lastCheck_ to now, which keeps Update from showing such a past firing.
bf::LocalDateTime NotificationManager::FirstFireTime(const bf::LocalDateTime& now) {
    bf::LocalDateTime t = now;
    t.hour = HOUR_18H;
    t.minute = 0;
    t.second = 0;
    return t;
}

// Gives the latest firing at or before now, in seconds, or nothing if the first is still to come
// or its text cannot be parsed. A repeat of zero or less means a single firing.
std::optional<std::int64_t> NotificationManager::LastFiring(const ScheduledReminder& reminder,
                                                            const bf::LocalDateTime& now) {
    const auto first = DateTimeText::Parse(reminder.fireTime);
    if (!first) return std::nullopt;
    const std::int64_t start = first->ToSeconds(), at = now.ToSeconds();
    if (at < start) return std::nullopt;
    if (reminder.repeatSeconds <= 0) return start;
    // Integer division drops the unfinished period. With start 1000, a repeat of 300 and now at
    // 1750, 750 / 300 gives 2, so the last firing was at 1600.
    return start + (at - start) / reminder.repeatSeconds * reminder.repeatSeconds;
}

std::vector<ScheduledReminder> NotificationManager::ReadSchedule(const std::filesystem::path& profileDir) {
    if (profileDir.empty()) return {};
    // Opened read-only without the create flag, so reading a profile that has no database does not
    // make one.
    return ReadRows(Db(profileDir / FILE_NAME, SQLITE_OPEN_READONLY));
}

namespace {

// Whether a failed write means the file is not a schedule of ours (damaged pages, tables of another shape, a
// header that forbids writing): such a file is set aside and the write made again in a fresh one.
bool NotOurs(int code) {
    return bf::DatabaseFile::IsDamage(code) || (code & 0xff) == SQLITE_ERROR || (code & 0xff) == SQLITE_READONLY;
}

// Writes the schedule; returns SQLITE_OK, or the code of the statement that failed.
int WriteSchedule(const std::filesystem::path& file, const std::vector<ScheduledReminder>& rows,
                  const bf::LocalDateTime* seenUntil) {
    Db db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db.db) return SQLITE_CANTOPEN;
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
        ok = ok && (!seenUntil || WriteSeen(db, r.id, *seenUntil));
    }
    sqlite3_finalize(insert);
    ok = ok && db.Exec("COMMIT");
    if (ok) return SQLITE_OK;
    const int code = sqlite3_extended_errcode(db.db);
    db.Exec("ROLLBACK");
    return code == SQLITE_OK ? SQLITE_ERROR : code;
}

}  // namespace

bool NotificationManager::ReplaceSchedule(const std::filesystem::path& profileDir,
                                          const std::vector<ScheduledReminder>& rows,
                                          const bf::LocalDateTime* seenUntil) {
    if (profileDir.empty()) return false;
    const std::filesystem::path file = profileDir / FILE_NAME;
    int code = WriteSchedule(file, rows, seenUntil);
    if (code != SQLITE_OK && NotOurs(code)) {
        MoveAside(file, "holds no schedule of ours (" + std::string(sqlite3_errstr(code)) + ")");
        code = WriteSchedule(file, rows, seenUntil);
    }
    if (code != SQLITE_OK) GameLog::Warning("the reminder schedule in " + file.string() + " cannot be written");
    return code == SQLITE_OK;
}

// Lists the reminders whose latest firing is later than their seen moment. For a daily 18:00
// reminder seen until Monday 12:00, a start on Tuesday at 09:00 finds Monday 18:00 and reports it.
// Several missed periods still give one entry, since only the latest firing is compared.
std::vector<ScheduledReminder> NotificationManager::MissedReminders(const std::filesystem::path& profileDir,
                                                                    const bf::LocalDateTime& now) {
    std::vector<ScheduledReminder> missed;
    if (profileDir.empty()) return missed;
    const Db db(profileDir / FILE_NAME, SQLITE_OPEN_READONLY);
    const std::vector<ScheduledReminder> rows = ReadRows(db);
    if (rows.empty()) return missed;
    sqlite3_stmt* statement = nullptr;
    // Without the reminder_seen table this fails and nothing counts as missed.
    if (!db.db || sqlite3_prepare_v2(db.db, "SELECT seen_until FROM reminder_seen WHERE id = ?", -1, &statement,
                                     nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return missed;
    }
    for (const ScheduledReminder& reminder : rows) {
        sqlite3_reset(statement);
        sqlite3_bind_int(statement, 1, reminder.id);
        // A reminder with no seen moment is not reported, as there is nothing to measure its
        // firing against.
        if (sqlite3_step(statement) != SQLITE_ROW) continue;
        const unsigned char* value = sqlite3_column_text(statement, 0);
        const auto seen = DateTimeText::Parse(value ? reinterpret_cast<const char*>(value) : "");
        const auto firing = LastFiring(reminder, now);
        if (seen && firing && *firing > seen->ToSeconds()) missed.push_back(reminder);
    }
    sqlite3_finalize(statement);
    return missed;
}

bool NotificationManager::MarkSeen(const std::filesystem::path& profileDir, int id, const bf::LocalDateTime& until) {
    if (profileDir.empty()) return false;
    const Db db(profileDir / FILE_NAME, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const bool ok = WriteSeen(db, id, until);
    if (!ok)
        GameLog::Warning("the reminder's seen moment in " + (profileDir / FILE_NAME).string() + " cannot be written");
    return ok;
}

void NotificationManager::Awake() { gameObject().DontDestroyOnLoad(); }

// Missed reminders are read before scheduling because CreateAndroid18H replaces the rows and moves
// their seen moment to now, after which none would count as missed. If several are due, the card
// ends up with the last one, as they share it.
void NotificationManager::Start() {
    BuildToast();
    for (const ScheduledReminder& reminder : MissedReminders(profileDir, GameClock::Now())) {
        GameLog::Info("a reminder fell due while the game was closed");
        ShowReminder(reminder);
    }
    ScheduleLocal();
}

void NotificationManager::ScheduleLocal() { ScheduleAndroid18H(); }

// One reading of the clock serves the first firing, lastCheck_ and the seen moment, so they cannot
// disagree. The result of the write is not needed here: schedule_ is already set, and Update can
// still show the reminder in this session.
void NotificationManager::CreateAndroid18H() {
    const bf::LocalDateTime now = GameClock::Now();
    ScheduledReminder reminder{ID_18H,    CHANNEL_18H, DateTimeText::Format(FirstFireTime(now)),
                               TITLE_18H, TEXT_18H,    REPEAT_SECONDS};
    schedule_ = {reminder};
    lastCheck_ = now.ToSeconds();
    ReplaceSchedule(profileDir, schedule_, &now);
}

void NotificationManager::Update() {
    // Runs before the once-a-second return below, so finished notifiers are collected every frame.
    ReapNotifiers();
    // Once a second of real time is plenty for a reminder given to the minute.
    sinceCheck_ += engine().time().unscaledDeltaTime;
    if (sinceCheck_ < 1.0f) return;
    sinceCheck_ = 0.0f;
    const bf::LocalDateTime now = GameClock::Now();
    for (const ScheduledReminder& reminder : schedule_) {
        const auto firing = LastFiring(reminder, now);
        // Shows a firing only if it falls after the previous check and no later than now. With a
        // firing at 1600, a check at 1600 that follows one at 1599 shows it, and the next check
        // skips it because 1600 <= 1600.
        if (!firing || *firing <= lastCheck_) continue;
        ShowReminder(reminder);
        // The firing's own time is enough as the seen moment, because MissedReminders asks for a
        // strictly later one.
        MarkSeen(profileDir, reminder.id, bf::LocalDateTime::FromSeconds(*firing));
    }
    lastCheck_ = now.ToSeconds();
    if (toastLeft_ > 0.0f) {
        // This point is reached once per check, so each check takes one second off the card's
        // time.
        toastLeft_ -= 1.0f;
        if (toastLeft_ <= 0.0f) OnCloseReminderClick();
    }
}

void NotificationManager::ShowReminder(const ScheduledReminder& reminder) {
    ShowOnDesktop(reminder);
    ShowToast(reminder);
}

void NotificationManager::ShowToast(const ScheduledReminder& reminder) {
    // Does nothing if the card exists; otherwise it builds one, so toast_ can be dereferenced
    // below.
    BuildToast();
    bf::GameObject& card = *toast_;
    if (auto* t = card.transform().Find("titleText")) t->gameObject().GetComponent<bf::Text>()->text = reminder.title;
    if (auto* t = card.transform().Find("text")) t->gameObject().GetComponent<bf::Text>()->text = reminder.text;
    card.SetActive(true);
    toastLeft_ = TOAST_SECONDS;
    // It drops in from above the screen and stops just under the banner ad's strip, which is drawn over it.
    bf::RectTransform& rect = bf::RectTransform::Of(card);
    rect.anchoredPosition = {0.0f, 200.0f};
    if (auto* tweens = engine().GetService<bf::TweenManager>()) {
        // Runs on real time, so the card still arrives while game time stands still. Without a
        // tween service it is put straight at its final height.
        bf::UiTween::AnchorPosY(*tweens, rect, TOAST_Y, 0.5f).SetEase(bf::Ease::OutBack).SetRealTime();
    } else {
        rect.anchoredPosition.y = TOAST_Y;
    }
}

void NotificationManager::BuildToast() {
    if (!toast_) {
        // The card lives on a canvas of its own over every scene, as a desktop notification would.
        bf::GameObject* canvas = scene().CreateGameObject("ReminderCanvas", &transform());
        canvas->AddComponent<bf::Canvas>()->sortOrder = SORT_ORDER;
        bf::RectTransform::Of(*canvas).SetStretch();
        bf::GameObject* card = scene().CreateGameObject("reminderToast", &canvas->transform());
        bf::RectTransform::Of(*card).SetPoint({0.5f, 1.0f}, {0.0f, TOAST_Y}, {980.0f, 170.0f});
        auto* back = card->AddComponent<bf::Image>();
        back->sprite = bf::UiSprite::Rounded(26.0f, "reminder-card");
        back->sprite.outlineWidth = 3.0f;
        back->sprite.outlineColor = bf::Color::Hex(0xf2c230);
        back->color = bf::Color::Hex(0x1e2430);
        auto line = [&](const char* name, float y, float size, bf::Color color, bool bold) {
            bf::GameObject* go = scene().CreateGameObject(name, &card->transform());
            // Boxes are 1.4 times the font size high, so the 44 title gets 61.6. They sit 60 left
            // of the centre to leave room for the close button at the right.
            bf::RectTransform::Of(*go).SetPoint({0.5f, 0.5f}, {-60.0f, y}, {800.0f, size * 1.4f});
            auto* t = go->AddComponent<bf::Text>();
            t->fontSize = size;
            t->color = color;
            t->bold = bold;
            t->align = bf::TextAlign::Left;
            t->raycastTarget = false;
        };
        line("titleText", 30.0f, 44.0f, bf::Color::Hex(0xf2d27a), true);
        line("text", -34.0f, 34.0f, bf::Color::Hex(0xf4f1e8), false);
        bf::GameObject* close = scene().CreateGameObject("OnCloseReminderClick", &card->transform());
        bf::RectTransform::Of(*close).SetPoint({1.0f, 0.5f}, {-70.0f, 0.0f}, {100.0f, 100.0f});
        auto* closeImage = close->AddComponent<bf::Image>();
        closeImage->sprite = bf::UiSprite::Circle();
        closeImage->color = bf::Color::Hex(0x3a465e);
        bf::Ref<NotificationManager> self(this);
        close->AddComponent<bf::Button>()->onClick.AddListener([self] {
            if (self) self->OnCloseReminderClick();
        });
        bf::GameObject* mark = scene().CreateGameObject("Label", &close->transform());
        bf::RectTransform::Of(*mark).SetStretch();
        auto* x = mark->AddComponent<bf::Text>();
        x->text = "X";
        x->fontSize = 44.0f;
        x->bold = true;
        x->color = bf::Color::Hex(0xf4f1e8);
        // The X lets clicks through to the button it covers.
        x->raycastTarget = false;
        card->SetActive(false);
        toast_ = card;
    }
}

// Serves both the close button and the timeout in Update. Clearing toastLeft_ stops the countdown
// for a card closed early.
void NotificationManager::OnCloseReminderClick() {
    toastLeft_ = 0.0f;
    if (toast_) toast_->SetActive(false);
}

void NotificationManager::ShowOnDesktop(const ScheduledReminder& reminder) {
    GameLog::Info("reminder: " + reminder.title + " - " + reminder.text);
#ifdef __EMSCRIPTEN__
    // A web page starts no desktop programs: the log line and the in-game toast are all there is.
    return;
#else
    if (!DesktopNotifierPresent()) return;
    // Our own constant texts as separate arguments: no shell is involved.
    std::vector<std::string> args = {"notify-send", "--app-name=Bannerfall", reminder.title, reminder.text};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;  // NOLINT
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv.data(), environ) == 0) spawned_.push_back(pid);
#endif
}

void NotificationManager::ReapNotifiers() {
    // Never wait on the main thread: collect the ones that have finished.
    std::erase_if(spawned_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child is running, so it stays listed. Its id
        // means it has ended and is now collected, and -1 means there is nothing to wait for; both
        // remove the entry.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}
