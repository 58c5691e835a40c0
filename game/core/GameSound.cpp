/*
 * Forwards each clip request to the one registered callable, kept in a function-local static so it
 * exists before first use.
 */
#include "game/core/GameSound.hpp"

#include <utility>

namespace {
GameSound::Player& CurrentPlayer() {
    static GameSound::Player player;
    return player;
}
}  // namespace

void GameSound::SetPlayer(Player player) { CurrentPlayer() = std::move(player); }

void GameSound::Play(const std::string& clipName) {
    if (CurrentPlayer()) CurrentPlayer()(clipName);
}
