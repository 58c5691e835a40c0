/*
 * Runs UI tweens on an engine that has a TweenManager service, stepping whole frames and checking
 * the values halfway, after the end and after the target is destroyed. Several tweens run at once
 * on one object, each changing just its own value.
 */
#include "UiTestScene.hpp"
#include "engine/ui/UiTween.hpp"

namespace bf::test {
namespace {

TEST_F(UiScene, TweenShortcutsDriveUiValuesAndDieWithTheirComponent) {
    TweenManager& tweens = engine.AddService(std::make_unique<TweenManager>(engine));
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* bar = Box("ItemBar", canvas, {0, 0, 300, 100});
    RectTransform* rt = bar->GetComponent<RectTransform>();
    Image* img = bar->GetComponent<Image>();
    img->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    img->type = ImageType::Filled;
    img->fillAmount = 0.0f;

    UiTween::AnchorPosX(tweens, *rt, -995.0f, 0.5f).SetEase(Ease::Linear);
    UiTween::Fade(tweens, *img, 0.0f, 0.5f).SetEase(Ease::Linear);
    UiTween::FillAmount(tweens, *img, 1.0f, 0.5f).SetEase(Ease::Linear);
    // 15 frames at 1/60 s make 0.25 s, half of each tween, so linear easing gives -995 / 2 =
    // -497.5.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_NEAR(rt->anchoredPosition.x, -497.5f, 1.0f);
    EXPECT_NEAR(img->fillAmount, 0.5f, 0.01f);
    // The total is now 35 frames, about 0.58 s. Running past 0.5 s must leave the exact end values
    // without overshoot.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -995.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0.0f);  // the other axis is left alone
    EXPECT_FLOAT_EQ(img->color.a, 0.0f);
    EXPECT_FLOAT_EQ(img->color.r, 0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);

    UiTween::SizeDelta(tweens, *rt, {10, 10}, 1.0f);
    engine.Destroy(bar);
    for (int i = 0; i < 5; ++i) Frame();  // the tween of a destroyed rectangle is dropped quietly
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace bf::test
