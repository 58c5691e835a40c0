#pragma once
// SceneFade: a short fade from dark whenever a scene opens, so one screen gives way to the next instead of
// cutting: a kept-alive canvas over every other one (ads included) holding a full-screen dark cover that
// starts opaque in a new scene's first frame and clears in SECONDS of real time, then hides. It takes no
// clicks: the new screen answers at once.
#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"

class SceneFade : public bf::Component {
    BF_COMPONENT(SceneFade)
public:
    static constexpr float SECONDS = 0.3f;
    static constexpr int SORT_ORDER = 2000;  // above the ad layer
    static constexpr const char* OBJECT_NAME = "SceneFade";
    static constexpr const char* MARK_NAME = "SceneFadeMark";  // left in each scene it has faded in

    // Makes the fade's kept-alive object in `scene` (once per process).
    static SceneFade& Create(bf::Scene& scene);

    void Awake() override;
    void Update() override;
    // How dark the cover is now (0 clear .. 1 opaque).
    float Cover() const { return left_ / SECONDS; }

private:
    bf::Ref<bf::Image> cover_;
    float left_ = 0.0f;
};
