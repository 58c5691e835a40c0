#pragma once
// A fresh engine with the Input service (which brings the UiSystem) and helpers to build small UI trees
// and to drive the pointer one frame per event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Input.hpp"
#include "engine/core/Core.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DragSurface.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace bf::test {

// Records what a DragSurface hears.
struct SurfaceLog {
    int touches = 0;
    int drags = 0;
    int ends = 0;
    Vec2 dragSum{};  // every drag step plus the end step
    void Attach(DragSurface& s) {
        s.onTouch.AddListener([this](const PointerEventData&) { ++touches; });
        s.onDrag.AddListener([this](const PointerEventData& d) {
            ++drags;
            dragSum += d.delta;
        });
        s.onEndDrag.AddListener([this](const PointerEventData& d) {
            ++ends;
            dragSum += d.delta;
        });
    }
    bool heardNothing() const { return touches == 0 && drags == 0 && ends == 0; }
};

class UiScene : public ::testing::Test {
protected:
    Engine engine;
    Input& input;

    UiScene() : input(engine.AddService(std::make_unique<Input>(engine))) {}

    Scene& scene() { return engine.ActiveScene(); }
    void Frame() { engine.Frame(1.0f / 60.0f); }

    GameObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject* go = scene().CreateGameObject(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortOrder = sortOrder;
        return go;
    }
    // A box at (x, y) from its parent's top-left corner, in screen directions, of size (w, h).
    static GameObject* Box(const std::string& name, GameObject* parent, RectF r, bool withImage = true) {
        GameObject* go = parent->scene().CreateGameObject(name, &parent->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->SetPoint({0.0f, 1.0f}, {r.x, -r.y}, {r.w, r.h}, {0.0f, 1.0f});
        if (withImage) go->AddComponent<Image>();
        return go;
    }
    static Button* MakeButton(const std::string& name, GameObject* parent, RectF r, int* clicks) {
        GameObject* go = Box(name, parent, r);
        Button* b = go->AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    DragSurface* WorldSurface(SurfaceLog& log) {
        DragSurface* s = scene().CreateGameObject("Battlefield")->AddComponent<DragSurface>();
        log.Attach(*s);
        return s;
    }

    // One frame per pointer event.
    void Down(Vec2 p) {
        input.PointerDown(p);
        Frame();
    }
    void Move(Vec2 p) {
        input.PointerMove(p);
        Frame();
    }
    void Up(Vec2 p) {
        input.PointerUp(p);
        Frame();
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
    // Down at a, `steps` moves to b, up at b.
    void DragPath(Vec2 a, Vec2 b, int steps = 5) {
        Down(a);
        for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)));
        Up(b);
    }
};

inline void ExpectRect(const RectF& got, const RectF& want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.w, want.w, tol);
    EXPECT_NEAR(got.h, want.h, tol);
}

}  // namespace bf::test
