// Every clip name the game plays is synthesized from content/audio.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/content/Content.hpp"

// The content folder is found through BF_SOURCE_DIR, so the result does not depend on the
// directory the test is started from.
TEST(AudioClips, EveryClipTheGamePlaysIsSynthesizedFromContent) {
    bf::Content content(std::filesystem::path(BF_SOURCE_DIR) / "content");
    bf::ContentError error;
    // Create returns null on failure and leaves its reason in error, which the assertion below
    // prints.
    auto audio = bf::AudioSystem::Create(content, false, &error);
    ASSERT_NE(audio, nullptr) << error.What();
    // This list is kept by hand. A clip that the game starts to play must be added here too, or
    // its absence from the content goes unnoticed.
    const char* names[] = {
        // music
        "music_background",
        "music_blacksmith",
        "music_shop",
        "music_zombie_menu",
        "ui_endless_mode_start",
        "music_war",
        "music_zombie_ingame",
        "music_victory",
        "music_lose",
        // battle units
        "archer_fire",
        "character_sword_hit",
        "character_sword_slash",
        "spear_low_stab",
        "giant_attack_earthquake",
        "magic_evocation",
        "magic_explosion",
        "miner_pickaxe_impact",
        "statue_collapse",
        "voice_human_die_1",
        "voice_human_die_2",
        "voice_human_die_3",
        // zombies
        "zombie_voice_1",
        "zombie_voice_2",
        "zombie_voice_3",
        "zombie_voice_4",
        "zombie_voice_5",
        "voice_zombie_die_1",
        "voice_zombie_die_2",
        "voice_zombie_die_3",
        "fence_hit",
        // army orders, coin shower
        "battle_start",
        "battle_start_1",
        "crowd_talking",
        "notify_error",
        "rain-coin",
        // interface
        "ui_click",
        "ui_click_2",
        "ui_click_skill",
        "ui_confirm",
        "ui_startgame",
        "ui_store_open",
        "ui_chest_open",
        "ui_spin",
        "ui_spin_win",
        "ui_received_coin",
        "ui_received_gem",
        "ui_receive_gem_coin",
        "ui_levelupv3",
        "ui_mega_upgrade",
        "ui_skill_upgrade",
        "ui_upgrade_weapon",
        "ui_daily_reward_paper_tearing",
        "ui_special_offer_popup",
        "ui_purchase_complete",
    };
    // A clip that is missing ends the test at once, because the next check dereferences the
    // pointer. An empty clip only records a failure, so one run can report several of them, each
    // by its name.
    for (const char* name : names) {
        const bf::AudioClip* clip = audio->FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Seconds(), 0.0) << name;
    }
}
