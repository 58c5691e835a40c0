/*
 * Keeps typed entries in an ordered map and serves them through the KeyValueStore interface. The
 * typed getters go through Find, which checks the stored type, and the setters build a whole entry
 * and hand it to Put. Sets and deletes raise dirty_, which CommitIfDirty tests before it calls
 * Flush.
 */
#include "engine/store/MemoryStore.hpp"

namespace bf {

MemoryStore::MemoryStore(std::string name) : faults_(std::move(name)) {}

// The pointer leads into entries_, so it is good until that entry is erased or the map is cleared.
// The getters copy the value out at once.
const StoreEntry* MemoryStore::Find(const std::string& key, StoreType type) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (it->second.type != type) {
        faults_.Report("type:" + key, StoreFaultLog::WrongTypeMessage(key, it->second.type, type));
        return nullptr;
    }
    return &it->second;
}

std::int32_t MemoryStore::GetInt(const std::string& key, std::int32_t defaultValue) {
    const StoreEntry* e = Find(key, StoreType::Int);
    return e ? e->intValue : defaultValue;
}

float MemoryStore::GetFloat(const std::string& key, float defaultValue) {
    const StoreEntry* e = Find(key, StoreType::Float);
    return e ? e->floatValue : defaultValue;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) {
    const StoreEntry* e = Find(key, StoreType::String);
    return e ? e->stringValue : defaultValue;
}

// The key is copied first because the entry moves into the map with its own key inside, and
// Entries hands that key out. An existing entry is replaced whole, so its type may change.
void MemoryStore::Put(StoreEntry entry) {
    std::string key = entry.key;
    entries_.insert_or_assign(std::move(key), std::move(entry));
    dirty_ = true;
}

void MemoryStore::SetInt(const std::string& key, std::int32_t value) {
    StoreEntry e;
    e.key = key;
    e.type = StoreType::Int;
    e.intValue = value;
    Put(std::move(e));
}

void MemoryStore::SetFloat(const std::string& key, float value) {
    StoreEntry e;
    e.key = key;
    e.type = StoreType::Float;
    e.floatValue = value;
    Put(std::move(e));
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    StoreEntry e;
    e.key = key;
    e.type = StoreType::String;
    e.stringValue = value;
    Put(std::move(e));
}

bool MemoryStore::HasKey(const std::string& key) { return entries_.count(key) != 0; }

// Deleting an absent key still marks the store dirty.
void MemoryStore::DeleteKey(const std::string& key) {
    entries_.erase(key);
    dirty_ = true;
}

void MemoryStore::DeleteAll() {
    entries_.clear();
    dirty_ = true;
}

bool MemoryStore::Flush() {
    dirty_ = false;
    return true;
}

std::vector<StoreEntry> MemoryStore::Entries() {
    std::vector<StoreEntry> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) out.push_back(entry);
    return out;
}

}  // namespace bf
