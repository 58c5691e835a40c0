/*
 * Writes log lines to stderr, with info lines depending on the verbose flag.
 */
#include "game/core/GameLog.hpp"

#include <iostream>

void GameLog::Warning(const std::string& message) { std::cerr << "warning: " << message << '\n'; }

void GameLog::Info(const std::string& message) {
    if (verbose_) std::cerr << message << '\n';
}
