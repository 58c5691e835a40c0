#pragma once
// TreasureItem: one closed box of the treasure room. A closed box idles (its cover breathes gently, each box
// a little out of step with the others); opening it plays the lid's "open", then hides the cover and shows
// what was inside: a picture and, for gold and diamonds, "+" and the amount.
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"

class VectorIcon;

class TreasureItem : public bf::Component {
    BF_COMPONENT(TreasureItem)
public:
    bf::Ref<bf::GameObject> cover;  // child "cover"
    bf::Ref<bf::GameObject> lid;    // the cover's child "lid": lifts and tips back as the box opens
    bf::Ref<bf::GameObject> item;   // child "item"
    bf::Ref<VectorIcon> icon;       // the picture "icon" under "item"
    bf::Ref<bf::Text> amountText;
    std::string shownIcon;  // the picture the box opened on
    bool opened = false;

    void Init();
    void Open(const std::string& sprite, int amount);
    void Update() override;

private:
    bf::Routine PlayOpen();
    bf::Vec2 lidRest_;  // the lid's place on the closed box
    bool lidRestSet_ = false;
    float idleTime_ = 0.0f;
};
