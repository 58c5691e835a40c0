#pragma once
// A KeyValueStore that lives in memory only, for tests and tools. It behaves like the SQLite profile: a read of
// a key that holds another type returns the default and is reported once per key on stderr; every set or delete
// marks the store dirty until Flush(), which here only clears the flag (there is nothing to write).
#include <map>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/StoreFaultLog.hpp"

namespace bf {

class MemoryStore final : public KeyValueStore {
public:
    // name appears in fault reports in place of a file name.
    explicit MemoryStore(std::string name = "memory store");

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;

    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    bool Flush() override;
    bool IsDirty() const override { return dirty_; }

    std::vector<StoreEntry> Entries() override;

private:
    // The entry under key if it holds `type`; otherwise null (and a report when it holds another type).
    const StoreEntry* Find(const std::string& key, StoreType type);
    void Put(StoreEntry entry);

    std::map<std::string, StoreEntry> entries_;
    StoreFaultLog faults_;
    bool dirty_ = false;
};

}  // namespace bf
