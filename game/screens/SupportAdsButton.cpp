/*
 * Draws a troop type and an amount, then shows them as an icon and a "+" text.
 */
#include "game/screens/SupportAdsButton.hpp"

#include "engine/ui/Text.hpp"
#include "game/screens/VectorIcon.hpp"

void SupportAdsButton::Start() {
    clickedTime = 0;
    Init();
    // Init has just counted the opening offer; zeroing again lets one more draw use the first
    // three entries.
    clickedTime = 0;
}

void SupportAdsButton::Init() {
    bf::Random& random = engine().random();
    const int r = clickedTime <= 0 ? random.Range(0, 3) : random.Range(0, 6);
    troopType = canSpawnTroopType[static_cast<std::size_t>(r)];
    amount = random.Range(3, 6);
    if (auto* i = icon.Get()) {
        const auto type = static_cast<std::size_t>(troopType);
        i->icon = type < iconSprites.size() ? iconSprites[type] : std::string();
    }
    if (auto* t = amountText.Get()) t->text = "+" + std::to_string(amount);
    clickedTime += 1;
}
