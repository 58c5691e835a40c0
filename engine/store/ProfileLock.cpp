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
                                                  Failure* failure) {
    Failure none = Failure::None;
    Failure& why = failure ? *failure : none;
    why = Failure::None;
    const std::filesystem::path file = folder / FILE_NAME;
    const bool readOnly = access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = readOnly ? open(file.c_str(), O_RDONLY | flags) : open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0) {
        const int err = errno;
        if (readOnly) {
            why = Failure::ReadOnlyFolder;
            error = "the profile folder " + folder.string() + " cannot be written; nothing will be saved";
        } else {
            why = Failure::Unusable;
            error = "cannot lock the profile folder " + folder.string() + ": " + FILE_NAME +
                    (err == ELOOP ? " is a link" : std::string(": ") + std::strerror(err));
        }
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        why = Failure::Unusable;
        error = "cannot lock the profile folder " + folder.string() + ": " + FILE_NAME +
                (S_ISREG(st.st_mode) ? " has another name elsewhere" : " is not a plain file");
        close(fd);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            why = Failure::HeldElsewhere;
            const std::string holder = ReadHolder(fd);
            error = "another Bannerfall is already running on the profile " + folder.string() +
                    (holder.empty() ? "" : " (process " + holder + ")") +
                    "; close it first, or start this one with --profile DIR for another profile";
        } else {
            why = Failure::Unusable;
            error = "cannot lock the profile folder " + folder.string() + ": " + std::strerror(err);
        }
        close(fd);
        return nullptr;
    }
    if (readOnly) {
        why = Failure::ReadOnlyFolder;
        error = "the profile folder " + folder.string() + " cannot be written; nothing will be saved";
        return std::unique_ptr<ProfileLock>(new ProfileLock(fd));
    }
    // Ours now: leave our process id for a second start to name. It is written over the last holder's in
    // place, padded to one width, so the file keeps its size: shrinking and growing a file waits on the
    // disk's journal, which a busy disk makes a long wait at every start.
    std::string pid = std::to_string(getpid());
    pid.resize(kHolderWidth - 1, ' ');
    pid += '\n';
    if (st.st_size > static_cast<off_t>(pid.size())) {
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
