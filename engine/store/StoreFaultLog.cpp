/*
 * Lets a fault through on the first sight of its id and stays silent for that id afterwards. Ids
 * are kept for the log's whole life, so a new source or another message does not make a known id
 * print again.
 */
#include "engine/store/StoreFaultLog.hpp"

#include <cstdio>

namespace bf {

StoreFaultLog::StoreFaultLog(std::string source) : source_(std::move(source)) {}

bool StoreFaultLog::Report(const std::string& id, const std::string& message) {
    // insert gives second == false when the id is already in the set.
    if (!reported_.insert(id).second) return false;
    std::fprintf(stderr, "%s: %s\n", source_.c_str(), message.c_str());
    std::fflush(stderr);
    return true;
}

const char* StoreFaultLog::TypeName(StoreType type) {
    switch (type) {
        case StoreType::Int: return "int";
        case StoreType::Float: return "float";
        case StoreType::String: return "string";
    }
    return "unknown type";
}

std::string StoreFaultLog::WrongTypeMessage(const std::string& key, StoreType stored, StoreType wanted) {
    return "key '" + key + "' holds " + (stored == StoreType::Int ? "an " : "a ") + TypeName(stored) +
           ", read as " + TypeName(wanted) + "; the default was used";
}

}  // namespace bf
