#pragma once
// What the battle asks of the tutorial (which lives with the screens): the second tutorial level starts its
// step machine at a given step instead of at the welcome.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual void SetStep(int step) = 0;
    virtual void DoStep() = 0;
};
