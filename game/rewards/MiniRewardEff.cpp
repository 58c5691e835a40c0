#include "game/rewards/MiniRewardEff.hpp"

#include "engine/ui/RectTransform.hpp"

bf::GameObject* MiniRewardEff::CreateIcon(int, int, bf::Vec2 anchorStartPos, bf::Vec2, bf::Transform* parent) {
    const bf::GameObject* templ = icon.Get();
    if (!templ || !parent) return nullptr;
    bf::GameObject* go = engine().Instantiate(*templ, parent);
    if (!go) return nullptr;
    bf::RectTransform::Of(*go).anchoredPosition = anchorStartPos;
    return go;
}
