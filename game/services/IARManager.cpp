/*
 * Asks the player once for a rating and runs the caller's action after either answer. InAppReviews
 * stores the action and opens the dialog; both buttons end in Answer, which hides it, saves the
 * answer and then runs the action. asking_ marks an open question, and the saved answer keeps it
 * from being asked again.
 */
#include "game/services/IARManager.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/PlayerPrefController.hpp"

namespace {

bf::GameObject* Part(bf::GameObject& parent, const std::string& name, bf::Vec2 position, bf::Vec2 size, bf::Color color,
                     float radius) {
    bf::GameObject* go = parent.scene().CreateGameObject(name, &parent.transform());
    bf::RectTransform::Of(*go).SetPoint({0.5f, 0.5f}, position, size);
    auto* image = go->AddComponent<bf::Image>();
    // A radius above zero gives a rounded sprite keyed by the part's name; zero gives the plain
    // rectangle.
    image->sprite = radius > 0.0f ? bf::UiSprite::Rounded(radius, "review-" + name) : bf::UiSprite::Rect("review-dim");
    image->color = color;
    return go;
}

bf::Text* Words(bf::GameObject& parent, const std::string& name, bf::Vec2 position, bf::Vec2 size,
                const std::string& text, float fontSize, bf::Color color) {
    bf::GameObject* go = parent.scene().CreateGameObject(name, &parent.transform());
    bf::RectTransform::Of(*go).SetPoint({0.5f, 0.5f}, position, size);
    auto* label = go->AddComponent<bf::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    // Labels ignore clicks, so a press on a button's text reaches the button beneath it.
    label->raycastTarget = false;
    return label;
}

}  // namespace

IARManager& IARManager::Instance(bf::Engine& engine) {
    if (auto* found = engine.ActiveScene().FindObjectOfType<IARManager>(true)) return *found;
    bf::GameObject* go = engine.ActiveScene().CreateGameObject(OBJECT_NAME);
    go->DontDestroyOnLoad();
    go->AddComponent<bf::Canvas>()->sortOrder = SORT_ORDER;
    return *go->AddComponent<IARManager>();
}

void IARManager::Awake() {
    gameObject().DontDestroyOnLoad();
    // Skipped when a dialog is already set, so waking does not build a second one.
    if (!reviewDialog) Build();
}

void IARManager::Build() {
    bf::GameObject* dialog = scene().CreateGameObject("reviewDialog", &transform());
    bf::RectTransform::Of(*dialog).SetStretch();
    // The dimmed backdrop takes every click while the question is open.
    auto* dim = dialog->AddComponent<bf::Image>();
    dim->sprite = bf::UiSprite::Rect("review-dim");
    dim->color = bf::Color(0.0f, 0.0f, 0.0f, 0.65f);
    bf::GameObject* card = Part(*dialog, "Card", {0.0f, 0.0f}, {1000.0f, 560.0f}, bf::Color::Hex(0x2b3446), 30.0f);
    bf::Text* title = Words(*card, "Title", {0.0f, 170.0f}, {900.0f, 100.0f}, "Enjoying Bannerfall?", 70.0f,
                            bf::Color::Hex(0xf2d27a));
    title->bold = true;
    Words(*card, "Line", {0.0f, 50.0f}, {900.0f, 120.0f}, "Tell us how your army is doing: rate the game!", 40.0f,
          bf::Color::White());
    Words(*card, "Stars", {0.0f, -50.0f}, {900.0f, 90.0f}, "* * * * *", 72.0f, bf::Color::Hex(0xf2c040))->bold = true;
    bf::Ref<IARManager> self(this);
    // Each listener holds a Ref and a member pointer, and tests the Ref before calling, so a click
    // after the manager is gone does nothing.
    auto button = [&](const char* name, float x, const char* text, bf::Color color, void (IARManager::*click)()) {
        bf::GameObject* go = Part(*card, name, {x, -190.0f}, {380.0f, 110.0f}, color, 22.0f);
        go->AddComponent<bf::Button>()->onClick.AddListener([self, click] {
            if (self) (self.Get()->*click)();
        });
        Words(*go, "Label", {0.0f, 0.0f}, {380.0f, 110.0f}, text, 46.0f, bf::Color::White())->bold = true;
    };
    // The centres are 420 apart and each button is 380 wide, which leaves a gap of 40 between
    // them.
    button("OnRateClick", -210.0f, "Rate now", bf::Color::Hex(0x2f7bd0), &IARManager::OnRateClick);
    button("OnLaterClick", 210.0f, "Not now", bf::Color::Hex(0x5a6478), &IARManager::OnLaterClick);
    dialog->SetActive(false);
    reviewDialog = dialog;
}

void IARManager::InAppReviews(std::function<void()> doAction) {
    // Stored before the check below, so a request made while the dialog is open changes what its
    // answer will run. Once an answer is saved, the call returns with no dialog and without
    // running the action.
    m_onComplete = std::move(doAction);
    if (asking_ || !PlayerPrefController::GetReviewAnswer().empty()) return;
    asking_ = true;
    if (reviewDialog) reviewDialog->SetActive(true);
}

void IARManager::OnRateClick() { Answer("rated"); }
void IARManager::OnLaterClick() { Answer("later"); }

void IARManager::Answer(const char* answer) {
    // Drops a click when no question is open, so a second press cannot save another answer or run
    // the action twice.
    if (!asking_) return;
    GameSound::Play("ui_click");
    asking_ = false;
    if (reviewDialog) reviewDialog->SetActive(false);
    PlayerPrefController::SetReviewAnswer(answer);
    // The action is moved to a local and the member cleared before the call, so an action that
    // calls InAppReviews again can store a new one without replacing the function being run.
    auto done = std::move(m_onComplete);
    m_onComplete = nullptr;
    if (done) done();
}
