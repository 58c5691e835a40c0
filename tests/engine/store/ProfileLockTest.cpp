/*
 * Checks that a profile folder has one lock holder at a time and that a refused caller learns why.
 * Acquire returns an owning pointer, and the lock lasts until that pointer is reset or destroyed.
 * On failure it returns null and fills the error text, while the optional flag tells a folder held
 * by another holder from one that cannot be locked at all. The holder's process id is passed on
 * through the lock file, so the tests also start from files with old contents.
 */
#include "engine/store/ProfileLock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/TempDir.hpp"

namespace bf {
namespace {

TEST(ProfileLockTest, ASecondHolderOfTheSameFolderIsRefusedByNameUntilTheFirstLetsGo) {
    test::TempDir dir;
    std::string error;
    // Starts as the opposite of the expected result, so the check passes only if Acquire writes
    // the flag.
    bool elsewhere = true;
    auto first = ProfileLock::Acquire(dir.Path(), error, &elsewhere);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(elsewhere);

    // flock locks belong to the open file, so a second open in this process conflicts as another program's would.
    auto second = ProfileLock::Acquire(dir.Path(), error, &elsewhere);
    EXPECT_FALSE(second);
    EXPECT_TRUE(elsewhere);
    EXPECT_NE(std::string::npos, error.find("already running")) << error;
    EXPECT_NE(std::string::npos, error.find(dir.Path().string())) << error;
    EXPECT_NE(std::string::npos, error.find("process " + std::to_string(getpid()))) << error;

    first.reset();
    auto third = ProfileLock::Acquire(dir.Path(), error, &elsewhere);
    EXPECT_TRUE(third) << error;
}

TEST(ProfileLockTest, TheHolderNamedIsThisProcessWhateverAnEarlierHolderLeftInTheFile) {
    // Left by an earlier game: a longer or shorter line, digits with no newline, an empty file.
    for (const char* left : {"98765432109876543210987654321\n", "7\n", "123456789012", ""}) {
        SCOPED_TRACE(left);
        test::TempDir dir;
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before Acquire opens it.
        std::ofstream(dir.Path() / ProfileLock::FILE_NAME) << left;
        std::string error;
        auto first = ProfileLock::Acquire(dir.Path(), error);
        ASSERT_TRUE(first) << error;
        bool elsewhere = false;
        EXPECT_FALSE(ProfileLock::Acquire(dir.Path(), error, &elsewhere));
        EXPECT_TRUE(elsewhere);
        // The closing bracket straight after the id catches leftover digits: writing 4321 over
        // "123456789012" without cutting the file would read as 432156789012.
        EXPECT_NE(std::string::npos, error.find("(process " + std::to_string(getpid()) + ")")) << error;
    }
}

TEST(ProfileLockTest, OtherFoldersAreIndependentAndAnUnusableFolderIsNotMistakenForAHolder) {
    test::TempDir dir;
    std::string error;
    auto a = ProfileLock::Acquire(dir.Path(), error);
    std::filesystem::create_directory(dir.Path() / "other");
    auto b = ProfileLock::Acquire(dir.Path() / "other", error);
    EXPECT_TRUE(a && b) << error;

    bool elsewhere = true;
    auto none = ProfileLock::Acquire(dir.Path() / "missing" / "deeper", error, &elsewhere);
    EXPECT_FALSE(none);
    EXPECT_FALSE(elsewhere);
    EXPECT_NE(std::string::npos, error.find("cannot lock")) << error;
}

}  // namespace
}  // namespace bf
