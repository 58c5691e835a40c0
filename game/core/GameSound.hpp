#pragma once
// How game-state code asks for a one-shot sound by clip name ("ui_received_coin") without depending on the
// audio service: the sound manager registers its player at boot. With none registered, requests are dropped.
#include <functional>
#include <string>

class GameSound {
public:
    using Player = std::function<void(const std::string& clipName)>;
    static void SetPlayer(Player player);
    static void Play(const std::string& clipName);
};
