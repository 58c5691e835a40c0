#include "engine/content/Content.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace bf {

namespace fs = std::filesystem;

std::string ContentError::What() const {
    std::string line = "content/" + file;
    if (!field.empty()) line += ": field '" + field + "'";
    line += ": " + message;
    return line;
}

namespace {

std::nullopt_t Fail(ContentError* error, const std::string& file, const std::string& message) {
    if (error) *error = ContentError{file, "", message};
    return std::nullopt;
}

// True when every component of `root` starts `inner` (both already canonical).
bool IsInside(const fs::path& root, const fs::path& inner) {
    auto r = root.begin();
    auto i = inner.begin();
    for (; r != root.end(); ++r, ++i) {
        if (i == inner.end() || *r != *i) return false;
    }
    return true;
}

// nlohmann's parse errors read "[json.exception.parse_error.101] parse error at line 3, column 5: ...";
// the bracketed id means nothing to a content author, the position does.
std::string ParseErrorText(const char* what) {
    std::string text = what;
    if (!text.empty() && text.front() == '[') {
        auto close = text.find("] ");
        if (close != std::string::npos) text.erase(0, close + 2);
    }
    return text;
}

// Reads a whole file; the error message is set on failure.
std::optional<std::string> ReadFile(const fs::path& full, std::string& message) {
    std::error_code ec;
    auto status = fs::status(full, ec);
    if (!fs::exists(status)) {
        message = "file not found";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        message = "not a regular file";
        return std::nullopt;
    }
    const auto size = fs::file_size(full, ec);
    if (!ec && size > Content::kMaxFileBytes) {
        message = "the file is larger than 4 MB (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        message = "cannot open the file";
        return std::nullopt;
    }
    // Read at most one byte past the cap, in case the file grew since its size was taken.
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > Content::kMaxFileBytes) {
            message = "the file is larger than 4 MB";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        message = "cannot read the file";
        return std::nullopt;
    }
    return text;
}

std::optional<nlohmann::json> ParseJson(const std::string& text, std::string& message) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        message = ParseErrorText(e.what());
    }
    return std::nullopt;
}

// Maps a content-relative path to a file under the root, or explains why it may not be read. Absolute paths
// and ".." are refused by their spelling; links are caught by comparing the resolved path with the root.
// canonicalRoot caches the content folder's resolved path between calls (resolving it walks every folder
// above it), so a boot that reads a hundred files resolves it once.
std::optional<fs::path> Resolve(const fs::path& root, std::optional<fs::path>& canonicalRoot, const std::string& relative,
                                std::string& message) {
    fs::path rel(relative);
    if (rel.has_root_path()) {
        message = "absolute paths are not allowed in content paths";
        return std::nullopt;
    }
    for (const auto& part : rel) {
        if (part == "..") {
            message = "the path leaves the content folder ('..')";
            return std::nullopt;
        }
    }
    std::error_code ec;
    if (!canonicalRoot) {
        fs::path resolved = fs::weakly_canonical(root, ec);
        if (ec) {
            message = "cannot resolve the content folder: " + ec.message();
            return std::nullopt;
        }
        canonicalRoot = std::move(resolved);
    }
    fs::path full = root / rel;
    fs::path canonicalFull = fs::weakly_canonical(full, ec);
    if (ec) {
        message = "cannot resolve the path: " + ec.message();
        return std::nullopt;
    }
    if (!IsInside(*canonicalRoot, canonicalFull)) {
        message = "the path leads outside the content folder (through a link)";
        return std::nullopt;
    }
    return full;
}

}  // namespace

Content::Content(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<nlohmann::json> Content::Load(const std::string& path, ContentError* error) const {
    const std::string file = path + ".json";
    try {
        std::string message;
        auto full = Resolve(root_, canonicalRoot_, file, message);
        if (!full) return Fail(error, file, message);
        auto text = ReadFile(*full, message);
        if (!text) return Fail(error, file, message);
        auto value = ParseJson(*text, message);
        if (!value) return Fail(error, file, message);
        return value;
    } catch (const std::exception& e) {
        return Fail(error, file, std::string("unexpected failure: ") + e.what());
    }
}

std::optional<std::vector<ContentRecord>> Content::LoadFolder(const std::string& path, ContentError* error) const {
    try {
        std::string message;
        auto full = Resolve(root_, canonicalRoot_, path, message);
        if (!full) return Fail(error, path, message);
        std::error_code ec;
        if (!fs::is_directory(*full, ec)) return Fail(error, path, "folder not found");

        std::vector<std::string> names;
        for (fs::directory_iterator it(*full, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& item = it->path();
            if (item.extension() != ".json") continue;
            std::error_code statusEc;
            if (fs::is_directory(item, statusEc)) continue;  // a folder called "x.json" is not a record
            names.push_back(item.filename().string());
        }
        if (ec) return Fail(error, path, "cannot list the folder: " + ec.message());
        std::sort(names.begin(), names.end());

        const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
        std::vector<ContentRecord> records;
        records.reserve(names.size());
        for (const auto& name : names) {
            std::string stem = name.substr(0, name.size() - 5);  // without ".json"
            auto value = Load(prefix + stem, error);
            if (!value) return std::nullopt;  // Load named the item
            records.push_back(ContentRecord{std::move(stem), std::move(*value)});
        }
        return records;
    } catch (const std::exception& e) {
        return Fail(error, path, std::string("unexpected failure: ") + e.what());
    }
}

std::optional<std::string> Content::LoadText(const std::string& relativeFile, ContentError* error) const {
    try {
        std::string message;
        auto full = Resolve(root_, canonicalRoot_, relativeFile, message);
        if (!full) return Fail(error, relativeFile, message);
        auto text = ReadFile(*full, message);
        if (!text) return Fail(error, relativeFile, message);
        return text;
    } catch (const std::exception& e) {
        return Fail(error, relativeFile, std::string("unexpected failure: ") + e.what());
    }
}

fs::path Content::FindRoot() {
    if (const char* env = std::getenv("BANNERFALL_CONTENT"); env && *env) return fs::path(env);

    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Installed: <prefix>/bin/bannerfall reads <prefix>/share/bannerfall, wherever the prefix is.
        const fs::path installed = exe.parent_path().parent_path() / "share" / "bannerfall";
        std::error_code installedEc;
        if (exe.parent_path().filename() == "bin" && fs::is_directory(installed, installedEc)) return installed;
        // A build tree: content/ beside the program or above it (the checkout).
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            std::error_code dirEc;
            if (fs::is_directory(dir / "content", dirEc)) return dir / "content";
            if (dir == dir.parent_path()) break;
        }
    }
    fs::path cwd = fs::current_path(ec);
    return ec ? fs::path("content") : cwd / "content";
}

}  // namespace bf
