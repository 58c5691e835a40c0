#include "game/screens/TreasureItem.hpp"

#include <cmath>

#include "game/screens/VectorIcon.hpp"

void TreasureItem::Init() {
    opened = false;
    shownIcon.clear();
    if (bf::GameObject* c = cover.Get()) {
        c->SetActive(true);
        c->transform().localScale = {1.0f, 1.0f};
    }
    if (bf::GameObject* i = item.Get()) i->SetActive(false);
}

void TreasureItem::Update() {
    if (opened) return;
    bf::GameObject* c = cover.Get();
    if (!c) return;
    // Real time: the room is a menu screen. The sibling index offsets the phase so the boxes do not move as one.
    idleTime_ += engine().time().unscaledDeltaTime;
    const float phase = idleTime_ * 2.6f + 0.9f * static_cast<float>(transform().GetSiblingIndex());
    const float s = 0.025f * std::sin(phase);
    c->transform().localScale = {1.0f + s, 1.0f - s};
}

void TreasureItem::Open(const std::string& sprite, int amount) {
    opened = true;
    shownIcon = sprite;
    if (VectorIcon* picture = icon.Get()) picture->icon = sprite;
    if (bf::Text* t = amountText.Get()) t->text = amount <= 0 ? "" : "+" + std::to_string(amount);
    StartRoutine(PlayOpen());
}

bf::Routine TreasureItem::PlayOpen() {
    // The lid springs up and the box empties out, on real time (menus run at any game speed).
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        co_await bf::WaitRealSeconds(0.025f);
        const float t = static_cast<float>(i) / kSteps;
        if (bf::GameObject* c = cover.Get()) c->transform().localScale = {1.0f + 0.25f * t, 1.0f - 0.9f * t};
    }
    if (bf::GameObject* c = cover.Get()) c->SetActive(false);
    if (bf::GameObject* i = item.Get()) i->SetActive(true);
}
