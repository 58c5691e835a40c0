/*
 * Opens the first library found from a list of names and looks up functions in it by name, through
 * the table under Emscripten and through dlopen and dlsym elsewhere. The handle is a table entry's
 * address in one case and the system's handle in the other, so only LibrarySymbol should interpret
 * it. With the table, register every library before opening one, because handles point into it.
 */
#include "engine/core/SharedLibrary.hpp"

#ifdef __EMSCRIPTEN__
#include <cstring>
#include <vector>
#else
#include <dlfcn.h>
#endif

namespace bf {

#ifdef __EMSCRIPTEN__

// The browser loads no libraries: those the program links are found in this table.
namespace {

struct LinkedLibrary {
    const char* fileName;
    const LinkedFunction* functions;
    std::size_t count;
};

// Built on first use, so registration also works during static initialisation.
std::vector<LinkedLibrary>& Linked() {
    static std::vector<LinkedLibrary> libraries;
    return libraries;
}

std::string& LastError() {
    static std::string error;
    return error;
}

}  // namespace

// Keeps the pointers without copying, so the name and the function array must outlive the table.
void RegisterLinkedLibrary(const char* fileName, const LinkedFunction* functions, std::size_t count) {
    Linked().push_back({fileName, functions, count});
}

void* OpenFirstLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (LinkedLibrary& library : Linked()) {
            if (std::strcmp(library.fileName, name) == 0) return &library;
        }
    }
    LastError() = std::string("not linked into this build: ") + (names.size() ? *names.begin() : "");
    return nullptr;
}

void* LibrarySymbol(void* library, const char* name) {
    // Leaves the stored error alone, so the message from the failed open survives.
    if (!library) return nullptr;
    const LinkedLibrary& linked = *static_cast<const LinkedLibrary*>(library);
    for (std::size_t i = 0; i < linked.count; ++i) {
        if (std::strcmp(linked.functions[i].name, name) == 0) return linked.functions[i].address;
    }
    LastError() = std::string(name) + " is not in " + linked.fileName;
    return nullptr;
}

std::string LastLibraryError() { return LastError().empty() ? "no such library" : LastError(); }

#else

void* OpenFirstLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // RTLD_NOW resolves undefined symbols here, so a missing one fails the open and the next
        // name is tried.
        if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
    }
    return nullptr;
}

void* LibrarySymbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

std::string LastLibraryError() {
    // dlerror clears the error it reports, so a second call in a row gives the fallback text.
    const char* why = dlerror();
    return why ? why : "no such library";
}

#endif

}  // namespace bf
