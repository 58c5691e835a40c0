#pragma once
// BattleKeys: plays the battle from the keyboard. Keys 1 to 6 buy troop types 0 to 5 and shift with them
// refunds; D, A and B give the Defence, Attack and Back orders; N after the end of a battle pays the level
// reward and opens the next battle. It announces the start of each battle it builds (the HUD's job once
// there is one) and lives on its own root object, outside the battle it rebuilds.
#include <functional>

#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class GameController;

class BattleKeys : public bf::Component {
    BF_COMPONENT(BattleKeys)
public:
    bf::Ref<GameController> gameController;
    // Opens the next battle after N (the scene reloads itself). Unset: the battle is rebuilt in place.
    std::function<void()> openNextBattle;

    // Builds the battle from content into the active scene, adds the keys and starts it. Null with error on
    // a content fault (nothing of the battle is left behind then).
    static GameController* StartBattle(bf::Engine& engine, const bf::Content& content, bf::ContentError& error);
    static GameController* StartBattle(bf::Engine& engine, bf::ContentError& error);

    void Update() override;

private:
    bool started_ = false;
};
