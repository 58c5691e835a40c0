#pragma once
// The scene switcher every screen goes through. One lives on a kept-alive object created by the boot scene;
// the first one created becomes `instance` and any later one removes itself, so there is exactly one. Its
// operations are static and ask the engine for a load at the end of the frame: the old scene's objects are
// destroyed, the kept-alive service objects and every MainModel field survive.
#include <string>

#include "engine/core/Core.hpp"

class SceneLoader : public bf::Component {
    BF_COMPONENT(SceneLoader)
public:
    static constexpr const char* LEVEL_SCENE = "Level";
    static constexpr const char* LEVEL_ZOMBIE_SCENE = "Level_Zombie";
    static constexpr int MENU_SCENE_INDEX = 1;

    // The first switcher created; empty before the boot scene exists and after its engine is gone.
    static inline bf::Ref<SceneLoader> instance;

    void Awake() override;

    // Plays "ui_click" when loadFromClick, then opens "Level_Zombie" in the zombie mode, else "Level".
    static void LoadGameScene(bool loadFromClick);
    // Opens the main menu (build index 1).
    static void LoadMenuScene();
    static void LoadSceneIndex(int index);

private:
    static bf::SceneManager* Scenes();
};
