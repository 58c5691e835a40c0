#pragma once
// Reports a store's faults on stderr, each at most once, prefixed with where the data lives
// ("profile /home/me/.local/share/bannerfall/profile.db: ..."). A broken profile must be visible to whoever
// looks at the log, but a wrong-typed key read every frame must not flood it.
#include <string>
#include <unordered_set>

#include "engine/store/KeyValueStore.hpp"

namespace bf {

class StoreFaultLog {
public:
    explicit StoreFaultLog(std::string source);

    // Prints "<source>: <message>" unless a report with the same id was printed before. Returns true when printed.
    bool Report(const std::string& id, const std::string& message);

    // "int", "float", "string".
    static const char* TypeName(StoreType type);
    // "key 'gold' holds a string, read as int; the default was used".
    static std::string WrongTypeMessage(const std::string& key, StoreType stored, StoreType wanted);

    const std::string& Source() const { return source_; }
    void SetSource(std::string source) { source_ = std::move(source); }

private:
    std::string source_;
    std::unordered_set<std::string> reported_;
};

}  // namespace bf
