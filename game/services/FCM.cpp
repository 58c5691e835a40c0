#include "game/services/FCM.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/core/GameLog.hpp"

std::string FCM::Clean(const std::string& line) {
    std::string out;
    bool cut = false;
    for (char c : line) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fall under the
        // control character test.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) continue;
        // Only kept bytes count, so a line of exactly 512 passes whole and the next kept byte
        // causes the cut.
        if (out.size() >= kMaxMessageBytes) {
            cut = true;
            break;
        }
        out.push_back(c);
    }
    if (cut) {
        // Do not leave half a UTF-8 sequence at the cut.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        // After 511 ASCII bytes, a two-byte character leaves its lead byte last; removing it gives
        // 511 bytes.
        if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0xC0) out.pop_back();
    }
    return out;
}

namespace {

// Takes the lines at the start of the open inbox, at most FCM::kMaxInboxBytes of them: whole lines only,
// unless the file ends within the allowance (a last line without its newline is taken too) or one line is
// longer than the whole allowance (its start is taken, cut when logged, and the rest stepped over). Returns
// how many bytes they span.
std::size_t TakeLines(int fd, std::vector<std::string>& lines) {
    std::string text(FCM::kMaxInboxBytes, '\0');
    const ssize_t n = pread(fd, text.data(), text.size(), 0);
    if (n <= 0) return 0;
    text.resize(static_cast<std::size_t>(n));
    std::size_t taken = text.size();
    if (text.size() == FCM::kMaxInboxBytes) {
        const std::size_t last = text.rfind('\n');
        if (last == std::string::npos) {
            lines.push_back(text);
            char buffer[4096];
            for (ssize_t got; (got = pread(fd, buffer, sizeof buffer, static_cast<off_t>(taken))) > 0;) {
                const void* newline = std::memchr(buffer, '\n', static_cast<std::size_t>(got));
                if (newline) return taken + static_cast<std::size_t>(static_cast<const char*>(newline) - buffer) + 1;
                taken += static_cast<std::size_t>(got);
            }
            return taken;
        }
        taken = last + 1;
    }
    for (std::size_t start = 0; start < taken;) {
        std::size_t newline = text.find('\n', start);
        if (newline == std::string::npos || newline >= taken) newline = taken;
        lines.push_back(text.substr(start, newline - start));
        start = newline + 1;
    }
    return taken;
}

// Moves what follows the taken lines to the start of the file and cuts it there, so that only read messages
// leave the inbox: messages beyond this start's allowance, and any appended meanwhile, stay for the next.
bool DropTaken(int fd, std::size_t taken) {
    char buffer[4096];
    off_t from = static_cast<off_t>(taken), to = 0;
    for (;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, from);
        if (got < 0) return false;
        if (got == 0) break;
        if (pwrite(fd, buffer, static_cast<std::size_t>(got), to) != got) return false;
        from += got;
        to += got;
    }
    return ftruncate(fd, to) == 0;
}

}  // namespace

std::vector<std::string> FCM::InitializeFirebase(const std::filesystem::path& profileDir) {
    std::vector<std::string> messages;
    if (profileDir.empty()) return messages;
    GameLog::Info("Firebase correctly Initialized");
    const std::filesystem::path inbox = profileDir / INBOX_FILE;
    // Only a plain file of its own is an inbox: a link is not followed (its target is not ours to empty), and
    // a pipe or a device is never waited on.
    bool writable = true;
    int fd = open(inbox.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        writable = false;  // a read-only profile: read the messages, they stay for a later start
        fd = open(inbox.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        if (errno != ENOENT) GameLog::Warning("the message inbox " + inbox.string() + " cannot be read: " + std::strerror(errno));
        return messages;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        GameLog::Warning("the message inbox " + inbox.string() + " is not a plain file; left as it is");
        close(fd);
        return messages;
    }
    // A deliverer that appends under the same lock never loses a line between the read and the trim.
    flock(fd, LOCK_EX);
    std::vector<std::string> lines;
    const std::size_t taken = TakeLines(fd, lines);
    if (writable && taken > 0 && !DropTaken(fd, taken)) {
        GameLog::Warning("the message inbox " + inbox.string() + " cannot be emptied: " + std::strerror(errno));
    }
    flock(fd, LOCK_UN);
    close(fd);
    for (const std::string& line : lines) {
        std::string message = Clean(line);
        if (message.empty()) continue;
        OnMessageReceived("inbox", message);
        messages.push_back(std::move(message));
    }
    return messages;
}

void FCM::OnTokenReceived(const std::string&, const std::string& token) {
    GameLog::Info("Received Registration Token: " + Clean(token));
}

void FCM::OnMessageReceived(const std::string&, const std::string& message) {
    GameLog::Info("Received a new message from: " + Clean(message));
}
