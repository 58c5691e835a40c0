#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

namespace bf {

// The optional libraries (sound, fonts, the PNG writer, HTTP) are opened on first need instead of linked, so
// a start that does not use them does not load them and what they bring. A library once opened stays open
// for the rest of the process.

// The first of `names` that opens, or null when none does (LastLibraryError() says why).
void* OpenFirstLibrary(std::initializer_list<const char*> names);

// The function `name` of an opened library, or null when it lacks it.
void* LibrarySymbol(void* library, const char* name);

// Why the last open or lookup failed.
std::string LastLibraryError();

// The browser build, which cannot load libraries, links them instead and registers each under the file name
// the desktop opens it by, with the functions it offers; OpenFirstLibrary then finds it there. Call before
// the first open; `functions` must outlive the program. (Only that build defines it.)
struct LinkedFunction {
    const char* name;
    void* address;
};
void RegisterLinkedLibrary(const char* fileName, const LinkedFunction* functions, std::size_t count);

// Binds `out` to the function `name` of `library`; false when the library lacks it.
template <class F>
bool BindSymbol(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(LibrarySymbol(library, name));
    return out != nullptr;
}

}  // namespace bf
