#pragma once
// TagBonusGem: the small tag on a rewarded-ad button telling the bonus diamonds every paid-out ad gives.
#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"

class TagBonusGem : public bf::Component {
    BF_COMPONENT(TagBonusGem)
public:
    bf::Ref<bf::Text> valueText;
    void OnEnable() override;
};
