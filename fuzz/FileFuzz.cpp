// The files the game keeps beside the profile and the keys it reads at start, as whatever bytes a damaged
// disk or another program leaves there:
//   notifications_db  the bytes as notifications.db: reading never fails or waits, a new schedule is always kept
//   inbox             the bytes as the message inbox: messages come out clean and bounded, each line once, and
//                     the inbox empties in a bounded number of starts
//   profile_lock      the bytes as an earlier profile.lock: it is still ours to lock, and a second holder is
//                     told this process's id
//   window_state      the window keys as any stored values: the window opens inside its bounds
//   control_map       controls named and placed by the bytes: every line of the map reads back as a place and
//                     a path, and the map is written whole
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/ControlMap.hpp"
#include "engine/app/WindowMemory.hpp"
#include "engine/core/Core.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/store/ProfileLock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "fuzz/FuzzTarget.hpp"
#include "game/services/FCM.hpp"
#include "game/services/NotificationManager.hpp"

namespace {

using Bytes = std::string;
namespace fs = std::filesystem;

// Takes numbers and texts off the front of the input; an exhausted input gives zeros and "".
struct Reader {
    // Held by reference, so the input must outlive the reader.
    const Bytes& bytes;
    std::size_t at = 0;
    // Big-endian, from at most four bytes. With only 01 02 left the result is 0x0102 = 258, not a
    // value padded to four bytes.
    std::uint32_t Word() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4 && at < bytes.size(); ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at++]);
        return v;
    }
    // One length byte, then up to 23 characters: a byte of 30 asks for 30 % 24 = 6. Near the end
    // of the input substr returns what is left, and at advances by that real length, so it never
    // passes the end.
    std::string Text() {
        const std::size_t n = at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) % 24 : 0;
        std::string s = bytes.substr(std::min(at, bytes.size()), n);
        at += s.size();
        return s;
    }
};

// A fresh folder for one input.
fs::path Folder(const char* name) {
    const fs::path dir = fuzz::ScratchDir() / name;
    std::error_code ec;
    // Clearing first keeps one input's files from affecting the next. An error here is ignored,
    // while create_directories below throws if the folder cannot be made.
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

void NotificationsDb(const Bytes& bytes) {
    const fs::path dir = Folder("notifications");
    fuzz::WriteFile(dir / NotificationManager::FILE_NAME, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                    bytes.size());
    const bf::LocalDateTime now{2026, 12, 22, 21, 47, 5};
    // The results of these two calls are dropped: on arbitrary bytes they only have to return.
    NotificationManager::ReadSchedule(dir);
    NotificationManager::MissedReminders(dir, now);
    // The fire time lies 3 h 47 min 5 s before now, so the reminder is already due when the checks
    // below ask about it.
    const ScheduledReminder reminder{NotificationManager::ID_18H, NotificationManager::CHANNEL_18H,
                                     "12/22/2026 18:00:00", "Your formation is ready!", "Let's play and enjoy", 86400};
    if (!NotificationManager::ReplaceSchedule(dir, {reminder}, &now)) fuzz::Fail("a new schedule was not kept");
    const auto rows = NotificationManager::ReadSchedule(dir);
    // Exactly one row proves that the new schedule replaced whatever the damaged file held instead
    // of being added to it.
    if (rows.size() != 1 || rows[0].fireTime != reminder.fireTime) fuzz::Fail("the new schedule reads otherwise");
    if (!NotificationManager::MarkSeen(dir, reminder.id, now)) fuzz::Fail("the seen moment was not kept");
    // The reminder's time has passed, so this holds only if the seen moment just stored is taken
    // into account.
    if (!NotificationManager::MissedReminders(dir, now).empty()) fuzz::Fail("a reminder seen now counts as missed");
}

void Inbox(const Bytes& bytes) {
    const fs::path dir = Folder("inbox");
    fuzz::WriteFile(dir / FCM::INBOX_FILE, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // One start for each full kMaxInboxBytes, one for the remainder and one to spare: a file 2.5
    // times that size gets 2 + 2 = 4 starts to empty.
    const std::size_t starts = bytes.size() / FCM::kMaxInboxBytes + 2;
    // The extra one counts a last line without a newline: "a\nb" has one newline and two lines.
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    // Counts across all starts, so messages delivered again by a later start also use up the
    // allowance of lines.
    std::size_t read = 0;
    for (std::size_t i = 0; i < starts; ++i) {
        for (const std::string& message : FCM::InitializeFirebase(dir)) {
            if (++read > lines) fuzz::Fail("more messages than lines in the inbox");
            if (message.empty() || message.size() > FCM::kMaxMessageBytes) fuzz::Fail("a message of a wrong size");
            for (const char c : message) {
                // As a signed char, bytes from 0x80 up would be negative and fail the test below;
                // unsigned, the bytes of UTF-8 text pass.
                const auto b = static_cast<unsigned char>(c);
                if (b < 0x20 || b == 0x7f) fuzz::Fail("a control character in a message");
            }
        }
    }
    std::error_code ec;
    // file_size sets ec when the file is missing, and ec is tested after the call, so a removed
    // inbox counts as emptied.
    if (fs::file_size(dir / FCM::INBOX_FILE, ec) != 0 && !ec) fuzz::Fail("the inbox did not empty");
}

void Lock(const Bytes& bytes) {
    const fs::path dir = Folder("lock");
    fuzz::WriteFile(dir / bf::ProfileLock::FILE_NAME, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                    bytes.size());
    std::string error;
    // Starts as a failure, so the check below passes only if Acquire itself reports None.
    bf::ProfileLock::Failure failure = bf::ProfileLock::Failure::Unusable;
    // Stays in scope to the end of the function: the second Acquire must meet a lock that is still
    // held.
    auto held = bf::ProfileLock::Acquire(dir, error, &failure);
    if (!held || failure != bf::ProfileLock::Failure::None) fuzz::Fail("an earlier lock file could not be locked: " + error);
    if (bf::ProfileLock::Acquire(dir, error, &failure) || failure != bf::ProfileLock::Failure::HeldElsewhere)
        fuzz::Fail("a second holder was not refused");
    // The file first held the input's bytes, so finding this process's id in the message shows
    // that they did not pass for the holder's.
    if (error.find("(process " + std::to_string(getpid()) + ")") == std::string::npos)
        fuzz::Fail("the refusal does not name this process: " + error);
}

void WindowState(const Bytes& bytes) {
    Reader in{bytes};
    bf::MemoryStore store;
    const char* keys[] = {bf::WindowMemory::WIDTH_KEY, bf::WindowMemory::HEIGHT_KEY, bf::WindowMemory::FULLSCREEN_KEY};
    for (const char* key : keys) {
        // The first word picks the stored type, so a key may hold an integer, a float, a text or
        // nothing, whatever type Restore expects.
        switch (in.Word() % 4) {
            case 0: store.SetInt(key, static_cast<std::int32_t>(in.Word())); break;
            case 1: {
                const std::uint32_t raw = in.Word();
                float f;
                // Copying the raw bits reaches NaN, the infinities and denormals, which converting
                // an integer to float would not.
                std::memcpy(&f, &raw, sizeof f);
                store.SetFloat(key, f);
                break;
            }
            case 2: store.SetString(key, in.Text()); break;
            default: break;  // absent
        }
    }
    bf::WindowOptions window;
    bf::WindowMemory::Restore(store, window);
    if (window.width < bf::WindowMemory::MIN_WIDTH || window.width > bf::WindowMemory::MAX_SIZE ||
        window.height < bf::WindowMemory::MIN_HEIGHT || window.height > bf::WindowMemory::MAX_SIZE)
        fuzz::Fail("a restored window outside its bounds: " + std::to_string(window.width) + "x" +
                   std::to_string(window.height));
    // What is remembered back reads back the same.
    bf::WindowMemory::RememberSize(store, window.width, window.height);
    // A fresh object, so the sizes compared below cannot be left over from the first Restore.
    bf::WindowOptions again;
    bf::WindowMemory::Restore(store, again);
    if (again.width != window.width || again.height != window.height) fuzz::Fail("a remembered size reads otherwise");
}

void ControlMapTarget(const Bytes& bytes) {
    Reader in{bytes};
    // One engine serves every input; the static initialiser below registers the scene once, so
    // index 0 stays the same scene.
    static bf::Engine engine;
    static const bool registered = [] {
        engine.scenes().Register("Map", [](bf::Scene&) {});
        return true;
    }();
    (void)registered;
    engine.scenes().LoadNow(0);  // a fresh scene for every input
    bf::Scene& scene = engine.ActiveScene();
    bf::GameObject* canvas = scene.CreateGameObject(in.Text());
    canvas->AddComponent<bf::RectTransform>();
    canvas->AddComponent<bf::Canvas>();
    const int controls = static_cast<int>(in.Word() % 6);
    for (int i = 0; i < controls; ++i) {
        bf::GameObject* go = scene.CreateGameObject(in.Text(), &canvas->transform());
        // Gives -1000 to 2999, so places off the screen and negative sizes occur: a word of 4500
        // becomes 500 - 1000 = -500.
        auto coordinate = [&] { return static_cast<float>(static_cast<int>(in.Word() % 4000) - 1000); };
        // Separate declarators are evaluated left to right, so the same input always gives the
        // same layout; calls inside one argument list would have no fixed order.
        const float x = coordinate(), y = coordinate(), w = coordinate(), h = coordinate();
        go->AddComponent<bf::RectTransform>()->SetPoint({0.0f, 1.0f}, {x, -y}, {w, h}, {0.0f, 1.0f});
        go->AddComponent<bf::Image>();
        go->AddComponent<bf::Button>()->interactable = in.Word() % 5 != 0;
    }
    // Each side runs from 0 to 19999, so a window without area is tried too.
    const int windowW = static_cast<int>(in.Word() % 20000), windowH = static_cast<int>(in.Word() % 20000);
    const std::string map = bf::ControlMap::Describe(scene, bf::Letterbox(windowW, windowH, 1920, 1080));
    std::istringstream lines(map);
    std::string line;
    if (!std::getline(lines, line) || line.rfind("scene ", 0) != 0) fuzz::Fail("the map does not start with its scene");
    int listed = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        long long x, y, w, h;
        std::string path;
        // Reading h stops at the separator, so the rest of the line keeps its leading space: "10
        // 20 30 40 A/B" leaves " A/B". A line break let through from a control's name would split
        // its line and fail here.
        if (!(fields >> x >> y >> w >> h) || !std::getline(fields, path) || path.empty() || path[0] != ' ')
            fuzz::Fail("a map line that does not read as a place and a path: " + line);
        ++listed;
    }
    // Fewer lines than controls is accepted; only extra ones break the property.
    if (listed > controls) fuzz::Fail("more map lines than controls");
    const fs::path dir = Folder("controls");
    // Uses the same scene and window size as Describe above, so both texts must match byte for
    // byte.
    bf::ControlMap file(engine, dir / "controls.txt", [&] { return bf::Letterbox(windowW, windowH, 1920, 1080); });
    std::string error;
    if (!file.Open(error)) fuzz::Fail("the map was not written: " + error);
    // Read while the ControlMap is still alive, so Open itself must have put the whole text on
    // disk.
    std::ifstream written(dir / "controls.txt", std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(written), {}) != map) fuzz::Fail("the map file is not whole");
}

struct Target {
    const char* name;
    void (*run)(const Bytes&);
};
// A target is reachable only through its entry here, and the name must equal the program's name
// after "fuzz_".
const Target kTargets[] = {
    {"notifications_db", NotificationsDb}, {"inbox", Inbox},         {"profile_lock", Lock},
    {"window_state", WindowState},         {"control_map", ControlMapTarget},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Looked up on the first input and kept for the process, so the target's name must be set
    // before then. Fail does not return, so an unknown name never yields a null pointer.
    static const Target* target = [] {
        for (const Target& t : kTargets)
            if (fuzz::TargetName() == t.name) return &t;
        fuzz::Fail(std::string("no file target named ") + fuzz::TargetName());
    }();
    // The temporary copy lives until run returns, which covers each Reader that refers to it.
    target->run(Bytes(reinterpret_cast<const char*>(data), size));
    return 0;
}
