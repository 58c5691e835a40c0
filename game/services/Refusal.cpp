/*
 * Answers a refused press with a notice plus a shake, and formats the amounts and price colours
 * that explain it.
 */
#include "game/services/Refusal.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/MainController.hpp"
#include "game/services/RefusalShake.hpp"

void Refusal::Tell(const std::string& why, bf::GameObject* control) {
    MainController::Notify(why);
    Shake(control);
}

void Refusal::Shake(bf::GameObject* control) {
    if (!control || !control->activeInHierarchy() || !control->GetComponent<bf::RectTransform>()) return;
    auto* shake = control->GetComponent<RefusalShake>();
    // Reusing the component lets a repeated refusal restart the running shake instead of stacking
    // a second one.
    if (!shake) shake = control->AddComponent<RefusalShake>();
    shake->Shake();
}

std::string Refusal::Grouped(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    // Works from the right so that the positions still to come stay valid: 1234567 gets a space at
    // 4, then at 1, giving "1 234 567".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), " ");
    return negative ? "-" + digits : digits;
}

std::string Refusal::NotEnough(const std::string& currency, long long have, long long need) {
    return "Not enough " + currency + ": " + Grouped(have) + " / " + Grouped(need);
}

void Refusal::MarkPrice(bf::Text* price, bool affordable, bf::Color affordableColor) {
    if (price) price->color = affordable ? affordableColor : CannotAffordColor();
}
