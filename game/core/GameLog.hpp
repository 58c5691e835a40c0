#pragma once
// Warnings of the game logic (a corrupt profile text, say): one line on stderr each. The game goes on.
// Info lines (a service's progress) go there too, without the prefix.
#include <string>

class GameLog {
public:
    static void Warning(const std::string& message);
    static void Info(const std::string& message);
};
