/*
 * Fetches a flat JSON object of texts over http(s) or from a local file, and answers lookups from
 * it with registered defaults behind it. Fetch starts one transfer at a time, whose result comes
 * back through a future; Update polls that future and FinishFetch stores the document as fetched
 * but not yet visible. Activate then makes it the active one, which the getters search before the
 * defaults. Completions are queued and run from Update, so nothing is reported unless Update keeps
 * being called. Outside the browser the transfer runs on a worker thread that works on its own
 * copies, so the maps need no lock.
 */
#include "game/core/RemoteConfigService.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#else
#include <curl/curl.h>
#endif
#include <nlohmann/json.hpp>

#include "engine/core/CharConv.hpp"
#include "engine/core/SharedLibrary.hpp"
#include "game/core/GameLog.hpp"

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";

// The result is a view into text, so the caller's buffer must outlive it. Blank input gives an
// empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// Changes A to Z only and ignores the locale, so schemes and boolean words compare the same way
// everywhere; bytes of multi-byte characters pass through unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return out;
}

#ifndef __EMSCRIPTEN__
// libcurl is loaded when the first fetch is set up, not linked: it and the thirty libraries under it would
// otherwise be loaded (and relocated) at every start, for a fetch most starts never make.
struct CurlApi {
    // The pointers may be called only when loaded is true. Taking their types from curl's own
    // declarations keeps every call checked against the header although nothing is linked.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    bool loaded = false;
};

// Loaded once (thread-safe) and kept for the rest of the process.
const CurlApi& Curl() {
    static const CurlApi api = [] {
        CurlApi a;
        void* library = bf::OpenFirstLibrary({"libcurl.so.4", "libcurl.so"});
        if (!library) return a;
        // The chain stops at the first symbol that cannot be bound, so loaded is true only when
        // the whole set is there; a library lacking one of them counts as not installed.
        a.loaded = bf::BindSymbol(library, "curl_global_init", a.global_init) && bf::BindSymbol(library, "curl_url", a.url) &&
                   bf::BindSymbol(library, "curl_url_set", a.url_set) && bf::BindSymbol(library, "curl_url_get", a.url_get) &&
                   bf::BindSymbol(library, "curl_url_cleanup", a.url_cleanup) && bf::BindSymbol(library, "curl_free", a.free) &&
                   bf::BindSymbol(library, "curl_easy_init", a.easy_init) && bf::BindSymbol(library, "curl_easy_setopt", a.easy_setopt) &&
                   bf::BindSymbol(library, "curl_easy_perform", a.easy_perform) &&
                   bf::BindSymbol(library, "curl_easy_getinfo", a.easy_getinfo) &&
                   bf::BindSymbol(library, "curl_easy_cleanup", a.easy_cleanup) &&
                   bf::BindSymbol(library, "curl_easy_strerror", a.easy_strerror);
        return a;
    }();
    return api;
}

// libcurl wants one global set-up before any handle is made; done on the main thread before the first worker.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (Curl().loaded) Curl().global_init(CURL_GLOBAL_DEFAULT);
    });
}

// State of one download, shared with the two libcurl callbacks through their user pointer. The
// abort flag is borrowed: Download's shared_ptr keeps it alive for as long as the transfer runs.
struct Transfer {
    std::string body;
    bool tooLarge = false;
    std::atomic<bool>* abort = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so body never grows past the limit even when the server does not
    // announce a length. The flag is needed because libcurl reports the refusal only as a general
    // write error.
    if (transfer->body.size() + bytes > RemoteConfigService::kMaxDocumentBytes) {
        transfer->tooLarge = true;
        return 0;  // anything but `bytes` makes libcurl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A file:// URL names a local path; curl would open it with a blocking open(), which never returns for a
// FIFO without a writer. The game reads the file itself: only a regular file, opened without blocking,
// at most kMaxDocumentBytes.
bool ReadLocalDocument(const std::string& url, std::string& body, std::string& fault) {
    if (!Curl().loaded) {
        fault = "libcurl is not installed";
        return false;
    }
    CURLU* parts = Curl().url();
    if (!parts) {
        fault = "the transfer could not be set up";
        return false;
    }
    char* host = nullptr;
    char* path = nullptr;
    bool ok = Curl().url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
              Curl().url_get(parts, CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK;
    if (ok && Curl().url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && host[0] &&
        std::string_view(host) != "localhost") {
        ok = false;
    }
    // Copied before the curl strings are released, since path belongs to libcurl and must go back
    // through its own free function. Both pointers may still be null here, which that function
    // accepts.
    const std::string file = ok && path ? std::string(path) : std::string();
    Curl().free(host);
    Curl().free(path);
    Curl().url_cleanup(parts);
    if (!ok || file.empty()) {
        fault = "the file URL is not a local path";
        return false;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        fault = std::string("the file cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // The check is made on the open descriptor rather than on the path, so it describes the very
    // file that is read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fault = "the file is not a regular file";
        return false;
    }
    // Refuses an oversized file before reading any of it. The loop below counts again, because the
    // file can grow after this point and some file systems report a size that differs from what a
    // read delivers.
    if (static_cast<std::uint64_t>(info.st_size) > RemoteConfigService::kMaxDocumentBytes) {
        ::close(fd);
        fault = "the document is larger than 1 MB";
        return false;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal has delivered nothing and is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before the descriptor is closed, because close may overwrite
            // errno.
            fault = std::string("the file cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        if (body.size() + static_cast<std::size_t>(n) > RemoteConfigService::kMaxDocumentBytes) {
            fault = "the document is larger than 1 MB";
            ::close(fd);
            return false;
        }
        body.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool IsFileUrl(const std::string& url) {
    return url.size() >= 7 && Lower(std::string_view(url).substr(0, 7)) == "file://";
}

// libcurl calls this repeatedly during a transfer, also while no data arrives, which is how the
// destructor's abort flag reaches a worker waiting for a slow server.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->abort->load() ? 1 : 0;  // non-zero aborts
}
#endif

}  // namespace

// Destroying a std::thread that is still joinable terminates the program, so every path must join
// or detach. The future comes from a promise, not from std::async, so destroying it does not wait
// for the worker. Completions still queued are dropped without being called.
RemoteConfigService::~RemoteConfigService() {
    if (abort_) abort_->store(true);
    if (!worker_.joinable()) return;
    // An aborted transfer ends within a moment; one stuck in a system call that no abort reaches must not
    // hold up the program's exit. The worker owns everything it touches (its URL, its abort flag and the
    // result's shared state), so it may finish on its own after this object is gone.
    if (result_.valid() && result_.wait_for(kExitGrace) == std::future_status::ready)
        worker_.join();
    else
        worker_.detach();
}

// Defaults are kept as text, like the values of the document, so the getters convert both by the
// same rules: 20 is stored as "20" and false as "false". Registering a key again replaces its
// default.
void RemoteConfigService::SetDefault(const std::string& key, std::int32_t value) {
    defaults_[key] = std::to_string(value);
}

void RemoteConfigService::SetDefault(const std::string& key, bool value) { defaults_[key] = value ? "true" : "false"; }

void RemoteConfigService::SetDefault(const std::string& key, const std::string& value) { defaults_[key] = value; }

// Each path below queues the completion instead of calling it, so done never runs inside Fetch. A
// cache age of zero or less skips the age check and fetches anew.
void RemoteConfigService::Fetch(std::chrono::seconds cacheAge, Completion done) {
    // The future stays valid from the start of a transfer until Update takes the result. A call in
    // that time joins the running transfer, whatever its own cache age, and is told the same
    // outcome.
    if (result_.valid()) {
        fetchWaiters_.push_back(std::move(done));
        return;
    }
    // Counts from the last successful fetch; a failure does not set lastFetch_. With a cache age
    // of 60 s and a success 20 s ago, the completion reports success without a transfer, and an
    // Activate that follows finds something new only if that document was not yet activated.
    if (cacheAge.count() > 0 && lastFetch_ && std::chrono::steady_clock::now() - *lastFetch_ < cacheAge) {
        due_.emplace_back(std::move(done), RemoteConfigTask{true, ""});
        return;
    }
    if (url_.empty()) {
        due_.emplace_back(std::move(done), RemoteConfigTask{false, "no remote configuration URL"});
        return;
    }
#ifdef __EMSCRIPTEN__
    // In the browser its own HTTP client fetches (no libcurl, no threads): the answer arrives from the
    // browser's event loop, between frames, and is taken up by Update as a worker's would be.
    fetchWaiters_.push_back(std::move(done));
    std::promise<FetchResult> promise;
    result_ = promise.get_future();
    StartBrowserFetch(url_, timeout_, std::move(promise));
    return;
#else
    InitCurlOnce();
    fetchWaiters_.push_back(std::move(done));
    // A new flag for each transfer, so a later one cannot start out already aborted, and a
    // detached worker keeps its own alive.
    abort_ = std::make_shared<std::atomic<bool>>(false);
    std::promise<FetchResult> promise;
    result_ = promise.get_future();
    // URL and timeout are copied, so changing the settings later affects the next transfer only.
    // The lambda is mutable because setting the promise and moving the captures out both modify
    // them. Assigning to worker_ requires that it is not joinable, which holds because Update
    // joins the old thread when it takes the result.
    worker_ = std::thread([url = url_, timeout = timeout_, abort = abort_, promise = std::move(promise)]() mutable {
        promise.set_value(Download(std::move(url), timeout, std::move(abort)));
    });
#endif
}

void RemoteConfigService::Activate(Completion done) {
    RemoteConfigTask task;
    if (fetched_) {
        // The new document replaces the active one as a whole and is not merged: a key that only
        // the old document had falls back to its default.
        active_ = std::move(*fetched_);
        // A moved-from optional still counts as filled. Without the reset a second Activate would
        // report success and move the emptied map over the active values.
        fetched_.reset();
        task.succeeded = true;
    } else {
        task.fault = "nothing new was fetched";
    }
    due_.emplace_back(std::move(done), std::move(task));
}

void RemoteConfigService::Update() {
    // A wait of zero only polls, so a frame is never held up by a running transfer.
    if (result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // get() leaves the future invalid, which is what lets Fetch start again. The worker sets
        // the promise as its last real step, so the join that follows is short.
        FetchResult result = result_.get();
        if (worker_.joinable()) worker_.join();
        FinishFetch(std::move(result));
    }
    // Completions may start new work; they are taken out first so that work lands in the next Update.
    auto due = std::exchange(due_, {});
    // The swapped-out list is a local, so a completion may call Fetch or Activate without
    // disturbing this loop. RemoteConfig relies on it: its fetch completion calls Activate in one
    // Update, and ParseData runs in the next.
    for (auto& [done, task] : due) {
        if (done) done(task);
    }
}

// On failure fetched_ and lastFetch_ are left alone, so an earlier document that still waits for
// Activate is kept, as are the values already active. Each waiter gets its own copy of the
// outcome.
void RemoteConfigService::FinishFetch(FetchResult result) {
    RemoteConfigTask task;
    if (result.ok) {
        fetched_ = std::move(result.values);
        lastFetch_ = std::chrono::steady_clock::now();
        task.succeeded = true;
    } else {
        task.fault = result.fault;
        GameLog::Warning("remote configuration not applied (" + result.fault + "); the defaults stay in force");
    }
    for (auto& done : std::exchange(fetchWaiters_, {})) due_.emplace_back(std::move(done), task);
}

#ifndef __EMSCRIPTEN__
// Runs on the worker thread and is static, so it can reach no member of the service; all it needs
// comes in by value. Taking the abort flag as a shared_ptr keeps it valid even after the service
// is destroyed.
RemoteConfigService::FetchResult RemoteConfigService::Download(std::string url, std::chrono::milliseconds timeout,
                                                               std::shared_ptr<std::atomic<bool>> abort) {
    FetchResult result;
    if (IsFileUrl(url)) {
        std::string body;
        if (ReadLocalDocument(url, body, result.fault)) {
            if (auto values = ParseDocument(body, result.fault)) {
                result.ok = true;
                result.values = std::move(*values);
            }
        }
        return result;
    }
    if (!Curl().loaded) {
        result.fault = "libcurl is not installed";
        return result;
    }
    CURL* curl = Curl().easy_init();
    if (!curl) {
        result.fault = "the transfer could not be set up";
        return result;
    }
    Transfer transfer;
    transfer.abort = abort.get();
    char errorText[CURL_ERROR_SIZE] = {};
    // For libcurl a timeout of 0 means no limit of its own, so zero and negative settings become 1
    // ms. The connect limit is never longer than the whole transfer's.
    const long timeoutMs = static_cast<long>(std::max<std::int64_t>(1, timeout.count()));
    const long connectMs = std::min<long>(timeoutMs, static_cast<long>(kDefaultConnectTimeout.count()));
    Curl().easy_setopt(curl, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A moved document is followed a few times, to http(s) only: a server must not point the game at a
    // local file. The time and size limits cover the whole chain.
    Curl().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    Curl().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would not be sound in a program
    // with several threads.
    Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    // Makes an HTTP status of 400 or above fail the transfer, so an error page is not handed to
    // the JSON parser.
    Curl().easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    Curl().easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxDocumentBytes));
    Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    Curl().easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reporting is off by default; without this line OnProgress would not be called and
    // an abort would go unnoticed.
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = Curl().easy_perform(curl);
    // The status must be read before the handle is cleaned up. It stays 0 when no HTTP answer
    // arrived.
    long status = 0;
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    Curl().easy_cleanup(curl);

    // The order matters: the specific causes come before the general error text. A body cut off by
    // WriteBody also has a failing code, and a redirect without a target ends with CURLE_OK, so it
    // would otherwise reach the parser.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.fault = "the document is larger than 1 MB";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        result.fault = "the server redirected more than " + std::to_string(kMaxRedirects) + " times";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400) {
        result.fault = "the server redirected to an address that is not http(s) (HTTP " + std::to_string(status) + ")";
    } else if (code == CURLE_OK && status >= 300 && status < 400) {
        result.fault = "the server answered with a redirect (HTTP " + std::to_string(status) + ") and no new address";
    } else if (code != CURLE_OK) {
        // The URL itself stays out of the log: it may carry an access token.
        result.fault = errorText[0] ? std::string(errorText) : std::string(Curl().easy_strerror(code));
    } else if (auto values = ParseDocument(transfer.body, result.fault)) {
        result.ok = true;
        result.values = std::move(*values);
    }
    return result;
}
#else
namespace {

struct BrowserFetch {
    std::promise<RemoteConfigService::FetchResult> promise;
};

// Serves as both the success and the error callback, so the pending promise is fulfilled and
// deleted in one place. The response buffer belongs to the fetch, so it is parsed into owned
// strings before the fetch is closed.
void BrowserFetchEnded(emscripten_fetch_t* fetch) {
    auto* pending = static_cast<BrowserFetch*>(fetch->userData);
    RemoteConfigService::FetchResult result;
    if (fetch->status != 200) {
        result.fault = fetch->status == 0 ? std::string("the server could not be reached")
                                          : "the server answered HTTP " + std::to_string(fetch->status);
    } else if (fetch->numBytes > RemoteConfigService::kMaxDocumentBytes) {
        result.fault = "the document is larger than 1 MB";
    } else if (auto values = RemoteConfigService::ParseDocument(
                   std::string_view(fetch->data, static_cast<std::size_t>(fetch->numBytes)), result.fault)) {
        result.ok = true;
        result.values = std::move(*values);
    }
    pending->promise.set_value(std::move(result));
    delete pending;
    emscripten_fetch_close(fetch);
}

}  // namespace

void RemoteConfigService::StartBrowserFetch(const std::string& url, std::chrono::milliseconds timeout,
                                            std::promise<FetchResult> promise) {
    // An address without a colon, such as "config.json", is taken whole as the scheme and
    // therefore refused. The promise is fulfilled at once, and the next Update reports the fault
    // like that of a real transfer.
    const std::string scheme = Lower(std::string_view(url).substr(0, url.find(':')));
    if (scheme != "http" && scheme != "https") {
        FetchResult refused;
        refused.fault = "a web page fetches only http(s) addresses";
        promise.set_value(std::move(refused));
        return;
    }
    // Owned by the transfer: it outlives this service if the game ends first.
    auto* pending = new BrowserFetch{std::move(promise)};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max<std::int64_t>(1, timeout.count()));
    attr.userData = pending;
    attr.onsuccess = BrowserFetchEnded;
    attr.onerror = BrowserFetchEnded;
    emscripten_fetch(&attr, url.c_str());
}
#endif

// All or nothing: {"A": "1", "B": 2} is rejected entirely because B is a number, so a document is
// never applied in part. An empty object is valid and gives an empty map. fault is written only on
// failure.
std::optional<std::map<std::string, std::string>> RemoteConfigService::ParseDocument(std::string_view text,
                                                                                     std::string& fault) {
    // The last argument turns exceptions off; a syntax error yields a discarded value, tested
    // next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        fault = "the document is not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        fault = "the document is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            fault = "the value of \"" + key.substr(0, 64) + "\" is not text";
            return std::nullopt;
        }
        values[key] = value.get<std::string>();
    }
    return values;
}

// The pointer leads into one of the maps and holds only until that map changes, which is why
// GetString returns a copy. source must not be null. A key that the document holds with an empty
// text still counts as found, so the default is not used.
const std::string* RemoteConfigService::Find(const std::string& key, ValueSource* source) const {
    if (auto it = active_.find(key); it != active_.end()) {
        *source = ValueSource::Remote;
        return &it->second;
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        *source = ValueSource::Default;
        return &it->second;
    }
    *source = ValueSource::Static;
    return nullptr;
}

RemoteConfigService::ValueSource RemoteConfigService::GetSource(const std::string& key) const {
    ValueSource source;
    Find(key, &source);
    return source;
}

std::string RemoteConfigService::GetString(const std::string& key) const {
    ValueSource source;
    const std::string* value = Find(key, &source);
    return value ? *value : std::string();
}

// The default steps in only when the document lacks the key: a remote "abc" over a default of "20"
// gives 0, not 20. An unknown key gives 0 as well.
std::int64_t RemoteConfigService::GetInt64(const std::string& key) const {
    ValueSource source;
    const std::string* value = Find(key, &source);
    return value ? ToInt64(*value) : 0;
}

bool RemoteConfigService::GetBool(const std::string& key) const {
    ValueSource source;
    const std::string* value = Find(key, &source);
    return value && ToBool(*value);
}

// Accepts whole and decimal numbers and cuts the fraction towards zero: " +42 " gives 42, "-3.9"
// gives -3 and "1e3" gives 1000. Blank text, trailing characters as in "12abc", and values out of
// range give 0.
std::int64_t RemoteConfigService::ToInt64(std::string_view text) {
    std::string_view t = Trim(text);
    // from_chars takes a leading minus but no plus.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
    if (t.empty()) return 0;
    const char* end = t.data() + t.size();

    std::int64_t whole = 0;
    // Whole numbers are tried first because a double cannot hold every 64-bit integer exactly.
    // Both parses must consume the entire text, so "3.9" fails here at the point and goes on to
    // the decimal parse.
    auto [intEnd, intErr] = std::from_chars(t.data(), end, whole);
    if (intErr == std::errc() && intEnd == end) return whole;

    double number = 0.0;
    auto [realEnd, realErr] = bf::FromChars(t.data(), end, number);
    if (realErr != std::errc() || realEnd != end || !std::isfinite(number)) return 0;
    number = std::trunc(number);
    // 2^63 is exactly representable; the 64-bit range is [-2^63, 2^63).
    constexpr double kLimit = 9223372036854775808.0;
    // Converting a double outside the target range is undefined behaviour in C++, so the range is
    // tested first. "9223372036854775808" overflows the integer parse, arrives here as exactly
    // 2^63 and gives 0.
    if (number >= kLimit || number < -kLimit) return 0;
    return static_cast<std::int64_t>(number);
}

// Case and surrounding blanks do not matter, so " Yes " is true. Any text not listed is false,
// including "2" and the empty text.
bool RemoteConfigService::ToBool(std::string_view text) {
    const std::string t = Lower(Trim(text));
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}
