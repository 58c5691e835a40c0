#pragma once
// The persistent key-value store the game keeps its profile in: 32-bit integers, 32-bit floats and strings
// under text keys. Reads take a default that is returned when the key is absent, holds another type, or the
// backing file could not be read (each such fault is reported once on stderr, never thrown).
//
// Writes go into an open transaction at once; Flush() commits them. The frame loop calls
// CommitIfDirty() at the end of every frame, so a crash loses at most the current frame's writes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bf {

enum class StoreType { Int = 0, Float = 1, String = 2 };

struct StoreEntry {
    std::string key;
    StoreType type = StoreType::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;

    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Commits every write since the last commit. Returns false (and reports) when the commit failed.
    virtual bool Flush() = 0;
    // True when something was written since the last commit.
    virtual bool IsDirty() const = 0;
    // Called by the frame loop after each frame.
    void CommitIfDirty() {
        if (IsDirty()) Flush();
    }

    // Every stored entry in key order (for --dump-profile and support).
    virtual std::vector<StoreEntry> Entries() = 0;
};

}  // namespace bf
