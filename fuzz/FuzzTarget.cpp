/*
 * Keeps the state the fuzz targets share for the life of the process: the target's name, a scratch
 * folder, a copy of the shipped content in it and the loaded game tables. Each is a function-local
 * static made on first use, so a target pays only for what it calls. LLVMFuzzerInitialize has to
 * run before the first input, because the targets choose their work by the name it stores.
 */
#include "fuzz/FuzzTarget.hpp"

#include "engine/content/Content.hpp"
#include "game/core/FakePlayerConfig.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/Quests.hpp"

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path dir;
    Scratch() {
        // The process id keeps fuzzers running side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("bf-fuzz-" + std::to_string(::getpid()));
        std::error_code ec;
        // Clears what an earlier process with the same id may have left, for instance after an
        // abort, when the destructor does not run.
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

std::string& Name() {
    static std::string name;
    return name;
}

}  // namespace

const std::string& TargetName() { return Name(); }
void SetTargetName(std::string name) { Name() = std::move(name); }

const fs::path& ScratchDir() {
    static Scratch scratch;
    return scratch.dir;
}

const fs::path& ScratchContent() {
    static const fs::path content = [] {
        const fs::path copy = ScratchDir() / "content";
        fs::copy(ShippedContent(), copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return copy;
    }();
    return content;
}

void LoadShippedTables() {
    static const bool loaded = [] {
        const bf::Content content(ShippedContent());
        bf::ContentError error;
        const auto quests = content.LoadText(Quests::TEXT_FILE, &error);
        const auto leaderboard = content.LoadText(FakePlayerConfig::TEXT_FILE, &error);
        // The short circuit matters: both optionals are dereferenced only once they are known to
        // hold text.
        if (!quests || !leaderboard || !MainModel::LoadConfig("", *quests, *leaderboard, content, error))
            Fail("the shipped content does not load: " + error.What());
        return true;
    }();
    (void)loaded;
}

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RestoreContentFile(const std::string& relative) {
    std::error_code ec;
    fs::copy_file(ShippedContent() / relative, ScratchContent() / relative, fs::copy_options::overwrite_existing, ec);
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (*argc > 0) {
        std::string name = std::filesystem::path((*argv)[0]).filename().string();
        // Turns fuzz_stat_table into stat_table; a name without the prefix is kept whole.
        if (name.rfind("fuzz_", 0) == 0) name.erase(0, 5);
        fuzz::SetTargetName(name);
    }
    return 0;
}
