/*
 * Reads the inbox file once, cleans and logs each line, then deletes the file and returns the
 * messages. Clean is applied to all text before it reaches the log.
 */
#include "game/services/FCM.hpp"

#include <fstream>
#include <sstream>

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

std::vector<std::string> FCM::InitializeFirebase(const std::filesystem::path& profileDir) {
    std::vector<std::string> messages;
    if (profileDir.empty()) return messages;
    GameLog::Info("Firebase correctly Initialized");
    const std::filesystem::path inbox = profileDir / INBOX_FILE;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(inbox, ec)) return messages;
    std::ifstream in(inbox, std::ios::binary);
    std::string text(kMaxInboxBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(kMaxInboxBytes));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // Windows refuses to delete a file that is still open, so the stream is closed before the
    // removal below.
    in.close();
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string message = Clean(line);
        if (message.empty()) continue;
        OnMessageReceived("inbox", message);
        messages.push_back(std::move(message));
    }
    std::filesystem::remove(inbox, ec);
    return messages;
}

void FCM::OnTokenReceived(const std::string&, const std::string& token) {
    GameLog::Info("Received Registration Token: " + Clean(token));
}

void FCM::OnMessageReceived(const std::string&, const std::string& message) {
    GameLog::Info("Received a new message from: " + Clean(message));
}
