#pragma once
// Loads the game's authored data: JSON records under the content/ folder, addressed by the path the game
// names ("BaseStat" is content/BaseStat.json, "Levels/Base/Level 7" is content/Levels/Base/Level 7.json).
// Nothing here throws: a missing file, a parse error or a field of the wrong type comes back as a
// ContentError that names the file and, where there is one, the field.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bf {

struct ContentError {
    std::string file;     // path relative to the content root, e.g. "Levels/Base/Level 7.json"
    std::string field;    // dotted field path inside the record ("spawns[2].troopType"), or "" for the file
    std::string message;  // what is wrong ("missing", "expected a number, found a string", parse error text)
    // One line for the player or developer: "content/Levels/Base/Level 7.json: field 'spawns[2].troopType': ..."
    std::string What() const;
};

struct ContentRecord {
    std::string name;  // file name without ".json"
    nlohmann::json value;
};

class Content {
public:
    // The largest content file read (the largest shipped one is a few tens of kilobytes); a larger one is
    // refused as "larger than 4 MB" rather than read into memory.
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    // root is the content/ folder itself. Loads are read-only and do not cache; each call reads the file.
    explicit Content(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // Loads "<root>/<path>.json". A path that would leave the root (absolute, "..", links out) is refused.
    std::optional<nlohmann::json> Load(const std::string& path, ContentError* error = nullptr) const;

    // Every "*.json" directly inside "<root>/<path>/", sorted by file name. A missing folder is an error;
    // an unreadable item fails the whole load and names that item.
    std::optional<std::vector<ContentRecord>> LoadFolder(const std::string& path, ContentError* error = nullptr) const;

    // Reads a whole text file under the root as it is (for shipped texts that are not JSON records).
    std::optional<std::string> LoadText(const std::string& relativeFile, ContentError* error = nullptr) const;

    // The content/ folder for this run: $BANNERFALL_CONTENT if set; else, for a program installed as
    // <prefix>/bin/bannerfall, <prefix>/share/bannerfall; else content/ next to the executable or one of its
    // parents (a build tree in the checkout); else content/ under the working directory.
    static std::filesystem::path FindRoot();

private:
    std::filesystem::path root_;
    mutable std::optional<std::filesystem::path> canonicalRoot_;  // root_ resolved, once it was needed
};

// Typed field access that reports the file and the field on a mismatch. Typical use:
//   ContentReader r(error, "BaseStat.json");
//   int hp = r.Int(record, "health");           // on failure: error filled once, returns 0
//   if (r.Failed()) return false;
//
// The reader keeps a pointer to `error`, which must outlive it. A failed read returns 0, 0.0f, false, "" or an
// empty array/object, so the caller can read on and check Failed() once at the end.
class ContentReader {
public:
    ContentReader(ContentError& error, std::string file, std::string prefix = "");

    int Int(const nlohmann::json& obj, const std::string& field);
    float Float(const nlohmann::json& obj, const std::string& field);  // accepts integers too
    bool Bool(const nlohmann::json& obj, const std::string& field);
    std::string String(const nlohmann::json& obj, const std::string& field);
    const nlohmann::json& Array(const nlohmann::json& obj, const std::string& field);
    const nlohmann::json& Object(const nlohmann::json& obj, const std::string& field);
    // Optional variants return the fallback when the field is absent (a present field of the wrong type
    // is still an error).
    int IntOr(const nlohmann::json& obj, const std::string& field, int fallback);
    float FloatOr(const nlohmann::json& obj, const std::string& field, float fallback);
    bool BoolOr(const nlohmann::json& obj, const std::string& field, bool fallback);
    std::string StringOr(const nlohmann::json& obj, const std::string& field, const std::string& fallback);

    // A reader for a nested record: fields are reported as "<prefix>.<field>" / "<prefix>[i]".
    ContentReader Nested(const std::string& childPath) const;

    // True once this reader, a reader nested in it, or anything else sharing the ContentError has failed (the
    // error's message is non-empty). Only the first failure is kept in the error.
    bool Failed() const { return failed_ || !error_->message.empty(); }
    // Marks a custom fault (e.g. a value out of range) on a field.
    void Fail(const std::string& field, const std::string& message);

private:
    const nlohmann::json* Find(const nlohmann::json& obj, const std::string& field, bool required);
    std::string FieldPath(const std::string& field) const;
    // Records a failure at a full field path (already prefixed); keeps the first one.
    void Record(const std::string& fieldPath, const std::string& message);

    ContentError* error_;
    std::string file_;
    std::string prefix_;
    bool failed_ = false;
};

}  // namespace bf
