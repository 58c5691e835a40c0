/*
 * Tests image fills first as plain geometry, then the drawn UI as pixels. The RadialFill and
 * LinearFill tests call Image's static functions and compare areas and rectangles without an
 * engine. The DrawnUi tests build a scene, draw it once with a headless renderer and read single
 * pixels on either side of the expected edges, so Draw must come before At. Screen y grows
 * downward throughout, and checks that need text are left out where no fonts are available.
 */
#include <cmath>

#include "UiTestScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/Text.hpp"

namespace bf::test {
namespace {

// Area of a simple polygon by the shoelace formula, taking the last point back to the first. The
// absolute value makes the winding irrelevant, and an empty list gives 0. The 100 x 100 square
// sums to 20000, half of which is 10000.
float Area(const std::vector<Vec2>& pts) {
    float a = 0.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) * 0.5f;
}

TEST(RadialFill, PolygonCoversTheSectorOfTheRectangle) {
    const RectF r{0, 0, 100, 100};
    // On a square, multiples of 45 degrees cut areas proportional to the amount.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f}) {
        // Origins 0, 1 and 2 are the bottom, right and top, as the half and quarter checks below
        // show.
        for (int origin = 0; origin < 4; ++origin) {
            for (bool cw : {true, false}) {
                const auto poly = Image::RadialFillPolygon(r, amount, origin, cw);
                // An eighth of the square is 1250, whichever side it starts from and whichever way
                // it turns.
                EXPECT_NEAR(Area(poly), amount * 10000.0f, 0.5f) << amount << " " << origin << " " << cw;
            }
        }
    }
    EXPECT_TRUE(Image::RadialFillPolygon(r, 0.0f, 0, true).empty());

    // Which half a half fill covers: from the bottom clockwise on screen goes through the left side.
    auto maxX = [](const std::vector<Vec2>& p) {
        // The start value lies far outside the rectangle, so an empty polygon fails the comparison
        // instead of passing by chance.
        float m = -1e9f;
        for (Vec2 v : p) m = std::max(m, v.x);
        return m;
    };
    auto minX = [](const std::vector<Vec2>& p) {
        float m = 1e9f;
        for (Vec2 v : p) m = std::min(m, v.x);
        return m;
    };
    EXPECT_NEAR(maxX(Image::RadialFillPolygon(r, 0.5f, 0, true)), 50.0f, 1e-3f);
    EXPECT_NEAR(minX(Image::RadialFillPolygon(r, 0.5f, 0, false)), 50.0f, 1e-3f);
    // From the top clockwise: the right half.
    EXPECT_NEAR(minX(Image::RadialFillPolygon(r, 0.5f, 2, true)), 50.0f, 1e-3f);
    // A quarter from the right, counter-clockwise (screen): the top-right quadrant.
    const auto q = Image::RadialFillPolygon(r, 0.25f, 1, false);
    for (Vec2 v : q) {
        // The centre is (50, 50); right of it means a larger x, and above it means a smaller y.
        EXPECT_GE(v.x, 50.0f - 1e-3f);
        EXPECT_LE(v.y, 50.0f + 1e-3f);
    }
    // A wide rectangle: the sector's edge runs through the corners correctly (an eighth from the top
    // clockwise ends on the right half of the top edge).
    const auto wide = Image::RadialFillPolygon({0, 0, 400, 100}, 0.125f, 2, true);
    // Centre (200, 50), top middle (200, 0) and the end point. The angle is a true 45 degrees, so
    // the edge rises 50 and goes 50 to the right, to x = 250; an angle stretched with the
    // rectangle would end in the corner at 400.
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_NEAR(wide.back().x, 250.0f, 1e-3f);
    EXPECT_NEAR(wide.back().y, 0.0f, 1e-3f);
}

TEST(LinearFill, FillsFromTheOrigin) {
    const RectF r{10, 20, 100, 50};
    ExpectRect(Image::LinearFillRect(r, 0.3f, FillMethod::Horizontal, 0), {10, 20, 30, 50});
    // The far origin keeps the right edge in place: 10 + 100 - 30 = 80.
    ExpectRect(Image::LinearFillRect(r, 0.3f, FillMethod::Horizontal, 1), {80, 20, 30, 50});
    // The height is 0.4 * 50 = 20, and it starts at y = 20 + 50 - 20 = 50.
    ExpectRect(Image::LinearFillRect(r, 0.4f, FillMethod::Vertical, 0), {10, 50, 100, 20});  // from the bottom
    ExpectRect(Image::LinearFillRect(r, 0.4f, FillMethod::Vertical, 1), {10, 20, 100, 20});
    // An amount above 1 is clamped, so the result is the whole rectangle and no more.
    ExpectRect(Image::LinearFillRect(r, 1.7f, FillMethod::Horizontal, 0), r);
}

class DrawnUi : public UiScene {
protected:
    void SetUp() override {
        std::string error;
        auto renderer = Renderer::CreateHeadless(&error);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
        // otherwise use the null render pointer.
        ASSERT_TRUE(renderer) << error;
        render = &engine.AddService(std::make_unique<RenderSystem>(engine, std::move(renderer)));
        GameObject* cam = scene().CreateGameObject("Camera");
        // On a black background, IsBlack means that nothing was painted at that pixel.
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
        canvas = MakeCanvas("Canvas");
        Frame();
    }
    Pixel At(int x, int y) { return render->renderer().ReadPixel(x, y); }
    void Draw(const char* png) {
        render->DrawFrame();
        // The picture is only for looking at, and null skips it; the checks read the renderer
        // directly.
        if (png) render->renderer().SavePng(::testing::TempDir() + png);
    }
    // Limits rather than exact values leave room for smoothed edges. Pure blue or green counts as
    // neither red nor black.
    static bool IsRed(Pixel p) { return p.r > 200 && p.g < 40 && p.b < 40; }
    static bool IsBlack(Pixel p) { return p.r < 40 && p.g < 40 && p.b < 40; }
    RenderSystem* render = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(DrawnUi, HalfRadialFillPaintsOneHalf) {
    Image* img = Box("Dial", canvas, {800, 400, 200, 200})->GetComponent<Image>();
    img->color = Color(1, 0, 0, 1);
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 0;  // bottom
    img->fillAmount = 0.5f;
    img->fillClockwise = true;
    Image* ring = Box("Ring", canvas, {1100, 400, 200, 200})->GetComponent<Image>();
    ring->sprite = UiSprite::Circle();
    ring->color = Color(1, 0, 0, 1);
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;  // top
    // The direction is left at its default here, and the checks below expect that to be clockwise.
    ring->fillAmount = 0.25f;
    Draw("ui_radial_fill.png");

    // Square, from the bottom clockwise: the left half.
    EXPECT_TRUE(IsRed(At(820, 420)));
    EXPECT_TRUE(IsRed(At(820, 580)));
    // This pixel and the next lie 10 pixels either side of the centre line at x = 900.
    EXPECT_TRUE(IsRed(At(890, 500)));
    EXPECT_TRUE(IsBlack(At(910, 500)));
    EXPECT_TRUE(IsBlack(At(980, 420)));
    EXPECT_TRUE(IsBlack(At(980, 580)));
    // Circle, a quarter from the top clockwise: the top-right quadrant only, and not its square corner.
    EXPECT_TRUE(IsRed(At(1240, 440)));
    EXPECT_TRUE(IsBlack(At(1160, 440)));
    EXPECT_TRUE(IsBlack(At(1240, 560)));
    // 95 pixels right of and above the centre is about 134 away, outside the radius of 100 but
    // still inside the square.
    EXPECT_TRUE(IsBlack(At(1295, 405)));
}

TEST_F(DrawnUi, DrawOrderMasksAndHiddenObjects) {
    Image* under = Box("Under", canvas, {100, 100, 200, 200})->GetComponent<Image>();
    under->color = Color(0, 0, 1, 1);
    Image* over = Box("Over", canvas, {200, 100, 200, 200})->GetComponent<Image>();
    over->color = Color(1, 0, 0, 1);
    GameObject* masked = Box("Masked", canvas, {600, 100, 100, 100});
    masked->AddComponent<Mask>()->showMaskGraphic = false;
    // Reaches from (550, 50) to (850, 350) on screen, well beyond the mask on all sides. The
    // mask's own graphic is hidden, so red inside it can only come from this child.
    Box("Big", masked, {-50, -50, 300, 300})->GetComponent<Image>()->color = Color(1, 0, 0, 1);
    GameObject* hidden = Box("Hidden", canvas, {900, 100, 100, 100});
    hidden->GetComponent<Image>()->color = Color(1, 0, 0, 1);
    hidden->SetActive(false);
    GameObject* label = Box("Label", canvas, {1200, 100, 400, 100}, false);
    Text* text = label->AddComponent<Text>();
    text->text = "Bannerfall";
    text->fontSize = 60;
    text->color = Color(1, 0, 0, 1);
    Draw("ui_draw_order.png");

    EXPECT_EQ(At(150, 200).b, 255);      // only the first sibling
    EXPECT_TRUE(IsRed(At(250, 200)));    // the later sibling on top
    EXPECT_TRUE(IsRed(At(650, 150)));    // inside the mask
    EXPECT_TRUE(IsBlack(At(590, 150)));  // the child reaches here, the mask cuts it
    // 20 pixels below the mask's bottom edge at y = 200, though still within the child.
    EXPECT_TRUE(IsBlack(At(650, 220)));
    EXPECT_TRUE(IsBlack(At(950, 150)));  // inactive: not drawn
    if (render->renderer().fontsAvailable()) {
        int red = 0;
        // Scans one row through the middle of the label. Asking for just a few red pixels keeps
        // the check independent of the exact glyph shapes.
        for (int x = 1200; x < 1600; x += 2) red += IsRed(At(x, 150)) ? 1 : 0;
        EXPECT_GT(red, 5);
        const Vec2 size = text->PreferredSize();
        EXPECT_GT(size.x, 100.0f);
        EXPECT_LT(size.x, 400.0f);
    }
}

TEST_F(DrawnUi, BestFitShrinksTextIntoItsRectangle) {
    if (!render->renderer().fontsAvailable()) GTEST_SKIP() << render->renderer().fontError();
    Text* text = Box("Label", canvas, {100, 100, 200, 50}, false)->AddComponent<Text>();
    text->text = "A rather long caption";
    text->bestFit = true;
    text->minSize = 8;
    text->maxSize = 80;
    const RectF r = text->ComputeLayout().ScreenRect();
    const float size = text->ResolvedSize(render->renderer(), r);
    EXPECT_LT(size, 80.0f);
    EXPECT_GE(size, 8.0f);
    const Vec2 fit = render->renderer().MeasureText(text->text, text->StyleFor(size, r.w));
    // One size larger must overflow the 200 x 50 box in width or height, so a result that is
    // merely small enough does not pass. The extra half pixel absorbs rounding in the measurement.
    const Vec2 over = render->renderer().MeasureText(text->text, text->StyleFor(size + 1, r.w));
    EXPECT_LE(fit.x, 200.5f);
    EXPECT_TRUE(over.x > 200.5f || over.y > 50.5f);
}

TEST_F(DrawnUi, SpriteShapesAndTintsPaintAsStyled) {
    // Returns the image so that a caller can go on to change its fill or tint before the drawing.
    auto make = [&](const char* name, RectF r, UiSprite sprite, Color c) {
        Image* img = Box(name, canvas, r)->GetComponent<Image>();
        img->sprite = std::move(sprite);
        img->color = c;
        return img;
    };
    make("Rounded", {100, 100, 200, 100}, UiSprite::Rounded(40), Color(1, 0, 0, 1));
    make("Circle", {400, 100, 100, 100}, UiSprite::Circle(), Color(1, 0, 0, 1));
    make("Gradient", {600, 100, 100, 200}, UiSprite::Gradient(Color(1, 0, 0, 1), Color(0, 0, 1, 1)), Color::White());
    UiSprite outlined = UiSprite::Rect();
    outlined.outlineWidth = 6;
    outlined.outlineColor = Color(0, 1, 0, 1);
    make("Outlined", {800, 100, 100, 100}, outlined, Color(1, 0, 0, 1));
    Image* bar = make("Bar", {1000, 100, 300, 60}, UiSprite::Rounded(30), Color(1, 0, 0, 1));
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    Image* pressed = make("Pressed", {1400, 100, 100, 100}, UiSprite::Rect(), Color(1, 0, 0, 1));
    pressed->tint = Color(0.5f, 0.5f, 0.5f, 1.0f);
    Draw("ui_sprites.png");

    EXPECT_TRUE(IsRed(At(200, 150)));
    EXPECT_TRUE(IsBlack(At(103, 103)));  // a rounded corner is cut
    EXPECT_TRUE(IsRed(At(450, 150)));
    // 45 pixels from the centre both ways is about 64, beyond the radius of 50.
    EXPECT_TRUE(IsBlack(At(405, 105)));  // outside the circle, inside its square
    // Five pixels from either end of a 200-pixel gradient the colour is nearly pure, but not
    // quite, so the checks use limits.
    const Pixel top = At(650, 105), bottom = At(650, 295);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
    // Two pixels in from the left edge, inside the 6-pixel outline.
    EXPECT_EQ(At(802, 150).g, 255);  // the outline
    EXPECT_TRUE(IsRed(At(850, 150)));
    // The bar runs from 1000 to 1300, so half of it ends at x = 1150, between this pixel and the
    // next one checked.
    EXPECT_TRUE(IsRed(At(1100, 130)));  // the filled half of the bar
    EXPECT_TRUE(IsBlack(At(1200, 130)));
    EXPECT_TRUE(IsBlack(At(1002, 102)));  // the fill keeps the bar's rounded end
    const Pixel tinted = At(1450, 150);
    // The tint multiplies the colour: 255 * 0.5 = 127.5, with a margin for rounding.
    EXPECT_NEAR(tinted.r, 128, 2);
    EXPECT_EQ(tinted.g, 0);
}

TEST_F(DrawnUi, WorldCanvasDrawsThroughTheCameraUnderTheOverlays) {
    GameObject* unit = scene().CreateGameObject("Unit");
    unit->transform().localPosition = {-3, 1};
    GameObject* bar = scene().CreateGameObject("HealthBar", &unit->transform());
    bar->AddComponent<RectTransform>()->sizeDelta = {50, 10};
    Canvas* world = bar->AddComponent<Canvas>();
    world->renderMode = CanvasRenderMode::WorldSpace;
    // The 50 x 10 bar becomes 1 x 0.2 world units, or 100 x 20 screen pixels at 100 pixels a unit.
    world->worldUnitsPerPixel = 0.02f;  // 2 screen pixels a canvas pixel through the default camera
    world->sortOrder = 100;             // world canvases stay under the overlays whatever their order
    GameObject* fill = scene().CreateGameObject("Fill", &bar->transform());
    fill->AddComponent<RectTransform>()->SetStretch();
    Image* img = fill->AddComponent<Image>();
    img->color = Color(1, 0, 0, 1);
    img->type = ImageType::Filled;
    img->fillAmount = 0.5f;
    Image* cover = Box("Cover", canvas, {600, 420, 30, 30})->GetComponent<Image>();  // over the bar's left end
    cover->color = Color(0, 0, 1, 1);
    Draw("ui_world_canvas.png");

    // The bar: 100 x 20 screen pixels centred on world (-3, 1) = screen (660, 440); red over its left half.
    EXPECT_TRUE(IsRed(At(640, 440)));
    EXPECT_TRUE(IsBlack(At(680, 440)));
    EXPECT_TRUE(IsBlack(At(640, 455)));
    // The red fill reaches this pixel too, since the bar starts at x = 610, so blue shows that the
    // overlay wins despite the higher sort order.
    EXPECT_EQ(At(615, 440).b, 255);  // the overlay canvas on top

    // A plain return rather than a skip, because the pixel checks above have already run and
    // should count.
    if (!render->renderer().fontsAvailable()) return;
    // Texts scale with their canvas too.
    Text* onOverlay = Box("A", canvas, {0, 0, 400, 100}, false)->AddComponent<Text>();
    GameObject* worldLabel = scene().CreateGameObject("Label", &bar->transform());
    worldLabel->AddComponent<RectTransform>()->sizeDelta = {400, 100};
    Text* onWorld = worldLabel->AddComponent<Text>();
    onOverlay->text = onWorld->text = "Gold";
    const Vec2 a = onOverlay->PreferredSize(), b = onWorld->PreferredSize();
    // Same text and same default font size, but a world canvas pixel covers two screen pixels. The
    // tolerance allows for text widths that do not scale exactly.
    EXPECT_NEAR(b.x / a.x, 2.0f, 0.2f);
}

}  // namespace
}  // namespace bf::test
