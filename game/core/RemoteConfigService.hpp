#pragma once
// Our remote configuration service: a key-value document fetched from a URL (file://, http:// or https://)
// on a worker thread. The document is a JSON object whose every value is text:
//   { "SHOW_INTER_AT_LEVEL": "3", "LEVEL_UNLOCK_UPGRADE": "10,15,20" }
//
// Use: register defaults, Fetch (with a cache age), Activate, then read keys as 64-bit integer, boolean or
// text. A read returns the activated remote value, else the registered default, else the static value
// (0, false, ""). Every value is held as text and converted on read by the rules of ToInt64 and ToBool.
//
// Threads: every member is called on the main thread. Fetch starts the transfer on a worker thread and
// returns at once; Update, called once a frame, hands a finished transfer to the main thread and runs the
// completions there, so a completion never runs inside Fetch or Activate. Nothing here blocks a frame.
//
// A file:// URL must name a regular file (a FIFO, a device or a folder is refused); the game reads it
// itself, opened without blocking, so a FIFO with no writer cannot hang the fetch. http(s) redirects are followed
// kMaxRedirects times within the same time and size limits; a redirect that cannot be followed is reported
// as one.
//
// Failures: a transfer that fails, times out, passes kMaxDocumentBytes, or brings something that is not a
// JSON object of texts changes no value and writes one warning line (GameLog); the completion still runs,
// with succeeded false. With no URL there is no transfer and no warning.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// How a fetch or an activation ended.
struct RemoteConfigTask {
    bool succeeded = false;
    std::string fault;  // empty on success
};

class RemoteConfigService {
public:
    static constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};         // whole transfer
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{3000};  // connection set-up
    // An http(s) answer that moved is followed this many times, to http(s) addresses only.
    static constexpr int kMaxRedirects = 3;
    // How long the destructor waits for an aborted transfer before leaving its worker to finish alone.
    static constexpr std::chrono::milliseconds kExitGrace{500};

    enum class ValueSource { Static, Default, Remote };
    using Completion = std::function<void(const RemoteConfigTask& task)>;

    RemoteConfigService() = default;
    // Aborts a transfer in flight and waits at most kExitGrace for its worker; the exit never waits on a
    // fetch.
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Where the next Fetch reads from; "" means no remote configuration.
    void SetUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }
    // The transfer's total time limit; the connection limit is the smaller of this and kDefaultConnectTimeout.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    // Registered defaults, stored as text: integers in decimal, booleans as "true" / "false".
    void SetDefault(const std::string& key, std::int32_t value);
    void SetDefault(const std::string& key, bool value);
    void SetDefault(const std::string& key, const std::string& value);
    void SetDefault(const std::string& key, const char* value) { SetDefault(key, std::string(value)); }

    // Fetches the document unless the last successful fetch is younger than cacheAge (0: always fetch).
    // The fetched values wait for Activate. done runs on the main thread from a later Update. A Fetch while
    // one is running joins it.
    void Fetch(std::chrono::seconds cacheAge, Completion done);
    // Makes the last fetched values the active ones (succeeded false when nothing new was fetched). done
    // runs from the next Update.
    void Activate(Completion done);
    // Once a frame, on the main thread.
    void Update();
    // Makes values the active ones at once, as a fetch and its activation would (tools and fuzzing).
    void SetActiveValues(std::map<std::string, std::string> values) { active_ = std::move(values); }
    bool FetchInProgress() const { return result_.valid(); }

    std::int64_t GetInt64(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    ValueSource GetSource(const std::string& key) const;

    // The text conversions of the reads.
    //
    // Integer: surrounding white space is ignored. A decimal integer with an optional sign gives its value
    // ("42", " 5" -> 5, "-3", "+7"). A decimal number with a fraction or exponent gives its value truncated
    // towards zero ("12.7" -> 12, "-2.9" -> -2, "1e3" -> 1000). Anything else gives 0: words and booleans
    // ("abc", "true" -> 0), "", partial numbers ("12abc", "0x10"), values outside the 64-bit range, NaN and
    // infinities.
    static std::int64_t ToInt64(std::string_view text);
    // Boolean: surrounding white space and letter case are ignored. "1", "true", "t", "yes", "y", "on" give
    // true ("TRUE", " Yes "); everything else gives false, in particular "0", "false", "no", "off", "" and
    // numbers other than 1 ("2" -> false).
    static bool ToBool(std::string_view text);
    // The document rules: a JSON object whose every value is a string. nullopt with fault otherwise.
    static std::optional<std::map<std::string, std::string>> ParseDocument(std::string_view text, std::string& fault);

    struct FetchResult {
        bool ok = false;
        std::map<std::string, std::string> values;
        std::string fault;
    };

private:
#ifdef __EMSCRIPTEN__
    // The browser's fetch of url; the answer is set into promise from the browser's event loop.
    static void StartBrowserFetch(const std::string& url, std::chrono::milliseconds timeout,
                                  std::promise<FetchResult> promise);
#else
    static FetchResult Download(std::string url, std::chrono::milliseconds timeout,
                                std::shared_ptr<std::atomic<bool>> abort);
#endif
    const std::string* Find(const std::string& key, ValueSource* source) const;
    void FinishFetch(FetchResult result);

    std::string url_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;  // waiting for Activate
    std::optional<std::chrono::steady_clock::time_point> lastFetch_;

    std::thread worker_;
    std::future<FetchResult> result_;
    std::shared_ptr<std::atomic<bool>> abort_;
    std::vector<Completion> fetchWaiters_;
    // Completions due on the next Update, with their results.
    std::vector<std::pair<Completion, RemoteConfigTask>> due_;
};
