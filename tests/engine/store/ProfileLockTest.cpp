/*
 * Exercises the lock that lets one holder at a time use a profile folder, against real files in
 * temporary directories. Acquire yields something that tests true while the lock is held; on
 * refusal it yields a false value, an error text and a Failure that separates a folder held
 * elsewhere from one that cannot be used. The lock lasts as long as the returned object, so the
 * tests keep the first result in a variable while they try again.
 */
#include "engine/store/ProfileLock.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/support/TempDir.hpp"

namespace bf {
namespace {

TEST(ProfileLockTest, ASecondHolderOfTheSameFolderIsRefusedByNameUntilTheFirstLetsGo) {
    test::TempDir dir;
    std::string error;
    // Starts at a value success must not leave behind, so the None check below proves that Acquire
    // wrote it.
    ProfileLock::Failure failure = ProfileLock::Failure::Unusable;
    auto first = ProfileLock::Acquire(dir.Path(), error, &failure);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(failure, ProfileLock::Failure::None);

    // flock locks belong to the open file, so a second open in this process conflicts as another program's would.
    auto second = ProfileLock::Acquire(dir.Path(), error, &failure);
    EXPECT_FALSE(second);
    EXPECT_EQ(failure, ProfileLock::Failure::HeldElsewhere);
    EXPECT_NE(std::string::npos, error.find("already running")) << error;
    EXPECT_NE(std::string::npos, error.find(dir.Path().string())) << error;
    // Both attempts run in this process, so the holder's id in the message is our own.
    EXPECT_NE(std::string::npos, error.find("process " + std::to_string(getpid()))) << error;

    first.reset();
    auto third = ProfileLock::Acquire(dir.Path(), error, &failure);
    EXPECT_TRUE(third) << error;
}

TEST(ProfileLockTest, TheHolderNamedIsThisProcessWhateverAnEarlierHolderLeftInTheFile) {
    // Left by an earlier game: a longer or shorter line, digits with no newline, an empty file.
    for (const char* left : {"98765432109876543210987654321\n", "7\n", "123456789012", ""}) {
        SCOPED_TRACE(left);
        test::TempDir dir;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Acquire opens the file.
        std::ofstream(dir.Path() / ProfileLock::FILE_NAME) << left;
        std::string error;
        auto first = ProfileLock::Acquire(dir.Path(), error);
        ASSERT_TRUE(first) << error;
        ProfileLock::Failure failure = ProfileLock::Failure::None;
        EXPECT_FALSE(ProfileLock::Acquire(dir.Path(), error, &failure));
        EXPECT_EQ(failure, ProfileLock::Failure::HeldElsewhere);
        // The brackets pin both ends of the number: if 1234 were written over the long line
        // without cutting the rest, the file would read 12345432..., and "(process 1234)" would
        // not match.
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

    ProfileLock::Failure failure = ProfileLock::Failure::None;
    auto none = ProfileLock::Acquire(dir.Path() / "missing" / "deeper", error, &failure);
    EXPECT_FALSE(none);
    EXPECT_EQ(failure, ProfileLock::Failure::Unusable);
    EXPECT_NE(std::string::npos, error.find("cannot lock")) << error;
}

// Whatever is planted as the lock file, the game writes nothing through it and takes no lock on it.
TEST(ProfileLockTest, ALockFileThatIsNotAPlainFileOfItsOwnIsRefusedAndLeftUntouched) {
    const std::string kept = "someone else's file\n";
    struct Case {
        const char* what;
        // Returns void because ASSERT_EQ in the pipe case needs it; a failed assertion there
        // leaves only the lambda, not the test.
        std::function<void(const std::filesystem::path& lock, const std::filesystem::path& other)> plant;
    } cases[] = {
        {"a link to another file", [](auto& lock, auto& other) { std::filesystem::create_symlink(other, lock); }},
        {"a link to nowhere", [](auto& lock, auto& other) { std::filesystem::create_symlink(other.string() + ".x", lock); }},
        {"a second name of another file", [](auto& lock, auto& other) { std::filesystem::create_hard_link(other, lock); }},
        {"a folder", [](auto& lock, auto&) { std::filesystem::create_directory(lock); }},
        {"a pipe", [](auto& lock, auto&) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto lock = dir.Path() / ProfileLock::FILE_NAME, other = dir.Path() / "other.txt";
        // Must exist before planting, since a hard link needs an existing file to name.
        std::ofstream(other, std::ios::binary) << kept;
        c.plant(lock, other);
        std::string error;
        ProfileLock::Failure failure = ProfileLock::Failure::None;
        EXPECT_FALSE(ProfileLock::Acquire(dir.Path(), error, &failure));
        EXPECT_EQ(failure, ProfileLock::Failure::Unusable);
        EXPECT_NE(std::string::npos, error.find(dir.Path().string())) << error;
        std::ifstream in(other, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
        // The dangling link points at this name, so an open that creates missing files would
        // follow the link and make it here.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "other.txt.x")) << "nothing created through the link";
    }
}

}  // namespace
}  // namespace bf
