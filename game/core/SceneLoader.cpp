/*
 * Routes scene changes through the one kept-alive switcher: the static loaders ask Scenes for the
 * engine's scene manager, and no load is requested, only a warning written, when no switcher is
 * registered yet.
 */
#include "game/core/SceneLoader.hpp"

#include "game/core/GameLog.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainModel.hpp"

void SceneLoader::Awake() {
    if (SceneLoader* first = instance.Get(); first && first != this) {
        // Destroys the whole object, not just this component, and returns before instance is
        // overwritten, so the first switcher stays in charge.
        engine().Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().DontDestroyOnLoad();
}

bf::SceneManager* SceneLoader::Scenes() {
    SceneLoader* loader = instance.Get();
    if (!loader) {
        GameLog::Warning("a scene change was asked for before the boot scene created the scene switcher");
        return nullptr;
    }
    return &loader->engine().scenes();
}

void SceneLoader::LoadGameScene(bool loadFromClick) {
    if (loadFromClick) GameSound::Play("ui_click");
    if (bf::SceneManager* scenes = Scenes()) {
        scenes->LoadScene(MainModel::playMode == PlayMode::Zombie ? LEVEL_ZOMBIE_SCENE : LEVEL_SCENE);
    }
}

void SceneLoader::LoadMenuScene() { LoadSceneIndex(MENU_SCENE_INDEX); }

void SceneLoader::LoadSceneIndex(int index) {
    if (bf::SceneManager* scenes = Scenes()) scenes->LoadScene(index);
}
