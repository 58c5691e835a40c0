#pragma once
// The cloud-messaging client, on our own platform: messages arrive as lines of the inbox file fcm-inbox.txt
// in the profile folder (written by whatever delivers them). The game only logs them: "Received a new
// message from: " and the message. The file's content is outside text: a start reads up to kMaxInboxBytes
// of whole lines (the rest waits for the next start), each line up to kMaxMessageBytes, control characters
// are dropped and nothing in it is ever run or used as a path. Read messages are removed from the inbox and
// nothing else: what follows them is moved up, under an flock on the file that a deliverer appending under
// the same lock respects. Only a plain file is an inbox: a link is not followed, a pipe never waited on.
#include <filesystem>
#include <string>
#include <vector>

class FCM {
public:
    static constexpr const char* INBOX_FILE = "fcm-inbox.txt";
    static constexpr std::size_t kMaxInboxBytes = 64 * 1024;
    static constexpr std::size_t kMaxMessageBytes = 512;

    // Checks the inbox once: logs "Firebase correctly Initialized" and every waiting message. Returns the
    // messages read (cleaned).
    static std::vector<std::string> InitializeFirebase(const std::filesystem::path& profileDir);
    static void OnTokenReceived(const std::string& sender, const std::string& token);
    static void OnMessageReceived(const std::string& sender, const std::string& message);
    // A line of outside text made safe to log: control characters dropped, cut at kMaxMessageBytes.
    static std::string Clean(const std::string& line);
};
