#pragma once
// Keeps its own object across scene changes (the app-open ad manager lives beside it), nothing more.
#include "engine/core/Core.hpp"

class AppOpenAdLauncher : public bf::Component {
    BF_COMPONENT(AppOpenAdLauncher)
public:
    void Awake() override;
};
