/*
 * Stateless helpers that dress figures in a skin and turn numbers and text into the forms the
 * screens show. The figure overload of SetSkin checks and remembers the name, then hands the work
 * to the skeleton overload, which also reports unknown names.
 */
#include "game/core/GameExtension.hpp"

#include <array>
#include <charconv>
#include <utility>

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/Skin.hpp"
#include "engine/core/CharConv.hpp"
#include "game/core/GameLog.hpp"

void GameExtension::SetSkin(bf::Skeleton& skeleton, const bf::AnimationState* state, const std::string& skinName) {
    const bf::Skin* skin = skeleton.FindSkin(skinName);
    if (!skin) {
        GameLog::Warning("rig '" + skeleton.data().name + "' has no skin '" + skinName +
                         "'; the figure keeps its look");
        return;
    }
    bf::Skin combined("new-skin");
    combined.AddSkin(*skin);
    skeleton.SetSkin(combined);
    // The order matters: the slots return to the setup pose under the new skin, the animations are
    // applied over that pose, and the world transforms are computed last from the result.
    skeleton.SetSlotsToSetupPose();
    if (state) state->Apply(skeleton);
    skeleton.UpdateWorldTransform();
}

void GameExtension::SetSkin(bf::SkeletonAnimation& figure, const std::string& skinName) {
    bf::Skeleton* skeleton = figure.skeleton();
    if (!skeleton) {
        GameLog::Warning("a figure without a rig cannot wear skin '" + skinName + "'");
        return;
    }
    // Checked before skinName is stored, so an unknown name never replaces the one the figure
    // remembers.
    if (!skeleton->FindSkin(skinName)) {
        SetSkin(*skeleton, figure.state(), skinName);  // reports the unknown name
        return;
    }
    // A figure built again later (an inactive template's copy) starts in the same skin.
    figure.skinName = skinName;
    SetSkin(*skeleton, figure.state(), skinName);
}

std::string GameExtension::ToRoman(int number) {
    // Must stay in descending order with the subtractive pairs in between, because the loop takes
    // the largest step that fits: 1994 gives M, then 994 gives CM, 94 gives XC and 4 gives IV.
    static constexpr std::array<std::pair<int, const char*>, 13> kSteps = {{
        {1000, "M"},
        {900, "CM"},
        {500, "D"},
        {400, "CD"},
        {100, "C"},
        {90, "XC"},
        {50, "L"},
        {40, "XL"},
        {10, "X"},
        {9, "IX"},
        {5, "V"},
        {4, "IV"},
        {1, "I"},
    }};
    std::string text;
    for (const auto& [value, letters] : kSteps) {
        while (number >= value) {
            text += letters;
            number -= value;
        }
    }
    return text;
}

// These numbers differ from the enum values (Sword is 4 there, 0 here), so a cast cannot replace
// the switch. Callers must rule out -1 before indexing.
int GameExtension::ClassToTroopIndex(CharacterClass characterClass) {
    switch (characterClass) {
        case CharacterClass::Sword:
            return 0;
        case CharacterClass::Wizard:
            return 1;
        case CharacterClass::Spear:
            return 2;
        case CharacterClass::Miner:
            return 3;
        case CharacterClass::Archer:
            return 4;
        case CharacterClass::Giant:
            return 5;
        case CharacterClass::Spear_King:
            return 8;
        case CharacterClass::Healer:
            return 9;
        case CharacterClass::Giant_King:
            return 10;
        default:
            return -1;
    }
}

std::string GameExtension::CurrencyText(int value) {
    if (value < 100000) return std::to_string(value);
    // Integer division drops the remainder, so 199999 shows as "199k", never rounded up.
    return std::to_string(value / 1000) + "k";
}

std::vector<std::string> GameExtension::Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            // After a trailing separator start equals the text's length, and substr then yields
            // the empty last piece.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string GameExtension::ShortestDecimal(float value) {
    char buffer[64];
    // Fixed notation: a million is "1000000", not "1e+06".
    const auto result = bf::ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // The characters written are not null-terminated, so the string is built from the range up to
    // result.ptr. The fallback prints six decimals.
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::to_string(value);
}
