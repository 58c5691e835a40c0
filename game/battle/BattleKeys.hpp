#pragma once
// BattleKeys: plays the battle from the keyboard. Keys 1 to 6 buy troop types 0 to 5 and shift with them
// refunds; D, A and B give the Defence, Attack and Back orders; N after the end of a battle pays the level
// reward and builds the next battle. It announces the start of each battle it builds (the HUD's job once
// there is one) and lives on its own root object, outside the battle it rebuilds.
#include "engine/content/Content.hpp"
#include "engine/core/Core.hpp"

class GameController;

class BattleKeys : public bf::Component {
    BF_COMPONENT(BattleKeys)
public:
    bf::Ref<GameController> gameController;

    // Builds the battle from content, adds the keys and starts it. Null with error on a content fault.
    static GameController* StartBattle(bf::Engine& engine, bf::ContentError& error);

    void Update() override;

private:
    bool started_ = false;
};
