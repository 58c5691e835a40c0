// Our own notification, messaging and review platforms: the reminder table replaced on every schedule, the
// inbox read as untrusted text, and the review dialog asked once.
#include <fstream>

#include <gtest/gtest.h>

#include "ServicesFixture.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/DateTimeText.hpp"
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
