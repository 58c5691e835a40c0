#pragma once
// VectorIcon: a UI picture drawn from simple shapes by name, in the square centred in its rectangle: the
// HUD's counters ("coin", "population", "diamond", "key", "key_empty"), its buttons ("pause", "play",
// "speed_on", "speed_off", "music", "music_muted", "sound", "sound_muted", "home", "restart", "next",
// "video", "refund", "lock", "shield", "attack", "back", "bag"), the tutorial's "hand" (pointing up and left;
// "hand_left" the same from the left), "swipe" and "spotlight", and the troops ("sword", "wizard", "spear", "miner",
// "archer", "giant", "archer_tower", "spear_king", "healer", "giant_king"), and the level map's places
// ("place_grassland", "place_meadow", "place_fog", "place_snow", "place_lava"). An unknown name draws nothing. Every colour
// is multiplied by the graphic's colour (white: as designed). Not a raycast target.
#include <string>

#include "engine/ui/Graphic.hpp"

class VectorIcon : public bf::Graphic {
    BF_COMPONENT(VectorIcon)
public:
    VectorIcon() { raycastTarget = false; }
    std::string icon;

    // The icon of a troop type (0 sword .. 10 giant king; "" for none).
    static std::string TroopIcon(int troopType);

    void Draw(bf::Renderer& renderer, const bf::UiLayout& layout) override;
};
