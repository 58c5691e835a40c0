#pragma once
// Border: the invisible line that closes an army's home area, one per army, a child of its army's object.
// A unit's sensing area leaves alone everything beyond the opposing army's border. A miner of the border's
// own side that crosses it with gold pays the gold to its army (the enemy's deposits raise addCoinEvent) and
// goes back to digging unless its army is falling back; the side's archers coming out from behind it switch
// their sensing areas on.
#include "engine/core/Core.hpp"
#include "engine/core/Event.hpp"

class PlayerController;
class EnemyController;

class Border : public bf::Component {
    BF_COMPONENT(Border)
public:
    bool isPlayerSide = true;
    bf::Ref<PlayerController> playerController;  // the player's border
    bf::Ref<EnemyController> enemyController;    // the enemy's border

    // An enemy miner delivered gold at its border (the enemy army makes a purchase attempt).
    static inline bf::Event<> addCoinEvent;

    void OnTriggerEnter2D(bf::Collider2D& other) override;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/EnemyController.hpp"
#include "game/battle/PlayerController.hpp"
