#pragma once
// What every fuzz target shares. A target is one function over bytes: under clang it runs under libFuzzer,
// under GCC the replay driver (ReplayMain.cpp) feeds it every file of a corpus. Several targets share one
// source and tell themselves apart by the program's name: fuzz_<name> runs the target <name>. It must never crash,
// hang, leak or trip a sanitizer; a broken property aborts with a message.
//
// Content targets work on a scratch copy of the shipped content, made once per process, so a table under
// test sits among the real files it refers to.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// The target's name: the program name without its folder and "fuzz_" (set from argv[0] at start-up).
const std::string& TargetName();
void SetTargetName(std::string name);

// The shipped content folder of this checkout.
inline std::filesystem::path ShippedContent() { return std::filesystem::path(BF_SOURCE_DIR) / "content"; }

// A folder of this process under the temporary folder, removed when the process ends normally.
const std::filesystem::path& ScratchDir();
// A copy of the shipped content inside ScratchDir(), made on first use.
const std::filesystem::path& ScratchContent();
// Replaces file (created with its folders) by the bytes.
void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
// Restores one file of the scratch content to its shipped bytes (after a target overwrote it).
void RestoreContentFile(const std::string& relative);

// Loads the shipped content tables into the game state once per process, so that profile and remote
// targets read against the real level and quest tables.
void LoadShippedTables();

// Stops the run on a broken property: the input that caused it is the finding.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Called once before the first input (by libFuzzer, and by the replay driver); records the target's name.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
