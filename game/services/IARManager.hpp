#pragma once
// The in-app review prompt, on our own platform: a dialog over every scene ("ReviewCanvas/reviewDialog")
// asking the player to rate the game, with the buttons OnRateClick and OnLaterClick. Either answer is stored
// in the profile ("review-answer": "rated" or "later") and ends the flow successfully, so m_onComplete runs
// (the menu hands in TrackingManager::InAppReview, which stores the rating flag) and the prompt is never
// asked again. While the dialog shows, further requests only replace the action to run.
#include <functional>

#include "engine/core/Core.hpp"

class IARManager : public bf::Component {
    BF_COMPONENT(IARManager)
public:
    static constexpr const char* OBJECT_NAME = "ReviewCanvas";
    static constexpr int SORT_ORDER = 900;  // over the scenes, under the ads

    bf::Ref<bf::GameObject> reviewDialog;

    // The prompt of the engine's active scene (kept across scene loads), made on first use.
    static IARManager& Instance(bf::Engine& engine);
    void InAppReviews(std::function<void()> doAction = nullptr);
    bool IsAsking() const { return asking_; }

    void OnRateClick();
    void OnLaterClick();

    void Awake() override;

private:
    void Build();
    void Answer(const char* answer);

    std::function<void()> m_onComplete;
    bool asking_ = false;
};
