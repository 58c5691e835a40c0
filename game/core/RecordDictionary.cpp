#include "game/core/RecordDictionary.hpp"

#include <stdexcept>

RecordDictionary::const_iterator RecordDictionary::find(const std::string& key) const {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) return it;
    }
    return entries_.end();
}

int& RecordDictionary::operator[](const std::string& key) {
    for (auto& entry : entries_) {
        if (entry.first == key) return entry.second;
    }
    entries_.emplace_back(key, 0);
    return entries_.back().second;
}

int& RecordDictionary::at(const std::string& key) {
    for (auto& entry : entries_) {
        if (entry.first == key) return entry.second;
    }
    throw std::out_of_range("no record entry \"" + key + "\"");
}

const int& RecordDictionary::at(const std::string& key) const {
    return const_cast<RecordDictionary&>(*this).at(key);
}

bool RecordDictionary::erase(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

int RecordDictionary::Get(const std::string& key, int fallback) const {
    const auto it = find(key);
    return it == end() ? fallback : it->second;
}
