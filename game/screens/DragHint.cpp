/*
 * Shows the note from a routine with two real-time waits, while the swipe event can hide it early.
 */
#include "game/screens/DragHint.hpp"

#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

bool DragHint::Wanted() {
    if (PlayerPrefController::GetFirstDrag()) return false;
    // A due lesson holds the note back only in Normal mode; the other modes show it whatever level
    // is stored.
    return MainModel::playMode != PlayMode::Normal || !MainModel::LessonDue(PlayerPrefController::GetLevel());
}

void DragHint::Start() {
    Hide();
    if (!Wanted()) return;
    subs_.Add(MainController::stopSwipeTutorialEvent.Subscribe([this] { Hide(); }));
    StartRoutine(Show());
}

void DragHint::OnDestroy() { subs_.Clear(); }

bf::Routine DragHint::Show() {
    co_await bf::WaitRealSeconds(DELAY_SECONDS);
    // The first drag may have come during the delay, when there was nothing to hide yet, so the
    // stored flag is read again.
    if (PlayerPrefController::GetFirstDrag()) co_return;
    if (bf::GameObject* n = note.Get()) n->SetActive(true);
    co_await bf::WaitRealSeconds(SHOW_SECONDS);
    Hide();
}

void DragHint::Hide() {
    if (bf::GameObject* n = note.Get()) n->SetActive(false);
}
