#pragma once
// Warnings of the game logic (a corrupt profile text, say): one line on stderr each. The game goes on.
// Info lines (a service's progress: ads loading, say) go there too, without the prefix, but only when the
// program was started with --verbose; otherwise they are dropped.
#include <string>

class GameLog {
public:
    static void Warning(const std::string& message);
    static void Info(const std::string& message);
    static void SetVerbose(bool verbose) { verbose_ = verbose; }

private:
    static inline bool verbose_ = false;
};
