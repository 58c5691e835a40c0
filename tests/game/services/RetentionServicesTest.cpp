// Our own notification, messaging and review platforms: the reminder table replaced on every schedule, a
// reminder missed while the game was closed shown once at the next start, the inbox read as untrusted text,
// and the review dialog asked once.
#include <fstream>

#include <gtest/gtest.h>

#include "ServicesFixture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DateTimeText.hpp"
#include "game/core/GameClock.hpp"
#include "game/services/FCM.hpp"
#include "game/services/IARManager.hpp"
#include "game/services/NotificationManager.hpp"

class RetentionServicesTest : public ServicesTest {};

TEST_F(RetentionServicesTest, TheReminderIsScheduledForTodayAtSixAndReplacedNotDuplicated) {
    bf::Engine engine;
    auto* manager = engine.ActiveScene().CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
    manager->profileDir = dir;
    manager->ScheduleLocal();  // at 21:47, after the reminder's hour
    manager->ScheduleLocal();
    clock.Advance(24 * 3600.0);
    manager->ScheduleLocal();  // the next day's start
    const auto rows = NotificationManager::ReadSchedule(dir);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 1000);
    EXPECT_EQ(rows[0].channel, "notification-18h");
    EXPECT_EQ(rows[0].title, "Your formation is ready!");
    EXPECT_EQ(rows[0].text, "Let's play and enjoy");
    EXPECT_EQ(rows[0].repeatSeconds, 24 * 3600);
    const auto fire = DateTimeText::Parse(rows[0].fireTime);
    ASSERT_TRUE(fire);
    EXPECT_EQ(*fire, (bf::LocalDateTime{2026, 12, 23, 18, 0, 0}));
    // It fires daily from then on.
    EXPECT_FALSE(NotificationManager::LastFiring(rows[0], {2026, 12, 23, 17, 59, 59}));
    EXPECT_EQ(NotificationManager::LastFiring(rows[0], {2026, 12, 25, 9, 0, 0}),
              (bf::LocalDateTime{2026, 12, 24, 18, 0, 0}).ToSeconds());
}

TEST_F(RetentionServicesTest, HundredsOfStartsKeepTheReminderFileSmallAndTheScheduleReadable) {
    // Each start writes the schedule and the seen moment; the file and its log stay bounded however many.
    bf::Engine engine;
    auto* manager = engine.ActiveScene().CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
    manager->profileDir = dir;
    std::uintmax_t largest = 0;
    for (int start = 0; start < 300; ++start) {
        clock.Advance(3600.0);
        manager->ScheduleLocal();
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().filename().string().rfind(NotificationManager::FILE_NAME, 0) == 0) {
                bytes += entry.file_size();
            }
        }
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
        std::unique_ptr<bf::Engine> engine = std::make_unique<bf::Engine>();
        NotificationManager* manager = nullptr;
        bool Showing() const { return manager->reminderToast() && manager->reminderToast()->activeSelf(); }
        void Run(int frames) {
            for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60.0f);
        }
    };
    auto start = [&] {
        Game game;
        game.manager =
            game.engine->ActiveScene().CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
        game.manager->profileDir = dir;
        game.Run(1);
        return game;
    };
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
        game.Run(90);
        EXPECT_TRUE(game.Showing()) << "due while running";
    }
    clock.Advance(3600.0);
    EXPECT_FALSE(start().Showing());
    // Several days closed show one reminder.
    clock.Advance(3 * 24 * 3600.0);
    EXPECT_EQ(NotificationManager::MissedReminders(dir, GameClock::Now()).size(), 1u);
}

TEST_F(RetentionServicesTest, InboxMessagesAreCleanedCappedAndReadOnce) {
    {
        std::ofstream inbox(dir / FCM::INBOX_FILE, std::ios::binary);
        inbox << "Double gold weekend!\n\x1b[31mred\x07 alert\r\n\n" << std::string(2000, 'x') << "\n";
    }
    const auto messages = FCM::InitializeFirebase(dir);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Double gold weekend!");
    EXPECT_EQ(messages[1], "[31mred alert") << "control characters dropped";
    EXPECT_EQ(messages[2].size(), FCM::kMaxMessageBytes);
    EXPECT_TRUE(FCM::InitializeFirebase(dir).empty()) << "read messages leave the inbox";
    // A message cut inside a UTF-8 sequence loses the broken piece.
    const std::string cut = FCM::Clean(std::string(FCM::kMaxMessageBytes - 1, 'a') + "\xc3\xa9");
    EXPECT_EQ(cut, std::string(FCM::kMaxMessageBytes - 1, 'a'));
}

TEST_F(RetentionServicesTest, TheReviewDialogRecordsItsAnswerAndIsAskedOnce) {
    bf::Engine engine;
    IARManager& review = IARManager::Instance(engine);
    int completed = 0;
    review.InAppReviews([&] { ++completed; });
    ASSERT_TRUE(review.reviewDialog);
    EXPECT_TRUE(review.reviewDialog->activeSelf());
    review.InAppReviews([&] { completed += 10; });  // asked again while open: one dialog, the newer action
    review.OnRateClick();
    EXPECT_EQ(completed, 10);
    EXPECT_FALSE(review.reviewDialog->activeSelf());
    EXPECT_EQ(PlayerPrefController::GetReviewAnswer(), "rated");
    review.OnRateClick();
    review.InAppReviews([&] { ++completed; });
    EXPECT_FALSE(review.reviewDialog->activeSelf()) << "never asked a second time";
    EXPECT_EQ(completed, 10);
    EXPECT_EQ(&IARManager::Instance(engine), &review);
}
