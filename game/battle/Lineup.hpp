#pragma once
// Lineup: every fighting figure of the game drawn one to a picture, for looking at the art side by side and
// for the tests that check it. `bannerfall lineup DIR` writes, on a see-through background:
//   player_<Class>.png  every troop type in the player's colours (its first class level), facing right;
//   enemy_<Class>.png   the same types in the enemy's colours, facing left as they march;
//   zombie_<Kind>.png   every zombie type ("zombie_Normal.png", "zombie_Giant.png", ...), facing left.
// <Class> is the character class's name ("Sword", "Archer_Tower"), "Summon" for the wizard's soldier. Each
// figure stands in its "idle" pose at the battle's scale (the pixels a 1280x720 window gives a world unit at
// the battle's normal zoom), its feet at the same point of every picture, so pictures of one size can be laid
// over each other.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"

class Lineup {
public:
    // Pixels of a 1280x720 window for one world unit in the battle (its camera shows 9 units of height).
    static constexpr float PIXELS_PER_UNIT = 80.0f;
    // Every picture's size, and where the figure's feet stand in it.
    static constexpr int WIDTH = 480, HEIGHT = 400;
    static constexpr int FEET_X = WIDTH / 2, FEET_Y = HEIGHT - 40;

    struct Entry {
        std::string file;  // "player_Sword.png"
        std::string rig;   // "unit_sword"
        std::string skin;  // "black_0"
        bool facesLeft = false;
    };
    // What the line-up draws, read from the troop and zombie records. Empty with `error` set when a record
    // cannot be read.
    static std::vector<Entry> Entries(const bf::Content& content, bf::ContentError& error);
    // Draws every entry into `dir` (made when missing). False with `error` set when content is broken, a
    // rig has no idle pose or skin of that name, or a file cannot be written.
    static bool Write(const bf::Content& content, const std::filesystem::path& dir, std::string& error);
    // `bannerfall lineup DIR`: the command's exit status (0, 1 for broken content or an unwritable folder).
    static int Run(const std::filesystem::path& dir);
};
