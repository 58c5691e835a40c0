/*
 * Counts the surviving troops per class, shows one entry for each class present and lays the
 * entries out in a scrolling row. Setup does this each time the pop-up is enabled and sets
 * allUILoaded last, as the scroll handler ignores calls until the layout exists. The buttons work
 * on the records in remainTroopDatas, not on the counts shown. Both ways of taking troops pass
 * their list to MainController::SpawnRemainTroop and then close the pop-up.
 */
#include "game/zombie/TroopRemainManager.hpp"

#include <algorithm>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/TrackingManager.hpp"
#include "game/zombie/TroopRemainUI.hpp"

void TroopRemainManager::OnEnable() { Setup(); }

void TroopRemainManager::Setup() {
    troopAmount.fill(0);
    activeItems.clear();
    allUILoaded = false;
    // No stored list is treated like an empty one.
    remainTroopDatas = MainModel::GetAllTroopRemainData().value_or(std::vector<RemainTroopData>{});
    // Hidden before the early return, so an empty list leaves no entries from an earlier opening
    // on screen.
    for (const auto& ui : troopRemainUIs) {
        if (TroopRemainUI* u = ui.Get()) u->gameObject().SetActive(false);
    }
    if (remainTroopDatas.empty()) return;
    // Five survivors or more count for the daily quest.
    if (remainTroopDatas.size() > 4) MainModel::UpdateDailyRecord(DailyQuestType::SurviveWithTroop, 1);
    for (const RemainTroopData& r : remainTroopDatas) {
        for (std::size_t i = 0; i < CLASS_ORDER.size(); ++i) {
            if (CLASS_ORDER[i] == r.characterClass) ++troopAmount[i];
        }
    }
    // One index serves both the entries and the counts, so troopRemainUIs has to keep the order of
    // CLASS_ORDER; a missing entry is skipped.
    for (std::size_t i = 0; i < troopRemainUIs.size() && i < troopAmount.size(); ++i) {
        TroopRemainUI* u = troopRemainUIs[i].Get();
        if (!u) continue;
        // Miners are never carried over, so their entry never shows.
        const bool shown = i != 0 && troopAmount[i] > 0;
        u->gameObject().SetActive(shown);
        if (!shown) continue;
        u->UpdateInfor(troopAmount[i]);
        activeItems.emplace_back(u);
    }
    // The visible entries side by side; a list wider than its view scrolls.
    constexpr float STEP = 170.0f;
    bf::ScrollRect* scroll = scrollRect ? scrollRect->GetComponent<bf::ScrollRect>() : nullptr;
    float width = STEP * static_cast<float>(activeItems.size());
    // The content is never narrower than the view, so a short list stays centred in it.
    if (scroll) width = std::max(width, bf::RectTransform::Of(scroll->gameObject()).sizeDelta.x);
    if (content) bf::RectTransform::Of(*content.Get()).sizeDelta.x = width;
    // Centred; a list as wide as its content starts at the left end.
    const float first = -STEP * static_cast<float>(activeItems.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < activeItems.size(); ++i) {
        auto& rect = bf::RectTransform::Of(activeItems[i]->gameObject());
        rect.anchoredPosition.x = first + STEP * static_cast<float>(i);
    }
    if (scroll) {
        // The content width has just changed, so the old scroll position is brought back into
        // bounds before moving to the left end.
        scroll->Clamp();
        scroll->SetHorizontalNormalizedPosition(0.0f);
    }
    allUILoaded = true;
    for (auto* b : {buttonGetHalf.Get(), buttonGetAll.Get()}) {
        if (b) b->SetActive(true);
    }
    OnScrollRectValueChanged();
}

std::vector<RemainTroopData> TroopRemainManager::TakeHalf(const std::vector<RemainTroopData>& records,
                                                          bf::Random& random) {
    std::vector<RemainTroopData> taken;
    // Rounded down: seven records allow three, and a single record allows none.
    const std::size_t half = records.size() / 2;
    for (const RemainTroopData& r : records) {
        if (taken.size() >= half) break;
        // The draw is 0 to 4, so one value in five skips the record. Skipped records are not
        // revisited, so the result can fall short: with six records the limit is three, but four
        // skips leave two.
        if (random.Range(0, 5) == 4) continue;
        taken.push_back(r);
    }
    return taken;
}

void TroopRemainManager::GetHalfOnClick() {
    GameSound::Play("ui_click");
    MainController::SpawnRemainTroop(TakeHalf(remainTroopDatas, engine().random()));
    MainController::CloseTroopRemainPopup();
}

void TroopRemainManager::GetAllOnClick() {
    GameSound::Play("ui_click");
    // The callback holds its own copy, so the payout needs neither this component nor its list to
    // be unchanged.
    const std::vector<RemainTroopData> all = remainTroopDatas;
    AdsManager::ShowVideoReward(
        AdsManager::ADS_SAVE_ALL_TROOP_ZOMBIE_MODE, {},
        [all] {
            TrackingManager::WatchAdsSaveAllTroopZombieMode();
            MainController::SpawnRemainTroop(all);
            MainController::CloseTroopRemainPopup();
        },
        nullptr);
}

void TroopRemainManager::CloseOnClick() {
    GameSound::Play("ui_click");
    MainController::CloseTroopRemainPopup();
}

void TroopRemainManager::OnScrollRectValueChanged() {
    // Scroll events may come while Setup is still rebuilding the row; Setup calls this itself once
    // done.
    if (!allUILoaded) return;
    // Compared on screen, from the layout as it is now.
    auto x = [](bf::GameObject& go) {
        const bf::RectF r = bf::RectTransform::Of(go).ScreenRect();
        return r.x + r.w * 0.5f;
    };
    bf::GameObject* left = leftBorderPoint.Get();
    bf::GameObject* right = rightBorderPoint.Get();
    TroopRemainUI* first = activeItems.empty() ? nullptr : activeItems.front().Get();
    TroopRemainUI* last = activeItems.empty() ? nullptr : activeItems.back().Get();
    // A marker shows when the centre of the outermost entry lies beyond it, meaning the row
    // continues on that side.
    if (left) left->SetActive(first && x(first->gameObject()) < x(*left));
    if (right) right->SetActive(last && x(last->gameObject()) > x(*right));
}
