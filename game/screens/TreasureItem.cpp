#include "game/screens/TreasureItem.hpp"

#include <cmath>

#include "engine/ui/RectTransform.hpp"
#include "game/screens/VectorIcon.hpp"

void TreasureItem::Init() {
    opened = false;
    shownIcon.clear();
    if (bf::GameObject* c = cover.Get()) {
        c->SetActive(true);
        c->transform().localScale = {1.0f, 1.0f};
    }
    if (bf::GameObject* l = lid.Get()) {
        if (!lidRestSet_) {
            lidRest_ = bf::RectTransform::Of(*l).anchoredPosition;
            lidRestSet_ = true;
        }
        bf::RectTransform::Of(*l).anchoredPosition = lidRest_;
        l->transform().localScale = {1.0f, 1.0f};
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
    // The lid lifts and tips back (seen edge-on it thins), the prize rises out of the box, then the empty box
    // goes; on real time (menus run at any game speed).
    bf::GameObject* l = lid.Get();
    if (l && !lidRestSet_) {
        lidRest_ = bf::RectTransform::Of(*l).anchoredPosition;
        lidRestSet_ = true;
    }
    if (bf::GameObject* c = cover.Get()) c->transform().localScale = {1.0f, 1.0f};
    constexpr int kSteps = 14;
    for (int i = 1; i <= kSteps; ++i) {
        co_await bf::WaitRealSeconds(0.025f);
        const float t = static_cast<float>(i) / kSteps;
        if ((l = lid.Get())) {
            bf::RectTransform::Of(*l).anchoredPosition = lidRest_ + bf::Vec2{0.0f, 70.0f * t};
            l->transform().localScale = {1.0f + 0.08f * t, 1.0f - 0.65f * t};
        }
        if (i == kSteps / 2) {
            if (bf::GameObject* it = item.Get()) it->SetActive(true);
        }
        if (bf::GameObject* it = item.Get(); it && i >= kSteps / 2) {
            const float k = 0.5f + 0.5f * static_cast<float>(i - kSteps / 2) / (kSteps - kSteps / 2);
            it->transform().localScale = {k, k};
        }
    }
    if (bf::GameObject* c = cover.Get()) c->SetActive(false);
    if (bf::GameObject* it = item.Get()) {
        it->SetActive(true);
        it->transform().localScale = {1.0f, 1.0f};
    }
}
