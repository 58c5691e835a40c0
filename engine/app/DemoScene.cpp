/*
 * Builds a small scene in code: a camera, a painted backdrop, two skeleton figures, a fire, a
 * swaying banner and a canvas with a button. BuildDemoScene runs once and leaves the scene's
 * objects to carry on by themselves. From then on DemoWalker and DemoCooldown change their own
 * object in Update, a tween moves the banner, and the button's listener switches the fire and its
 * label together. UiObject is the shared step for placing an element under a parent.
 */
#include "engine/app/DemoScene.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SkeletonRenderer.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace bf {
namespace {

// Walks the figure between two posts and turns it round at each end.
class DemoWalker : public Component {
    BF_COMPONENT(DemoWalker)
public:
    // The posts are local x positions. The 8 units between them take 5 seconds at a speed of 1.6.
    float leftX = -6.0f;
    float rightX = 2.0f;
    float speed = 1.6f;
    void Start() override {
        if (auto* anim = GetComponent<SkeletonAnimation>()) anim->SetAnimation(0, "walk", true);
    }
    // The direction of travel is kept nowhere but in the animation's flipX: unflipped walks right,
    // flipped walks left. An object without a SkeletonAnimation keeps going right and does not
    // turn.
    void Update() override {
        auto* anim = GetComponent<SkeletonAnimation>();
        const float dir = (anim && anim->flipX) ? -1.0f : 1.0f;
        Vec2 p = transform().localPosition;
        p.x += dir * speed * engine().time().deltaTime;
        // The flip is set to a fixed value, not toggled, so a figure that is still past the post
        // on the next frame does not turn back again. The small overshoot is left in place and
        // walked off.
        if (p.x > rightX && anim) anim->flipX = true;
        if (p.x < leftX && anim) anim->flipX = false;
        transform().localPosition = p;
    }
};

// Counts a cool-down round and round on its radial image.
class DemoCooldown : public Component {
    BF_COMPONENT(DemoCooldown)
public:
    void Update() override {
        if (auto* img = GetComponent<Image>()) {
            // A full turn takes 4 seconds. Subtracting 1 keeps the remainder, so 0.99 plus 0.02
            // goes on from 0.01 and the pace stays even; resetting to 0 would lose a little on
            // each round.
            img->fillAmount += engine().time().deltaTime / 4.0f;
            if (img->fillAmount > 1.0f) img->fillAmount -= 1.0f;
        }
    }
};

// parent must not be null, as its transform is taken at once. The returned pointer is for adding
// components; the object itself was created by the scene.
GameObject* UiObject(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = scene.CreateGameObject(name, &parent->transform());
    RectTransform::Of(*go).SetPoint(anchor, pos, size);
    return go;
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    Engine& engine = scene.engine();

    GameObject* cam = scene.CreateGameObject("Main Camera");
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = Color::Hex(0x9fc9e8);
    cam->transform().localPosition = {0.0f, 1.0f};

    // Sky, hills and ground from simple shapes.
    GameObject* backdrop = scene.CreateGameObject("Backdrop");
    auto* shapes = backdrop->AddComponent<ShapeRenderer>();
    shapes->sortingLayer = "Background";
    shapes->shapes.push_back(Shape::Gradient({0.0f, 3.0f}, {20.0f, 8.0f}, Color::Hex(0x6aa8d8), Color::Hex(0xcfe6f5)));
    shapes->shapes.push_back(Shape::Ellipse({-5.0f, -1.2f}, {6.0f, 2.2f}, Color::Hex(0x7fae5a)));
    shapes->shapes.push_back(Shape::Ellipse({5.0f, -1.4f}, {7.0f, 2.0f}, Color::Hex(0x6f9e4c)));
    shapes->shapes.push_back(Shape::Rect({0.0f, -3.0f}, {20.0f, 4.0f}, Color::Hex(0x8a6a3e)));
    shapes->shapes.push_back(Shape::Rect({0.0f, -1.1f}, {20.0f, 0.25f}, Color::Hex(0x5d8a3a)));

    GameObject* walker = scene.CreateGameObject("Walker");
    // The walker starts between its posts, 6 units from the right one, and so turns for the first
    // time after 3.75 seconds. The idler and the fire share its y of -1, which puts all three on
    // one ground line.
    walker->transform().localPosition = {-4.0f, -1.0f};
    // DemoWalker looks this component up on its own object, both to start the walk and to know
    // which way to go.
    walker->AddComponent<SkeletonAnimation>("soldier", "black_0");
    walker->AddComponent<SkeletonRenderer>();
    walker->AddComponent<DemoWalker>();

    GameObject* idler = scene.CreateGameObject("Idler");
    idler->transform().localPosition = {4.5f, -1.0f};
    auto* idleAnim = idler->AddComponent<SkeletonAnimation>("archer", "red_0");
    // Flipped means facing left, as in DemoWalker, so the archer at x 4.5 looks towards the
    // walker, who turns at 2.
    idleAnim->flipX = true;
    idleAnim->SetAnimation(0, "idle", true);
    idler->AddComponent<SkeletonRenderer>();

    GameObject* fire = scene.CreateGameObject("Fire");
    fire->transform().localPosition = {1.0f, -1.0f};
    auto* ps = fire->AddComponent<ParticleSystem>();
    // At 60 particles a second, each living 0.6 to 1.1 seconds, between 36 and 66 are alive once
    // the fire has settled.
    ps->ratePerSecond = 60.0f;
    ps->lifetimeMin = 0.6f;
    ps->lifetimeMax = 1.1f;
    ps->speedMin = 0.8f;
    ps->speedMax = 1.6f;
    ps->direction = 90.0f;
    ps->spread = 40.0f;
    ps->emitRadius = 0.25f;
    ps->startSize = 0.35f;
    ps->endSize = 0.05f;
    ps->startColor = Color::Hex(0xffd040);
    ps->endColor = Color::Hex(0xd02010, 0.0f);
    // The fire starts out burning, which the first text of FireState below has to match.
    ps->Play();

    // A banner that bobs up and down on a looping tween.
    GameObject* banner = scene.CreateGameObject("Banner");
    banner->transform().localPosition = {-1.5f, 2.6f};
    auto* flag = banner->AddComponent<ShapeRenderer>();
    // The shape's points are relative to the banner: with the object at y 2.6, the foot of the
    // pole at -3.6 lands on the ground line at -1.
    flag->shapes.push_back(Shape::Line({0.0f, -3.6f}, {0.0f, 0.6f}, 0.08f, Color::Hex(0x4a3520)));
    flag->shapes.push_back(Shape::Polygon({{0.0f, 0.6f}, {1.4f, 0.3f}, {0.0f, 0.0f}}, Color::Hex(0xc03030)));
    // Without a TweenManager the banner simply stands still. With one it rises 0.3 units in 1.2
    // seconds and sinks back in the next 1.2, without end.
    if (auto* tweens = engine.GetService<TweenManager>()) {
        tweens->LocalMoveY(banner->transform(), 2.9f, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }

    // The UI: a title, a button that toggles the fire, and a radial cool-down.
    GameObject* canvasObject = scene.CreateGameObject("DemoCanvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* title = UiObject(scene, "Title", canvasObject, {0.5f, 1.0f}, {0.0f, -70.0f}, {1200.0f, 90.0f});
    auto* titleText = title->AddComponent<Text>();
    titleText->text = "Bannerfall engine demo";
    titleText->fontSize = 56.0f;
    titleText->bold = true;
    titleText->color = Color::Hex(0x2a2a3a);

    GameObject* button = UiObject(scene, "ToggleFire", canvasObject, {0.0f, 0.0f}, {200.0f, 90.0f}, {300.0f, 90.0f});
    auto* buttonImage = button->AddComponent<Image>();
    buttonImage->sprite = UiSprite::Rounded(18.0f, "button");
    buttonImage->color = Color::Hex(0x3b6fb6);
    auto* toggle = button->AddComponent<Button>();
    // The label is a child of the button, so a press that lands on the text still finds the button
    // when Input climbs through the parents.
    GameObject* label = UiObject(scene, "Label", button, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 90.0f});
    auto* labelText = label->AddComponent<Text>();
    labelText->text = "Toggle fire";
    labelText->fontSize = 34.0f;
    labelText->color = Color::White();

    GameObject* state = UiObject(scene, "FireState", canvasObject, {0.0f, 0.0f}, {520.0f, 90.0f}, {300.0f, 60.0f});
    auto* stateText = state->AddComponent<Text>();
    stateText->text = "Fire: on";
    stateText->fontSize = 34.0f;
    stateText->align = TextAlign::Left;
    stateText->color = Color::Hex(0x2a2a3a);

    // The listener holds Refs and not the raw pointers, since it may be called after the fire or
    // the text is gone; it then does nothing.
    Ref<ParticleSystem> fireRef(ps);
    Ref<Text> stateRef(stateText);
    toggle->onClick.AddListener([fireRef, stateRef] {
        ParticleSystem* p = fireRef.Get();
        Text* t = stateRef.Get();
        if (!p || !t) return;
        // Asks the particle system itself for its state, so there is no separate flag that could
        // drift from what is on screen.
        if (p->isPlaying()) {
            p->Stop();
            t->text = "Fire: off";
        } else {
            p->Play();
            t->text = "Fire: on";
        }
    });

    GameObject* cooldown = UiObject(scene, "Cooldown", canvasObject, {1.0f, 0.0f}, {-140.0f, 120.0f}, {140.0f, 140.0f});
    auto* radial = cooldown->AddComponent<Image>();
    radial->sprite = UiSprite::Circle("cooldown");
    radial->color = Color::Hex(0xe0a020);
    radial->type = ImageType::Filled;
    radial->fillMethod = FillMethod::Radial360;
    // Starting at 0.35, the first round wraps after 2.6 seconds.
    radial->fillAmount = 0.35f;
    cooldown->AddComponent<DemoCooldown>();
}

}  // namespace bf
