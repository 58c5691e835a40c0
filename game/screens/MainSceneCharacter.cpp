/*
 * Keeps one animation playing on track 0 and uses its name as the figure's only state. Start picks
 * the first loop from the number Awake rolled and listens for completed animations. OnTap starts a
 * click animation that does not loop, and OnComplete leads from it back to the matching loop.
 */
#include "game/screens/MainSceneCharacter.hpp"

#include <map>
#include <string>

#include "engine/anim/AnimationState.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"

// The upper bound is exclusive, so this gives 0 or 1; 1 selects "home_idle", as diff does.
void MainSceneCharacter::Awake() { randomAnim = MainController::GetRandom().Range(0, 2); }

void MainSceneCharacter::Start() {
    bf::SkeletonGraphic* f = figure.Get();
    if (!f || !f->state()) return;
    f->SetAnimation(0, diff || randomAnim == 1 ? "home_idle" : "home_fun", true);
    subs_.Add(f->state()->complete.Subscribe([this](bf::TrackEntry& entry) { OnComplete(entry); }));
}

void MainSceneCharacter::OnComplete(bf::TrackEntry& entry) {
    bf::SkeletonGraphic* f = figure.Get();
    if (!f) return;
    const std::string& done = entry.AnimationName();
    if (done == "home_fun_click") {
        f->SetAnimation(0, "home_fun", true);
    } else if (done == "home_idle_click_1") {
        f->SetAnimation(0, "home_idle", true);
    } else if (diff) {
        // These entries are started as loops, so the cycle moves on only because complete is also
        // raised at the end of a loop's pass.
        static const std::map<std::string, std::string> kCycle = {{"home_idle", "home_idle_fun"},
                                                                  {"home_idle_fun", "home_fun"},
                                                                  {"home_fun", "home_fun_idle"},
                                                                  {"home_fun_idle", "home_idle"}};
        if (auto it = kCycle.find(done); it != kCycle.end()) f->SetAnimation(0, it->second, true);
    }
}

void MainSceneCharacter::OnTap() {
    if (bf::SkeletonGraphic* f = figure.Get()) {
        // A tap during a click animation restarts it. During the hand-overs "home_idle_fun" and
        // "home_fun_idle" the figure does not react, but the quest step below still counts.
        const std::string current = f->CurrentAnimation(0);
        if (current == "home_idle" || current == "home_idle_click_1") {
            f->SetAnimation(0, "home_idle_click_1", false);
        } else if (current == "home_fun" || current == "home_fun_click") {
            f->SetAnimation(0, "home_fun_click", false);
        }
    }
    MainModel::UpdateDailyRecord(DailyQuestType::Relax, 1);
}
