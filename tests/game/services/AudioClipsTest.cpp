// Every clip name the game plays is synthesized from content/audio. The names are collected from the game's
// own sources, so a clip misspelt where it is played is caught: the literal names of the play calls, the
// sound lists the game draws from, and the named constants a play call passes.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/content/Content.hpp"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> ClipNamesTheGamePlays() {
    std::string sources;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(BF_SOURCE_DIR) / "game")) {
        const auto ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".hpp") sources += ReadAll(entry.path()) + "\n";
    }
    std::set<std::string> names;
    const std::regex literalCall(R"((?:GameSound::Play|SoundManager::PlaySound)\(\s*"([^"]+)\")");
    const std::regex constantCall(R"(GameSound::Play\(\s*([A-Z][A-Z0-9_]*)\s*\))");
    const std::regex list(R"(listSound\w*\s*=\s*\{([^}]*)\})");
    const std::regex quoted(R"("([^"]+)\")");
    for (std::sregex_iterator m(sources.begin(), sources.end(), literalCall), end; m != end; ++m) {
        names.insert((*m)[1]);
    }
    for (std::sregex_iterator m(sources.begin(), sources.end(), list), end; m != end; ++m) {
        const std::string inner = (*m)[1];
        for (std::sregex_iterator q(inner.begin(), inner.end(), quoted); q != end; ++q) names.insert((*q)[1]);
    }
    for (std::sregex_iterator m(sources.begin(), sources.end(), constantCall), end; m != end; ++m) {
        const std::regex definition("\\b" + (*m)[1].str() + R"(\s*=\s*"([^"]+)\")");
        std::smatch d;
        if (std::regex_search(sources, d, definition)) {
            names.insert(d[1]);
        } else {
            names.insert("<no text found for " + (*m)[1].str() + ">");
        }
    }
    return names;
}

}  // namespace

TEST(AudioClips, EveryClipTheGamePlaysIsSynthesizedFromContent) {
    bf::Content content(std::filesystem::path(BF_SOURCE_DIR) / "content");
    bf::ContentError error;
    auto audio = bf::AudioSystem::Create(content, false, &error);
    ASSERT_NE(audio, nullptr) << error.What();
    const std::set<std::string> names = ClipNamesTheGamePlays();
    // Each way of naming a clip was found: a play call, a list, a constant.
    for (const char* known : {"ui_click", "music_war", "voice_human_die_1", "zombie_voice_3", "fence_hit"}) {
        EXPECT_EQ(names.count(known), 1u) << known;
    }
    for (const std::string& name : names) {
        const bf::AudioClip* clip = audio->FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Seconds(), 0.0) << name;
    }
}
