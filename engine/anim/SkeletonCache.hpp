#pragma once
// SkeletonCache: the engine service that loads each rig once and shares it, so every figure of a kind (200
// soldiers in a battle) uses one SkeletonData. A rig that fails to load is reported once on stderr, the
// failure is remembered, and every later request for it returns null without reading the file again.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/SkeletonData.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Engine.hpp"

namespace bf {

class SkeletonCache : public EngineService {
public:
    explicit SkeletonCache(std::filesystem::path contentRoot = Content::FindRoot());

    // The rig "rigs/<rigName>", loaded on first use. Null when it cannot be loaded; `error` then says why.
    std::shared_ptr<const SkeletonData> Get(const std::string& rigName, ContentError* error = nullptr);
    // Registers an already built rig under data->name (tools and tests).
    void Add(std::shared_ptr<const SkeletonData> data);

    // The engine's cache, added on first use with the default content root.
    static SkeletonCache& Of(Engine& engine);

private:
    struct Entry {
        std::shared_ptr<const SkeletonData> data;
        ContentError error;
    };
    Content content_;
    std::unordered_map<std::string, Entry> rigs_;
};

}  // namespace bf
