#pragma once
// PopupTreasure: the treasure room, a screen of closed boxes opened with treasure keys (at most 3 held). One
// box holds the best prize, a battle item drawn when the screen opens; every other box holds gold or
// diamonds at even odds. What a box holds is drawn from the remaining contents when it is opened, so the
// choice of box does not matter. At most three diamond boxes pay diamonds in one visit; later ones pay gold.
// Three keys come for a rewarded video while none is held. The screen pops in when it opens and shrinks
// away before the home screen returns, on real time.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/BonusItem.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class TreasureItem;
class VectorIcon;

class PopupTreasure : public bf::Component {
    BF_COMPONENT(PopupTreasure)
public:
    static constexpr int BEST_PRIZE = 1, GOLD = 2, DIAMOND = 3;
    static constexpr int MAX_DIAMOND_BOXES = 3;
    static constexpr float POP_SECONDS = 0.2f;

    std::vector<bf::Ref<TreasureItem>> items;
    bf::Ref<bf::GameObject> backButton, getKeyButton;
    std::vector<bf::Ref<VectorIcon>> keys;
    std::vector<std::string> keySprites{"key", "key_empty"};
    std::vector<std::string> giftSprites{"coin", "diamond"};
    bf::Ref<VectorIcon> bestPrizeIcon;
    bf::Ref<bf::Text> bestPrizeName;
    bf::Ref<bf::GameObject> diamondEff;  // the burst at the key button when the video brought the keys
    std::optional<BonusItem> bonusItem;
    std::vector<int> gifts;
    bool canGetAds = true;
    int openTime = 0;
    int diamondOpened = 0;

    // The contents of a visit: the best prize, then gold or diamonds for each further box.
    static std::vector<int> DrawGifts(bf::Random& random, int boxes);
    static int DiamondAmount(bf::Random& random);  // 20 or 30
    static int GoldAmount(bf::Random& random);     // 500 to 1000 in hundreds

    void ItemOnClick(TreasureItem* box);
    void GetKeyOnclick();
    void OnBackButtonClick();
    void OnUpdateKey();
    void ResetUI();
    std::optional<BonusItem> GetRandomBonusItem();
    void OpenCoin(TreasureItem& box);
    void OpenDiamond(TreasureItem& box);

    void OnEnable() override;
    void OnDisable() override;

private:
    OwnedSubscriptions subscriptions_;
    bool closing_ = false;
};
