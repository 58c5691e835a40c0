/*
 * Keeps the entries in a vector in insertion order, with a hash index from key to vector position.
 * Insertion and erasure must change both together, or lookups land on the wrong entry.
 */
#include "game/core/RecordDictionary.hpp"

#include <stdexcept>

RecordDictionary::const_iterator RecordDictionary::find(const std::string& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
}

// The reference holds until the next insertion or erasure, which may move the entries.
int& RecordDictionary::operator[](const std::string& key) {
    // The current size is the position a new entry is about to take.
    const auto [it, inserted] = index_.try_emplace(key, entries_.size());
    if (inserted) entries_.emplace_back(key, 0);
    return entries_[it->second].second;
}

int& RecordDictionary::at(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("no record entry \"" + key + "\"");
    return entries_[it->second].second;
}

const int& RecordDictionary::at(const std::string& key) const { return const_cast<RecordDictionary&>(*this).at(key); }

bool RecordDictionary::erase(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Later entries moved down: erasing b from a, b, c takes c from 2 to 1.
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    return true;
}

int RecordDictionary::Get(const std::string& key, int fallback) const {
    const auto it = find(key);
    return it == end() ? fallback : it->second;
}
