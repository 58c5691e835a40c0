#pragma once
// ButtonBuyUI: one button of the troop bar. It shows the troop's icon and cost, and a badge with the number
// of troops of its type waiting in the training queue (from the army's buy, refund and spawn events); the
// small refund button beside the badge gives one back (never on the first tutorial level). A level can lock
// it: every child hidden, the lock picture shown, no response.
#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "game/battle/OwnedSubscriptions.hpp"

namespace bf {
class Text;
}
class PlayerController;
class VectorIcon;

class ButtonBuyUI : public bf::Component {
    BF_COMPONENT(ButtonBuyUI)
public:
    bf::Ref<VectorIcon> icon;
    bf::Ref<bf::Text> unitText;  // the badge is its parent
    int troopType = 0;
    int troopQuantity = 0;
    bf::Ref<bf::GameObject> refundButton;  // optional
    bf::Ref<bf::Text> costText;
    bf::UiSprite lockSprite;
    bf::Color normalColor = bf::Color::White();  // the button's own colour, restored when it starts
    bf::Color lockColor = bf::Color(0.32f, 0.36f, 0.42f, 1.0f);
    bf::Ref<VectorIcon> lockIcon;  // optional: the lock picture on the button itself, shown when locked
    bf::Ref<PlayerController> playerController;

    void RefundOnClick();
    void OnBuy(int type);
    void OnRefund(int type);
    void Spawned(int type);
    void Deactivate();
    void HideAllChild();
    bool IsLocked() const { return locked_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bf::GameObject* Badge() const;
    bool locked_ = false;
    OwnedSubscriptions subscriptions_;
};
