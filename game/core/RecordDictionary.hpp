#pragma once
// A record counter map (quest type name -> count) that remembers insertion order, because the stored text
// lists the entries in that order. Lookups go through a hash index, so reading back a stored text of n
// entries takes time linear in n even when a damaged profile holds many thousands of distinct keys.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class RecordDictionary {
public:
    using Entry = std::pair<std::string, int>;
    using const_iterator = std::vector<Entry>::const_iterator;

    // The value under key, inserted as 0 at the end when absent.
    int& operator[](const std::string& key);
    // The value under key; the key must be present (throws std::out_of_range otherwise, like std::map).
    int& at(const std::string& key);
    const int& at(const std::string& key) const;

    // The value under key, or fallback when absent (nothing is inserted).
    int Get(const std::string& key, int fallback = 0) const;

    const_iterator find(const std::string& key) const;
    std::size_t count(const std::string& key) const { return index_.count(key); }
    bool contains(const std::string& key) const { return count(key) > 0; }
    bool erase(const std::string& key);

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Equal when both hold the same entries in the same order.
    bool operator==(const RecordDictionary& other) const { return entries_ == other.entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;  // key -> position in entries_
};
