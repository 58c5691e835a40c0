#pragma once
// One running game per profile folder. The profile store is single-writer: two programs writing the same
// profile.db would each commit over the other's progress. Acquire() takes an exclusive flock on
// "<folder>/profile.lock" and holds it for the object's lifetime; the kernel drops it when the process ends,
// however it ends, so a crashed game never leaves a stale lock behind. The file holds the holder's process id,
// which the refusal message names.
//
// The lock file is the game's own: it is opened without following a link and must be a plain file with one
// name, so a link or a second name planted there never lets the game write over someone else's file, and a
// pipe or a device is never waited on.
#include <filesystem>
#include <memory>
#include <string>

namespace bf {

class ProfileLock {
public:
    static constexpr const char* FILE_NAME = "profile.lock";

    enum class Failure {
        None,
        HeldElsewhere,   // another program holds it: the message names the folder and, when known, its process id
        ReadOnlyFolder,  // the folder cannot be written: nothing can be saved there, and nothing is
        Unusable,        // the lock file is not a plain file of its own, or the file system has no locks
    };

    // The lock on folder, or null with a message in error and the kind of failure in *failure (when given).
    // In a folder that cannot be written an existing lock file is still locked for reading, so a game that
    // holds it is still told apart: the lock is then returned and *failure is ReadOnlyFolder.
    static std::unique_ptr<ProfileLock> Acquire(const std::filesystem::path& folder, std::string& error,
                                                Failure* failure = nullptr);

    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

private:
    explicit ProfileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace bf
