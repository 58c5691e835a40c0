/*
 * Wraps dlopen, dlsym and dlerror: names are tried in order, with symbols resolved at open and
 * kept out of the global scope.
 */
#include "engine/core/SharedLibrary.hpp"

#include <dlfcn.h>

namespace bf {

void* OpenFirstLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
    }
    return nullptr;
}

void* LibrarySymbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

std::string LastLibraryError() {
    const char* why = dlerror();
    return why ? why : "no such library";
}

}  // namespace bf
