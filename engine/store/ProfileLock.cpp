#include "engine/store/ProfileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bf {

namespace {

// Width of the holder's line: a process id and spaces, then a newline.
constexpr std::size_t kHolderWidth = 24;

// The process id written by the holder, or "" when the file says nothing readable.
std::string ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return "";
    std::string pid;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid += text[i];
    return pid;
}

}  // namespace

std::unique_ptr<ProfileLock> ProfileLock::Acquire(const std::filesystem::path& folder, std::string& error,
                                                  bool* heldElsewhere) {
    if (heldElsewhere) *heldElsewhere = false;
    const std::filesystem::path file = folder / FILE_NAME;
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot lock the profile folder " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            if (heldElsewhere) *heldElsewhere = true;
            const std::string holder = ReadHolder(fd);
            error = "another Bannerfall is already running on the profile " + folder.string() +
                    (holder.empty() ? "" : " (process " + holder + ")") +
                    "; close it first, or start this one with --profile DIR for another profile";
        } else {
            error = "cannot lock the profile folder " + folder.string() + ": " + std::strerror(why);
        }
        close(fd);
        return nullptr;
    }
    // Ours now: leave our process id for a second start to name. It is written over the last holder's in
    // place, padded to one width, so the file keeps its size: shrinking and growing a file waits on the
    // disk's journal, which a busy disk makes a long wait at every start.
    std::string pid = std::to_string(getpid());
    pid.resize(kHolderWidth - 1, ' ');
    pid += '\n';
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(pid.size())) {
        [[maybe_unused]] const int shrunk = ftruncate(fd, static_cast<off_t>(pid.size()));
    }
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    return std::unique_ptr<ProfileLock>(new ProfileLock(fd));
}

ProfileLock::~ProfileLock() {
    flock(fd_, LOCK_UN);
    close(fd_);
}

}  // namespace bf
