/*
 * Keeps one entry per rig name, holding either the loaded data or the error from the failed
 * attempt, so both outcomes are answered from the map afterwards.
 */
#include "engine/anim/SkeletonCache.hpp"

#include <cstdio>

#include "engine/anim/SkeletonLoader.hpp"

namespace bf {

SkeletonCache::SkeletonCache(std::filesystem::path contentRoot) : content_(std::move(contentRoot)) {}

std::shared_ptr<const SkeletonData> SkeletonCache::Get(const std::string& rigName, ContentError* error) {
    auto it = rigs_.find(rigName);
    if (it == rigs_.end()) {
        Entry entry;
        entry.data = SkeletonLoader::Load(content_, rigName, &entry.error);
        if (!entry.data) std::fprintf(stderr, "anim: %s\n", entry.error.What().c_str());
        it = rigs_.emplace(rigName, std::move(entry)).first;
    }
    if (!it->second.data && error) *error = it->second.error;
    return it->second.data;
}

void SkeletonCache::Add(std::shared_ptr<const SkeletonData> data) {
    if (!data) return;
    // The name is copied first because data is moved from in the next statement. An existing entry
    // of that name is replaced, while figures already built keep the old rig through their own
    // pointers.
    std::string name = data->name;
    rigs_[name] = Entry{std::move(data), {}};
}

SkeletonCache& SkeletonCache::Of(Engine& engine) {
    if (SkeletonCache* cache = engine.GetService<SkeletonCache>()) return *cache;
    return engine.AddService(std::make_unique<SkeletonCache>());
}

}  // namespace bf
