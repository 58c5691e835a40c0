#pragma once
// FakeTopDisplay: the player's standing on the zombie menu, "Rank: <name>\nTop: <position>". The rank name
// comes from the rank level (Wood, Copper, Sliver, Gold, five steps each); the position is the stored one,
// which only ever improves. There is no online board behind it.
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"

class FakeTopDisplay : public bf::Component {
    BF_COMPONENT(FakeTopDisplay)
public:
    bf::Ref<bf::Text> displayText;

    // 0 "None"; 1-5 "Wood I".."Wood V", 6-10 Copper, 11-15 Sliver, 16-20 Gold; above 20 "Gold V".
    static std::string GetRankStringByLevel(int level);
    void UpdateInfor(const std::string& currentRank);
    void OnEnable() override;
};
