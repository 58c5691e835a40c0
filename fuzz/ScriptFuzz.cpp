// The headless script parser: any text as a script. It must load or refuse with a message naming the line,
// never crash; nothing runs here (script_run runs them on the game).
#include <string>

#include "engine/app/Application.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "fuzz/FuzzTarget.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bf::Application app{bf::AppOptions{}};
    bf::ScriptRunner runner(app);
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!runner.LoadText(text, error) && error.empty()) fuzz::Fail("a refused script gave no reason");
    return 0;
}
