/*
 * Writes the currency totals into their texts, either at once or as a linear count-up run by the
 * tween service. The totals come from MainModel, and CountUp works backwards from them, so a
 * reward must already be added to its total before the call.
 */
#include "game/progression/CurrencyDisplay.hpp"

#include <cmath>
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/MainModel.hpp"

void CurrencyDisplay::Write(bf::Text* goldText, bf::Text* diamondText) {
    if (goldText) goldText->text = GameExtension::CurrencyText(MainModel::totalGold);
    if (diamondText) diamondText->text = GameExtension::CurrencyText(MainModel::totalDiamond);
}

void CurrencyDisplay::CountUp(bf::Text* goldText, bf::Text* diamondText, int value, std::optional<bool> isGold) {
    if (!isGold) return;
    bf::Text* text = *isGold ? goldText : diamondText;
    if (!text) return;
    const int total = *isGold ? MainModel::totalGold : MainModel::totalDiamond;
    auto* tweens = text->engine().GetService<bf::TweenManager>();
    if (!tweens) {
        text->text = GameExtension::CurrencyText(total);
        return;
    }
    // Stops a count-up still running on this text, as two at once would overwrite each other's
    // numbers.
    tweens->KillTweensOf(*text);
    // Shared by both callbacks, which outlive this call. With a total of 500 and a value of 200,
    // the count starts at 300.
    auto shown = std::make_shared<float>(static_cast<float>(total - value));
    text->text = GameExtension::CurrencyText(total - value);
    tweens
        ->To(
            *text, [shown] { return *shown; },
            [shown, text](float v) {
                *shown = v;
                // Rounds to the nearest whole number, so 299.99 shows as 300, not 299.
                text->text = GameExtension::CurrencyText(static_cast<int>(std::lround(v)));
            },
            static_cast<float>(total), COUNT_UP_TIME)
        .SetEase(bf::Ease::Linear)
        .SetRealTime();
}
