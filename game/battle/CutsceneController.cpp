/*
 * Fades a mask through the tween service and starts the cutscene once the fade-out ends, or at
 * once without that service. With no mask, neither fade does anything, so the cutscene is not
 * started either.
 */
#include "game/battle/CutsceneController.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/SceneLoader.hpp"

void CutsceneController::FadeIn() {
    bf::Graphic* m = mask.Get();
    if (!m) return;
    m->SetAlpha(0.0f);
    if (auto* tweens = engine().GetService<bf::TweenManager>()) bf::UiTween::Fade(*tweens, *m, 1.0f, fadeTime);
}

void CutsceneController::FadeOut() {
    bf::Graphic* m = mask.Get();
    if (!m) return;
    m->color = blackColor.WithAlpha(1.0f);
    auto* tweens = engine().GetService<bf::TweenManager>();
    // The tween ends fadeTime later, so the callback checks that this component still exists.
    bf::Ref<CutsceneController> self = this;
    auto play = [self] {
        if (self && self->cutscene) self->cutscene();
    };
    if (!tweens) {
        play();
        return;
    }
    bf::UiTween::Fade(*tweens, *m, 0.0f, fadeTime).OnComplete(play);
}

void CutsceneController::CutsceneComplete() { engine().scenes().LoadScene(SceneLoader::LEVEL_SCENE); }
