#pragma once
// The game in a web browser (the Emscripten build only): what the page and the program tell each other.
// The page (app/web) keeps the profile folder in IndexedDB, paces the frames and reads a script's outcome.

namespace bf {

class Browser {
public:
    // Registers the libraries the browser build links (SDL_ttf, SDL_mixer, SDL_image) under the names the
    // desktop loads them by (OpenFirstLibrary). Once, before the first text, sound or screenshot.
    static void RegisterLinkedLibraries();

    // Returns once the browser has shown the frame drawn so far (its next animation frame): the page
    // stays live and the picture moves while a loop runs.
    static void AwaitDisplay();

    // Tells the page that the script ended with this status (0: every line held).
    static void ScriptEnded(int status);

    // Asks the page to copy the profile folder to IndexedDB now (it also does every second).
    static void SaveProfile();
};

}  // namespace bf
