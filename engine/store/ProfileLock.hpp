#pragma once
// One running game per profile folder. The profile store is single-writer: two programs writing the same
// profile.db would each commit over the other's progress. Acquire() takes an exclusive flock on
// "<folder>/profile.lock" and holds it for the object's lifetime; the kernel drops it when the process ends,
// however it ends, so a crashed game never leaves a stale lock behind. The file holds the holder's process id,
// which the refusal message names.
#include <filesystem>
#include <memory>
#include <string>

namespace bf {

class ProfileLock {
public:
    static constexpr const char* FILE_NAME = "profile.lock";

    // The lock on folder, or null with a message in error. *heldElsewhere (when given) tells the two failures
    // apart: true when another program holds the lock (the message names the folder and, when known, that
    // program's process id), false when no lock could be taken at all (the file cannot be created, the file
    // system has no locks).
    static std::unique_ptr<ProfileLock> Acquire(const std::filesystem::path& folder, std::string& error,
                                                bool* heldElsewhere = nullptr);

    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

private:
    explicit ProfileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace bf
