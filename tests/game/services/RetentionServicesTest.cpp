// Our own notification, messaging and review platforms: the reminder table replaced on every schedule, a
// reminder missed while the game was closed shown once at the next start, the inbox read as untrusted text,
// and the review dialog asked once.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesFixture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DateTimeText.hpp"
#include "game/core/GameClock.hpp"
#include "game/services/FCM.hpp"
#include "game/services/IARManager.hpp"
#include "game/services/NotificationManager.hpp"

// Runs reminders, inbox messages and the review prompt through repeated starts of the game, with
// files kept in the fixture's dir and time moved by its clock. A start is either a direct call,
// such as ScheduleLocal or InitializeFirebase, or a fresh engine whose first frame does the work.
// What one start leaves on disk decides what the next one shows, so the order of the clock
// advances and starts within a test matters.
class RetentionServicesTest : public ServicesTest {};

TEST_F(RetentionServicesTest, TheReminderIsScheduledForTodayAtSixAndReplacedNotDuplicated) {
    bf::Engine engine;
    auto* manager = engine.ActiveScene().CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
    // The directory has to be set before the schedule is written, because ReadSchedule below looks
    // in the same place.
    manager->profileDir = dir;
    manager->ScheduleLocal();  // at 21:47, after the reminder's hour
    manager->ScheduleLocal();
    clock.Advance(24 * 3600.0);
    manager->ScheduleLocal();  // the next day's start
    const auto rows = NotificationManager::ReadSchedule(dir);
    // Three calls on two different days leave one row, so a schedule replaces what was there
    // instead of adding to it.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 1000);
    EXPECT_EQ(rows[0].channel, "notification-18h");
    EXPECT_EQ(rows[0].title, "Your formation is ready!");
    EXPECT_EQ(rows[0].text, "Let's play and enjoy");
    EXPECT_EQ(rows[0].repeatSeconds, 24 * 3600);
    const auto fire = DateTimeText::Parse(rows[0].fireTime);
    ASSERT_TRUE(fire);
    // The clock stands at 21:47 on the 23rd, yet the fire time is 18:00 of that same day. A first
    // fire time may therefore already be past when it is stored.
    EXPECT_EQ(*fire, (bf::LocalDateTime{2026, 12, 23, 18, 0, 0}));
    // It fires daily from then on.
    EXPECT_FALSE(NotificationManager::LastFiring(rows[0], {2026, 12, 23, 17, 59, 59}));
    // The result is the latest whole repeat at or before the given moment. From 12/23 18:00 to
    // 12/25 09:00 is 39 hours, which holds one full repeat of 24, so the answer is 12/24 18:00.
    // One second before the first firing there is no result.
    EXPECT_EQ(NotificationManager::LastFiring(rows[0], {2026, 12, 25, 9, 0, 0}),
              (bf::LocalDateTime{2026, 12, 24, 18, 0, 0}).ToSeconds());
}

TEST_F(RetentionServicesTest, HundredsOfStartsKeepTheReminderFileSmallAndTheScheduleReadable) {
    // Each start writes the schedule and the seen moment; the file and its log stay bounded however many.
    bf::Engine engine;
    auto* manager = engine.ActiveScene().CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
    manager->profileDir = dir;
    std::uintmax_t largest = 0;
    // 300 starts an hour apart cover 12.5 days, so the stored fire date has to change along the
    // way too.
    for (int start = 0; start < 300; ++start) {
        clock.Advance(3600.0);
        manager->ScheduleLocal();
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // Matching by prefix also counts the files SQLite keeps beside a database, whose names
            // are the database name plus a suffix.
            if (entry.path().filename().string().rfind(NotificationManager::FILE_NAME, 0) == 0) {
                bytes += entry.file_size();
            }
        }
        // The peak is taken after each start, since a log can shrink again before the last one and
        // hide its growth.
        largest = std::max(largest, bytes);
    }
    EXPECT_LT(largest, 512u * 1024u);
    const auto rows = NotificationManager::ReadSchedule(dir);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fireTime, DateTimeText::Format(NotificationManager::FirstFireTime(GameClock::Now())));
}

TEST_F(RetentionServicesTest, AReminderThatFellDueWhileClosedShowsOnceAtTheNextStart) {
    // One start of the game: its first frame shows what was missed and schedules again.
    struct Game {
        // The engine sits on the heap, so the manager pointer stays valid when a Game is returned
        // by value.
        std::unique_ptr<bf::Engine> engine = std::make_unique<bf::Engine>();
        NotificationManager* manager = nullptr;
        // The toast may not exist yet, so a null one counts as not showing.
        bool Showing() const { return manager->reminderToast() && manager->reminderToast()->activeSelf(); }
        void Run(int frames) {
            for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60.0f);
        }
    };
    auto start = [&] {
        Game game;
        game.manager =
            game.engine->ActiveScene().CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
        // This must come before the first frame, which already reads the missed reminders from the
        // directory.
        game.manager->profileDir = dir;
        game.Run(1);
        return game;
    };
    // The temporary Game is destroyed at the end of this check, which closes the game. The later
    // starts rely on that.
    EXPECT_FALSE(start().Showing()) << "the first start at 21:47 has nothing to show";
    EXPECT_TRUE(NotificationManager::MissedReminders(dir, GameClock::Now()).empty());
    clock.Advance(12 * 3600.0);  // 09:47 the next morning: 18:00 has not come again
    EXPECT_FALSE(start().Showing()) << "yesterday's 18:00 fired before the game was last seen running";
    clock.Advance(10 * 3600.0);  // 19:47: today's 18:00 came while the game was closed
    ASSERT_EQ(NotificationManager::MissedReminders(dir, GameClock::Now()).size(), 1u);
    {
        Game game = start();
        ASSERT_TRUE(game.Showing());
        bf::Transform* title = game.manager->reminderToast()->transform().Find("titleText");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->gameObject().GetComponent<bf::Text>()->text, "Your formation is ready!");
        // The extra 1.5 seconds of frames give the card time to leave after TOAST_SECONDS are
        // over.
        game.Run(static_cast<int>(60 * (NotificationManager::TOAST_SECONDS + 1.5f)));
        EXPECT_FALSE(game.Showing()) << "the card goes by itself";
    }
    EXPECT_FALSE(start().Showing()) << "shown once";

    // A game running through 18:00 shows it then; the next start has nothing left to show.
    clock.Advance(21 * 3600.0);  // 16:47 the day after
    {
        Game game = start();
        EXPECT_FALSE(game.Showing());
        clock.Advance(1.5 * 3600.0);
        // The clock has moved to 18:17 under a running game. The 90 frames, 1.5 seconds, give the
        // manager time to notice it without a restart.
        game.Run(90);
        EXPECT_TRUE(game.Showing()) << "due while running";
    }
    clock.Advance(3600.0);
    EXPECT_FALSE(start().Showing());
    // Several days closed show one reminder.
    clock.Advance(3 * 24 * 3600.0);
    // 18:00 has passed three times since the last start, but one row yields one reminder, not one
    // for each missed day.
    EXPECT_EQ(NotificationManager::MissedReminders(dir, GameClock::Now()).size(), 1u);
}

// notifications.db is the game's own: whatever stands in its place, the start neither hangs on it nor
// writes into someone else's file, and the next schedule is kept in a fresh database.
TEST_F(RetentionServicesTest, ADamagedOrForeignNotificationsFileIsSetAsideAndTheReminderScheduledAgain) {
    const std::filesystem::path file = dir / NotificationManager::FILE_NAME, other = dir / "other.db";
    const ScheduledReminder reminder{1000, "notification-18h", "12/22/2026 18:00:00", "t", "x", 86400};
    auto makeOther = [&] {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE mine(x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    auto otherTables = [&] {
        sqlite3* db = nullptr;
        // Opened read-only, so the check cannot change or create the file it inspects.
        sqlite3_open_v2(other.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        std::string names;
        sqlite3_prepare_v2(db, "SELECT group_concat(name) FROM sqlite_master", -1, &st, nullptr);
        // group_concat yields NULL when there are no rows, so the text pointer is tested before a
        // string is built from it.
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            names = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return names;
    };
    struct Case {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"garbage bytes", [&] { std::ofstream(file, std::ios::binary) << std::string(3000, '\x5a'); }},
        {"a link to another database", [&] { makeOther(); std::filesystem::create_symlink(other, file); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty directory. remove_all also takes a planted folder, and it
        // removes a link without touching the link's target.
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
        c.plant();
        // Reading must come back even if nothing ever writes into a pipe.
        auto read = std::async(std::launch::async, [&] { return NotificationManager::MissedReminders(dir, clock.Now()); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "reading the schedule waits on the file";
            // Opening the write end releases a reader blocked on the pipe; without it read.get()
            // would hang the whole test run. O_NONBLOCK makes this open fail at once when nobody
            // is reading.
            if (const int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) close(fd);  // lets it go
        }
        EXPECT_TRUE(read.get().empty());
        // The return value must be true although the path was occupied, so whatever stood there
        // has been moved out of the way first.
        EXPECT_TRUE(NotificationManager::ReplaceSchedule(dir, {reminder}, nullptr));
        const auto rows = NotificationManager::ReadSchedule(dir);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].fireTime, reminder.fireTime);
        // symlink_status does not follow links, so a link still standing here would fail even if
        // it led to a regular file.
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
        // Only the link case creates other.db, so the other cases skip this check.
        if (std::filesystem::exists(other)) {
            EXPECT_EQ(otherTables(), "mine") << "nothing written into its target";
        }
    }
}

TEST_F(RetentionServicesTest, InboxMessagesAreCleanedCappedAndReadOnce) {
    {
        std::ofstream inbox(dir / FCM::INBOX_FILE, std::ios::binary);
        // One line is one message. The blank line after the alert gives none, so four lines make
        // three messages.
        inbox << "Double gold weekend!\n\x1b[31mred\x07 alert\r\n\n" << std::string(2000, 'x') << "\n";
    }
    const auto messages = FCM::InitializeFirebase(dir);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Double gold weekend!");
    // Only the escape byte itself goes; the printable rest of the colour sequence stays as text.
    EXPECT_EQ(messages[1], "[31mred alert") << "control characters dropped";
    // The 2000 characters are cut to exactly the cap, not refused.
    EXPECT_EQ(messages[2].size(), FCM::kMaxMessageBytes);
    EXPECT_TRUE(FCM::InitializeFirebase(dir).empty()) << "read messages leave the inbox";
    // A message cut inside a UTF-8 sequence loses the broken piece.
    const std::string cut = FCM::Clean(std::string(FCM::kMaxMessageBytes - 1, 'a') + "\xc3\xa9");
    EXPECT_EQ(cut, std::string(FCM::kMaxMessageBytes - 1, 'a'));
}

TEST_F(RetentionServicesTest, AnInboxPastOneStartsAllowanceIsReadWholeOverSeveralStartsAndLosesNothing) {
    std::vector<std::string> sent;
    {
        std::ofstream inbox(dir / FCM::INBOX_FILE, std::ios::binary);
        for (int i = 0; i < 2000; ++i) {
            // Each line has its own number and runs to 90 to 93 bytes, about 187 KB in all, so a
            // lost, doubled or split line shows in the comparison.
            sent.push_back("message " + std::to_string(i) + " " + std::string(80, static_cast<char>('a' + i % 26)));
            inbox << sent.back() << "\n";
        }
    }
    std::vector<std::string> read;
    // Ten starts at most, so an inbox that never drains fails the comparison below instead of
    // looping forever.
    for (int start = 0; start < 10 && read.size() < 2001; ++start) {
        const auto messages = FCM::InitializeFirebase(dir);
        if (start == 0) {
            EXPECT_LT(messages.size(), 2000u) << "one start reads a bounded share";
            // Appended while unread lines are still waiting: taking out the read share must keep
            // both the rest and this new line, in that order.
            std::ofstream(dir / FCM::INBOX_FILE, std::ios::binary | std::ios::app) << "arrived later\n";
            sent.push_back("arrived later");
        }
        read.insert(read.end(), messages.begin(), messages.end());
    }
    EXPECT_EQ(read, sent) << "every line once, whole and in order";
    EXPECT_TRUE(FCM::InitializeFirebase(dir).empty());
}

TEST_F(RetentionServicesTest, AnInboxThatIsNotAPlainFileIsLeftAsItIs) {
    const std::filesystem::path inbox = dir / FCM::INBOX_FILE, other = dir / "elsewhere.txt";
    std::ofstream(other, std::ios::binary) << "not for the game\n";
    const std::function<void()> kinds[] = {
        [&] { std::filesystem::create_symlink(other, inbox); },
        [&] { ASSERT_EQ(mkfifo(inbox.c_str(), 0600), 0); },  // a pipe nobody writes to: no wait
        [&] { std::filesystem::create_directory(inbox); },
    };
    for (const auto& make : kinds) {
        make();
        const auto kind = std::filesystem::symlink_status(inbox).type();
        EXPECT_TRUE(FCM::InitializeFirebase(dir).empty()) << static_cast<int>(kind);
        // Messages that have been read leave a normal inbox, so following the link would empty a
        // file that belongs to someone else. The kind is compared to show that nothing was
        // replaced either.
        EXPECT_EQ(std::filesystem::symlink_status(inbox).type(), kind) << "left where it is";
        std::ifstream in(other, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not for the game\n");
        // Clears the path for the next kind. remove acts on the link itself, and the folder is
        // empty, so it works for all three.
        std::filesystem::remove(inbox);
    }
}

TEST_F(RetentionServicesTest, TheReviewDialogRecordsItsAnswerAndIsAskedOnce) {
    bf::Engine engine;
    IARManager& review = IARManager::Instance(engine);
    int completed = 0;
    review.InAppReviews([&] { ++completed; });
    ASSERT_TRUE(review.reviewDialog);
    EXPECT_TRUE(review.reviewDialog->activeSelf());
    // The newer action replaces the waiting one, so a single click brings the count to 10, not to
    // 1 or 11.
    review.InAppReviews([&] { completed += 10; });  // asked again while open: one dialog, the newer action
    review.OnRateClick();
    EXPECT_EQ(completed, 10);
    EXPECT_FALSE(review.reviewDialog->activeSelf());
    EXPECT_EQ(PlayerPrefController::GetReviewAnswer(), "rated");
    // The answer is already stored and the dialog closed, so neither another click nor another
    // request runs an action, and the count stays at 10.
    review.OnRateClick();
    review.InAppReviews([&] { ++completed; });
    EXPECT_FALSE(review.reviewDialog->activeSelf()) << "never asked a second time";
    EXPECT_EQ(completed, 10);
    // The instance belongs to the engine: asking again with the same one returns the same object.
    EXPECT_EQ(&IARManager::Instance(engine), &review);
}
