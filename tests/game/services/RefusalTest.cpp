// How a control says no: the reason's wording, the notice it goes to, and the shake that always ends where
// the control stood.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/MainController.hpp"
#include "game/services/Refusal.hpp"
#include "game/services/RefusalShake.hpp"

namespace {

// Covers a refusal from its wording to its effect on screen: the text built from amounts and
// ranks, then Refusal::Tell and Refusal::Shake on a control in a live engine. The notice is read
// back through MainController, whose handlers and last notice are static and so are cleared after
// each fixture test. The shake moves as frames run, so each check of a position in motion follows
// a Run.
TEST(RefusalText, SaysWhatIsHeldAgainstWhatIsNeeded) {
    const struct {
        const char* currency;
        long long have, need;
        const char* text;
    } cases[] = {
        {"gold", 950, 1000, "Not enough gold: 950 / 1 000"},
        {"diamonds", 0, 25, "Not enough diamonds: 0 / 25"},
        {"gold", 12345, 1234567, "Not enough gold: 12 345 / 1 234 567"},
        {"gold", -5, 100000, "Not enough gold: -5 / 100 000"},
    };
    for (const auto& c : cases) EXPECT_EQ(Refusal::NotEnough(c.currency, c.have, c.need), c.text);
    EXPECT_EQ(Refusal::UnlocksAtRank(10), "Unlocks at rank 10");
}

class RefusalShakeTest : public ::testing::Test {
protected:
    void TearDown() override { MainController::ClearAllHandlers(); }
    void Run(double seconds) {
        // The slack of 1e-6 keeps rounding in the summed steps from adding a frame: Run(0.05) is 3
        // frames, Run(0.1) is 6.
        for (double t = 0.0; t < seconds - 1e-6; t += 1.0 / 60.0) engine.Frame(1.0f / 60.0f);
    }
    bf::GameObject* Control(float x) {
        bf::GameObject* go = engine.ActiveScene().CreateGameObject("BuyOnClick");
        bf::RectTransform::Of(*go).anchoredPosition = {x, 40.0f};
        return go;
    }
    float X(bf::GameObject* go) { return bf::RectTransform::Of(*go).anchoredPosition.x; }
    bf::Engine engine;
};

TEST_F(RefusalShakeTest, TheReasonIsNotifiedAndTheControlShakesBackToItsPlaceEvenWhenPressedAgain) {
    std::string heard;
    auto sub = MainController::notifyEvent.Subscribe([&](const std::string& text) { heard = text; });
    bf::GameObject* control = Control(120.0f);
    Refusal::Tell("Needs a key", control);
    EXPECT_EQ(heard, "Needs a key");
    EXPECT_EQ(MainController::LastNotice(), "Needs a key");
    Run(0.05);
    EXPECT_NE(X(control), 120.0f) << "it moves";
    Refusal::Tell("Needs a key", control);  // again while it shakes: the same resting place
    Run(0.1);
    EXPECT_LE(std::abs(X(control) - 120.0f), RefusalShake::AMPLITUDE);
    Run(RefusalShake::SECONDS);
    // The second press came while x was displaced. Landing exactly on 120 shows that the displaced
    // x was not taken as the new resting place.
    EXPECT_FLOAT_EQ(X(control), 120.0f);
    EXPECT_FALSE(control->GetComponent<RefusalShake>()->IsShaking());

    // Switched off mid-shake, it is put back at once.
    Refusal::Shake(control);
    Run(0.05);
    control->SetActive(false);
    // No frame runs after SetActive(false), so the switch-off itself must restore the position.
    EXPECT_FLOAT_EQ(X(control), 120.0f);
    // A notice without a control only notifies.
    Refusal::Tell("Finish the lesson first");
    EXPECT_EQ(MainController::LastNotice(), "Finish the lesson first");
    // Clearing the handlers also blanks the last notice.
    MainController::ClearAllHandlers();
    EXPECT_EQ(MainController::LastNotice(), "");
}

}  // namespace
