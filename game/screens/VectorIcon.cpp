/*
 * Draws small flat pictures from circles, lines, boxes and polygons, chosen by a text name. Draw
 * fits a square into the widget's rectangle, builds a Pen that maps icon units onto it, and passes
 * the Pen to the one function whose name matches. Those functions keep no state: they paint back
 * to front, so the order of calls within each one decides what covers what. TroopIcon is the other
 * entry point, turning a troop number into a name that Draw understands.
 */
#include "game/screens/VectorIcon.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace {

using bf::Color;
using bf::Vec2;

// Draws in icon units: a square from (-1, -1) to (1, 1), +y up, mapped onto the screen square.
struct Pen {
    // Held by reference, so a Pen must not outlive the Draw call that built it.
    bf::Renderer& r;
    Vec2 c;
    float h;  // screen pixels per icon unit
    Color tint;
    // Only the position of a point is flipped, not sizes, so h stays positive and widths and radii
    // need no sign handling.
    float sx = 1.0f;  // -1 draws the picture mirrored left to right
    // Screen y grows downwards, hence the minus. With c = (50, 30) and h = 30, the point (0.5,
    // 0.5) lands on (65, 15), or on (35, 15) when sx is -1.
    Vec2 P(float x, float y) const { return {c.x + sx * x * h, c.y - y * h}; }
    // The widget's colour multiplies the picture's own, so a white tint leaves it as designed and
    // a grey one darkens it. Code that calls the renderer directly has to apply this itself.
    Color K(Color k) const { return k * tint; }
    void Circle(float x, float y, float rad, Color k) const { r.FillCircle(P(x, y), rad * h, K(k)); }
    void Ring(float x, float y, float rad, float th, Color k) const { r.DrawRing(P(x, y), rad * h, th * h, K(k)); }
    void Line(float x1, float y1, float x2, float y2, float th, Color k, bool round = true) const {
        r.DrawLine(P(x1, y1), P(x2, y2), th * h, K(k), round);
    }
    // Points may be listed in either direction: the two arrowheads in SwipeArrows, for example,
    // wind opposite ways. Several outlines are also concave, so the fill has to cope with both.
    void Poly(std::initializer_list<Vec2> pts, Color k) const {
        std::vector<Vec2> s;
        for (Vec2 p : pts) s.push_back(P(p.x, p.y));
        r.FillPolygon(s, K(k));
    }
    // A box centred at (x, y), so a mirrored pen keeps it in place.
    bf::RectF BoxAt(float x, float y, float w, float hh) const {
        // Only the centre goes through P; mapping a corner instead would make a mirrored box grow
        // away from its place. With c = (50, 30) and h = 30, a 0.95 square at (0.2, -0.3) has its
        // centre at (56, 39), its left edge at 41.75 and a side of 28.5.
        const Vec2 m = P(x, y);
        return {m.x - w * h * 0.5f, m.y - hh * h * 0.5f, w * h, hh * h};
    }
    void Box(float x, float y, float w, float hh, Color k) const { r.FillRect(BoxAt(x, y, w, hh), K(k)); }
    // Here w and hh are full sizes, not halves: a width of 2 spans the whole icon square. The
    // corner radius is in icon units too.
    void Round(float x, float y, float w, float hh, float rad, Color k) const {
        r.FillRoundedRect(BoxAt(x, y, w, hh), rad * h, K(k));
    }
};

// Shared palette, stored untinted. The tint is applied in Pen::K when a shape is drawn, so one
// constant serves widgets of different colours.
const Color kSteel = Color::Hex(0xdfe6ee);
const Color kSteelDark = Color::Hex(0x7d8a99);
const Color kWood = Color::Hex(0x9a6434);
const Color kGold = Color::Hex(0xf5c431);
const Color kGoldDark = Color::Hex(0xb3801a);
const Color kWhite = Color::White();
const Color kDark = Color::Hex(0x1d2433);

void Sword(const Pen& p) {
    p.Line(-0.55f, -0.55f, 0.62f, 0.62f, 0.2f, kSteel, false);
    // The base of the tip runs from (0.52, 0.72) to (0.72, 0.52), and its midpoint (0.62, 0.62) is
    // exactly where the blade ends. Lengthening the blade means moving these points as well.
    p.Poly({{0.52f, 0.72f}, {0.82f, 0.82f}, {0.72f, 0.52f}}, kSteel);
    p.Line(-0.55f, -0.55f, 0.6f, 0.6f, 0.05f, kSteelDark, false);
    // The guard crosses the blade at a right angle, since x + y is -0.87 at both ends. It is
    // painted after the blade and its groove so that it covers them.
    p.Line(-0.62f, -0.25f, -0.25f, -0.62f, 0.16f, kGold);
    p.Line(-0.5f, -0.5f, -0.8f, -0.8f, 0.14f, kWood);
    p.Circle(-0.84f, -0.84f, 0.1f, kGold);
}

void Spear(const Pen& p, bool king) {
    p.Line(-0.8f, -0.8f, 0.5f, 0.5f, 0.12f, kWood);
    p.Poly({{0.38f, 0.62f}, {0.9f, 0.9f}, {0.62f, 0.38f}}, kSteel);
    // Both variants share the shaft and the head; the king gets a crown in the free upper left,
    // the ordinary one a red band across the shaft just below the head.
    if (king) {
        p.Poly(
            {{-0.7f, 0.35f}, {-0.6f, 0.75f}, {-0.4f, 0.5f}, {-0.2f, 0.8f}, {0.0f, 0.5f}, {0.2f, 0.75f}, {0.3f, 0.35f}},
            kGold);
    } else {
        p.Line(0.28f, 0.5f, 0.5f, 0.28f, 0.1f, Color::Hex(0xc03a2b));
    }
}

void Wizard(const Pen& p) {
    p.Line(0.45f, -0.85f, 0.45f, 0.55f, 0.1f, kWood);
    p.Circle(0.45f, 0.62f, 0.16f, Color::Hex(0x8fe3ff));
    p.Poly({{-0.85f, -0.45f}, {0.2f, -0.45f}, {-0.25f, 0.85f}}, Color::Hex(0x5b3fa8));
    // The brim comes after the cone to cover its lower edge. It spans x from -0.92 to 0.28, which
    // keeps it clear of the staff at 0.45.
    p.Box(-0.32f, -0.52f, 1.2f, 0.16f, Color::Hex(0x3f2a7a));
    p.Circle(-0.3f, 0.05f, 0.12f, kGold);
}

void Pickaxe(const Pen& p) {
    p.Line(-0.75f, -0.75f, 0.45f, 0.45f, 0.13f, kWood);
    std::array<Vec2, 5> head{Vec2{-0.35f, 0.55f}, Vec2{0.05f, 0.75f}, Vec2{0.4f, 0.5f}, Vec2{0.7f, 0.05f},
                             Vec2{0.6f, -0.35f}};
    std::vector<Vec2> s;
    // Pen has no polyline helper, so the points, the thickness and the colour are each converted
    // by hand before going to the renderer. Leaving one out would lose the scaling, the mirroring
    // or the tint.
    for (Vec2 v : head) s.push_back(p.P(v.x, v.y));
    p.r.DrawPolyline(s, 0.17f * p.h, p.K(kSteel));
    p.Circle(-0.1f, -0.05f, 0.12f, kGold);
}

void Bow(const Pen& p) {
    std::vector<Vec2> arc;
    for (int i = 0; i <= 12; ++i) {
        // Thirteen points from -1.2 to 1.2 radians on a circle of radius 0.75 around (-0.25, 0).
        // At i = 6 the angle is 0, which gives the belly of the bow at (0.5, 0).
        const float t = -1.2f + 2.4f * static_cast<float>(i) / 12.0f;
        arc.push_back(p.P(-0.25f + 0.75f * std::cos(t), 0.75f * std::sin(t)));
    }
    p.r.DrawPolyline(arc, 0.13f * p.h, p.K(kWood));
    // The string joins the two ends of the arc: x is -0.25 + 0.75 * cos(1.2), about 0.02, and 0.7
    // is 0.75 * sin(1.2) rounded. A change to the arc's radius or angle has to be repeated here.
    p.Line(-0.25f + 0.75f * std::cos(1.2f), 0.7f, -0.25f + 0.75f * std::cos(1.2f), -0.7f, 0.04f, kWhite);
    p.Line(-0.85f, 0.0f, 0.7f, 0.0f, 0.07f, kSteelDark);
    p.Poly({{0.62f, 0.12f}, {0.9f, 0.0f}, {0.62f, -0.12f}}, kSteel);
    p.Poly({{-0.85f, 0.0f}, {-0.7f, 0.14f}, {-0.6f, 0.0f}, {-0.7f, -0.14f}}, Color::Hex(0xc03a2b));
}

void Giant(const Pen& p, bool king) {
    p.Line(-0.7f, -0.75f, 0.35f, 0.35f, 0.2f, kWood);
    p.Circle(0.42f, 0.42f, 0.38f, Color::Hex(0x7a4a22));
    // Four studs 1.6 radians apart, slightly more than a quarter turn. They sit at 0.36 from the
    // centre of a head of radius 0.38, so they stick out past its rim; the first lies near (0.76,
    // 0.53).
    for (float a : {0.3f, 1.9f, 3.5f, 5.1f}) {
        p.Circle(0.42f + 0.36f * std::cos(a), 0.42f + 0.36f * std::sin(a), 0.08f, kSteel);
    }
    if (king)
        p.Poly({{-0.85f, 0.3f},
                {-0.75f, 0.7f},
                {-0.6f, 0.45f},
                {-0.45f, 0.75f},
                {-0.3f, 0.45f},
                {-0.2f, 0.7f},
                {-0.1f, 0.3f}},
               kGold);
}

void Healer(const Pen& p) {
    p.Circle(0, 0, 0.78f, kWhite);
    p.Box(0, 0, 0.9f, 0.3f, Color::Hex(0x3fb35a));
    p.Box(0, 0, 0.3f, 0.9f, Color::Hex(0x3fb35a));
}

void Tower(const Pen& p) {
    p.Box(0, -0.25f, 0.9f, 1.1f, Color::Hex(0x8b8f98));
    // The battlements reach down to 0.29 while the wall's top is at 0.3, and this small overlap
    // prevents a seam between them.
    for (float x : {-0.35f, 0.0f, 0.35f}) p.Box(x, 0.42f, 0.22f, 0.26f, Color::Hex(0x8b8f98));
    p.Box(0, -0.1f, 0.18f, 0.34f, kDark);
}

void Coin(const Pen& p) {
    p.Circle(0, 0, 0.85f, kGoldDark);
    // Raising the gold face by 0.05 makes the dark rim uneven, 0.02 at the top and 0.12 at the
    // bottom, which gives the coin its thickness.
    p.Circle(0, 0.05f, 0.78f, kGold);
    p.Ring(0, 0.05f, 0.6f, 0.08f, kGoldDark);
    p.Box(0, 0.05f, 0.16f, 0.6f, kGoldDark);
}

void Diamond(const Pen& p) {
    p.Poly({{-0.85f, 0.3f}, {-0.45f, 0.75f}, {0.45f, 0.75f}, {0.85f, 0.3f}, {0.0f, -0.85f}}, Color::Hex(0x36b6e8));
    // The facets reuse corners of the outline below them, such as (0.45, 0.75) and (0, -0.85), so
    // moving a corner means changing it in both places.
    p.Poly({{-0.45f, 0.75f}, {0.45f, 0.75f}, {0.3f, 0.3f}, {-0.3f, 0.3f}}, Color::Hex(0x9be6ff));
    p.Poly({{-0.3f, 0.3f}, {0.3f, 0.3f}, {0.0f, -0.85f}}, Color::Hex(0x5fd0f5));
}

void Key(const Pen& p, bool filled) {
    // An empty key has the same shape in a dark, slightly transparent colour, so swapping the two
    // names does not shift the picture.
    const Color k = filled ? kGold : Color(0.25f, 0.28f, 0.35f, 0.9f);
    p.Ring(-0.45f, 0.0f, 0.4f, 0.18f, k);
    p.Line(-0.1f, 0.0f, 0.85f, 0.0f, 0.18f, k, false);
    p.Line(0.55f, 0.0f, 0.55f, -0.35f, 0.16f, k, false);
    p.Line(0.8f, 0.0f, 0.8f, -0.3f, 0.16f, k, false);
}

void Population(const Pen& p) {
    const Color body = Color::Hex(0x4f86e8);
    p.Circle(-0.45f, 0.25f, 0.22f, Color::Hex(0xf1c9a5));
    p.Round(-0.45f, -0.35f, 0.6f, 0.7f, 0.25f, body);
    p.Circle(0.45f, 0.25f, 0.22f, Color::Hex(0xf1c9a5));
    p.Round(0.45f, -0.35f, 0.6f, 0.7f, 0.25f, body);
    // The middle figure is drawn last to stand in front: its body starts at x = -0.36, while the
    // left one reaches -0.15.
    p.Circle(0.0f, 0.42f, 0.27f, Color::Hex(0xf1c9a5));
    p.Round(0.0f, -0.25f, 0.72f, 0.9f, 0.3f, Color::Hex(0x2f5fc0));
}

void Shield(const Pen& p) {
    p.Poly({{-0.75f, 0.75f}, {0.75f, 0.75f}, {0.7f, -0.1f}, {0.0f, -0.9f}, {-0.7f, -0.1f}}, Color::Hex(0x3d6fd6));
    p.Poly({{-0.5f, 0.55f}, {0.5f, 0.55f}, {0.47f, -0.05f}, {0.0f, -0.6f}, {-0.47f, -0.05f}}, Color::Hex(0x86aef5));
    p.Box(0, 0.05f, 0.16f, 0.9f, kWhite);
    p.Box(0, 0.2f, 0.7f, 0.16f, kWhite);
}

void Attack(const Pen& p) {
    for (int side = -1; side <= 1; side += 2) {
        // Multiplying each x by s mirrors the sword within the picture, independently of Pen::sx.
        // The pass with s = 1 comes second, so the blade rising to the right lies on top.
        const float s = static_cast<float>(side);
        p.Line(-0.6f * s, -0.6f, 0.62f * s, 0.62f, 0.17f, kSteel, false);
        p.Line(-0.75f * s, -0.4f, -0.4f * s, -0.75f, 0.14f, kGold);
        p.Line(-0.6f * s, -0.6f, -0.85f * s, -0.85f, 0.13f, kWood);
    }
}

void Back(const Pen& p) {
    p.Line(-0.55f, -0.85f, -0.55f, 0.8f, 0.12f, kWood);
    p.Poly({{-0.5f, 0.8f}, {0.8f, 0.55f}, {-0.5f, 0.2f}}, kWhite);
    // A concave outline that starts at the arrow's tip (0.85, -0.45) and goes round it; the arrow
    // points right.
    p.Poly({{0.85f, -0.45f},
            {0.3f, -0.05f},
            {0.3f, -0.3f},
            {-0.15f, -0.3f},
            {-0.15f, -0.6f},
            {0.3f, -0.6f},
            {0.3f, -0.85f}},
           Color::Hex(0xf5c431));
}

void Pause(const Pen& p) {
    p.Round(-0.32f, 0, 0.34f, 1.3f, 0.1f, kWhite);
    p.Round(0.32f, 0, 0.34f, 1.3f, 0.1f, kWhite);
}

void Play(const Pen& p) { p.Poly({{-0.45f, 0.7f}, {0.75f, 0.0f}, {-0.45f, -0.7f}}, kWhite); }

void Speed(const Pen& p, bool on) {
    const Color k = on ? kGold : kWhite;
    p.Poly({{-0.85f, 0.6f}, {0.0f, 0.0f}, {-0.85f, -0.6f}}, k);
    // The second triangle starts at -0.05, just before the first one's tip at 0, so the two read
    // as one sign.
    p.Poly({{-0.05f, 0.6f}, {0.8f, 0.0f}, {-0.05f, -0.6f}}, k);
}

void Note(const Pen& p) {
    p.Circle(-0.45f, -0.5f, 0.26f, kWhite);
    p.Circle(0.45f, -0.35f, 0.26f, kWhite);
    p.Line(-0.22f, -0.5f, -0.22f, 0.65f, 0.12f, kWhite, false);
    p.Line(0.68f, -0.35f, 0.68f, 0.8f, 0.12f, kWhite, false);
    // The beam goes over the tops of both stems and hides their ends. It rises by 0.16, about as
    // much as the right head sits above the left one.
    p.Line(-0.22f, 0.62f, 0.68f, 0.78f, 0.2f, kWhite, false);
}

void Speaker(const Pen& p, bool muted) {
    p.Poly({{-0.85f, 0.3f}, {-0.45f, 0.3f}, {0.05f, 0.7f}, {0.05f, -0.7f}, {-0.45f, -0.3f}, {-0.85f, -0.3f}}, kWhite);
    // Without the waves there is less clutter under the red stroke, which is not drawn here: Draw
    // adds it by calling Muted afterwards.
    if (!muted) {
        p.Line(0.35f, 0.35f, 0.45f, 0.0f, 0.1f, kWhite);
        p.Line(0.45f, 0.0f, 0.35f, -0.35f, 0.1f, kWhite);
        p.Line(0.6f, 0.6f, 0.75f, 0.0f, 0.1f, kWhite);
        p.Line(0.75f, 0.0f, 0.6f, -0.6f, 0.1f, kWhite);
    }
}

void Muted(const Pen& p) { p.Line(-0.85f, -0.85f, 0.85f, 0.85f, 0.16f, Color::Hex(0xe0403a)); }

void Home(const Pen& p) {
    p.Poly({{-0.85f, 0.05f}, {0.0f, 0.8f}, {0.85f, 0.05f}}, kWhite);
    // The walls' top is at -0.4 + 0.45 = 0.05, level with the eaves. The door below ends at -0.85,
    // the same height as the foot of the walls, and must follow them to be seen.
    p.Box(0, -0.4f, 1.1f, 0.9f, kWhite);
    p.Box(0, -0.55f, 0.3f, 0.6f, Color::Hex(0x2d5fa8));
}

void Restart(const Pen& p) {
    std::vector<Vec2> arc;
    for (int i = 0; i <= 16; ++i) {
        // The arc runs from 0.6 to 5.5 radians, anticlockwise with y up, and leaves a gap of about
        // 1.4 radians for the arrowhead.
        const float t = 0.6f + 4.9f * static_cast<float>(i) / 16.0f;
        arc.push_back(p.P(0.62f * std::cos(t), 0.62f * std::sin(t)));
    }
    p.r.DrawPolyline(arc, 0.2f * p.h, p.K(kWhite));
    // Has to equal the arc's starting angle above, or the arrowhead comes off the line.
    const float t = 0.6f;
    // This is the end of the arc, about (0.51, 0.35), not the arrow's point. The triangle built
    // around it points down to about (0.56, 0.05), so the arrow turns clockwise.
    const Vec2 tip{0.62f * std::cos(t), 0.62f * std::sin(t)};
    p.Poly({{tip.x - 0.3f, tip.y + 0.25f}, {tip.x + 0.35f, tip.y + 0.25f}, {tip.x + 0.05f, tip.y - 0.3f}}, kWhite);
}

// A white glove pointing up and to the left, with a dark rim so it reads on any ground.
void Hand(const Pen& p) {
    const Color rim = Color::Hex(0x1d2433);
    // The rim is the finger and palm drawn larger first: 0.36 against 0.24 and 0.95 against 0.83
    // both leave 0.06 on each side. Both dark shapes must precede both white ones, otherwise the
    // palm's rim would cut across the finger.
    p.Line(-0.05f, 0.05f, -0.55f, 0.75f, 0.36f, rim);
    p.Round(0.2f, -0.3f, 0.95f, 0.95f, 0.32f, rim);
    p.Line(-0.05f, 0.05f, -0.55f, 0.75f, 0.24f, kWhite);
    p.Round(0.2f, -0.3f, 0.83f, 0.83f, 0.27f, kWhite);
    for (int i = 0; i < 3; ++i) {
        const float x = 0.02f + 0.24f * static_cast<float>(i);
        p.Line(x, -0.02f, x + 0.1f, -0.42f, 0.05f, Color::Hex(0xc7ccd6));
    }
    p.Line(0.62f, -0.75f, 0.2f, -0.75f, 0.14f, Color::Hex(0x3f9a4a));
}

// Two arrows pointing apart: drag the field sideways.
void SwipeArrows(const Pen& p) {
    // The shaft ends at 0.55, inside the arrowheads whose bases are at 0.5, so no gap shows.
    p.Line(-0.55f, 0.0f, 0.55f, 0.0f, 0.12f, kWhite);
    p.Poly({{-0.95f, 0.0f}, {-0.5f, 0.35f}, {-0.5f, -0.35f}}, kWhite);
    p.Poly({{0.95f, 0.0f}, {0.5f, 0.35f}, {0.5f, -0.35f}}, kWhite);
}

// The spotlight's rim: a bright ring that closes in on what it lights.
void Spotlight(const Pen& p) {
    // Nothing is animated here: radii and thicknesses scale with the drawn square, so the ring
    // shrinks only when that square does.
    p.Ring(0.0f, 0.0f, 0.93f, 0.06f, Color(1.0f, 0.86f, 0.35f, 0.95f));
    p.Ring(0.0f, 0.0f, 0.83f, 0.03f, Color(1.0f, 1.0f, 1.0f, 0.5f));
}

void Next(const Pen& p) {
    p.Poly({{-0.75f, 0.25f},
            {0.1f, 0.25f},
            {0.1f, 0.65f},
            {0.85f, 0.0f},
            {0.1f, -0.65f},
            {0.1f, -0.25f},
            {-0.75f, -0.25f}},
           kWhite);
}

void Video(const Pen& p) {
    p.Round(-0.2f, 0, 1.2f, 1.0f, 0.18f, kWhite);
    p.Poly({{0.35f, 0.15f}, {0.85f, 0.5f}, {0.85f, -0.5f}, {0.35f, -0.15f}}, kWhite);
    p.Poly({{-0.45f, 0.28f}, {0.05f, 0.0f}, {-0.45f, -0.28f}}, Color::Hex(0xe0403a));
}

void Refund(const Pen& p) {
    // Two crossing diagonals: despite the name, the picture is a plain white X.
    p.Line(-0.55f, -0.55f, 0.55f, 0.55f, 0.26f, kWhite);
    p.Line(-0.55f, 0.55f, 0.55f, -0.55f, 0.26f, kWhite);
}

void Lock(const Pen& p) {
    p.Ring(0, 0.3f, 0.45f, 0.14f, Color::Hex(0xc6ccd6));
    // The body covers the lower half of the ring, leaving only an arch as the shackle. Drawn the
    // other way round, the ring would still merge with it, as both have one colour, but the
    // keyhole must come last.
    p.Round(0, -0.3f, 1.2f, 0.95f, 0.15f, Color::Hex(0xc6ccd6));
    p.Circle(0, -0.22f, 0.14f, kDark);
    p.Box(0, -0.42f, 0.1f, 0.3f, kDark);
}

// A drawstring sack: the battle items' drawer.
void Bag(const Pen& p) {
    const Color cloth = Color::Hex(0xb07a3e), clothDark = Color::Hex(0x7a4f22);
    p.Circle(0.0f, -0.25f, 0.66f, cloth);
    p.Poly({{-0.34f, 0.28f}, {0.34f, 0.28f}, {0.2f, 0.52f}, {-0.2f, 0.52f}}, cloth);
    p.Poly({{-0.2f, 0.5f}, {-0.45f, 0.85f}, {0.0f, 0.68f}, {0.45f, 0.85f}, {0.2f, 0.5f}}, clothDark);
    // The cord goes over the neck, between the round body and the dark ruffle above it.
    p.Line(-0.3f, 0.38f, 0.3f, 0.38f, 0.1f, kGold);
    p.Circle(0.0f, -0.3f, 0.2f, kGold);
    p.Circle(0.0f, -0.3f, 0.1f, kGoldDark);
}

// ---- the level map's places: each region drawn as the land it is ----
const Color kLeaf = Color::Hex(0x3f8a3a), kLeafDark = Color::Hex(0x2c6a2c), kBark = Color::Hex(0x6a4424);

void Tree(const Pen& p, float x, float y, float k) {
    // The point (x, y) is the foot of the trunk and k scales heights, radii and thickness alike.
    // The crown tops out at y + 0.85k, so the tree planted at -0.62 with k = 0.8 reaches 0.06.
    p.Line(x, y, x, y + 0.35f * k, 0.12f * k, kBark, false);
    p.Circle(x, y + 0.55f * k, 0.3f * k, kLeaf);
    p.Circle(x - 0.15f * k, y + 0.42f * k, 0.2f * k, kLeafDark);
}

void Grassland(const Pen& p) {
    // The radius is half the height, which turns the box's ends into half circles. The hills go
    // first so that the trees stand on them.
    p.Round(-0.4f, -0.72f, 1.2f, 0.5f, 0.25f, Color::Hex(0x7cc04a));  // two hills
    p.Round(0.5f, -0.78f, 1.0f, 0.42f, 0.21f, Color::Hex(0x6aae40));
    Tree(p, -0.45f, -0.55f, 1.0f);
    Tree(p, 0.4f, -0.62f, 0.8f);
    p.Circle(0.62f, 0.62f, 0.2f, Color::Hex(0xffe27a));  // the sun
}

void Meadow(const Pen& p) {
    p.Round(0.0f, -0.78f, 1.9f, 0.42f, 0.21f, Color::Hex(0x98c85a));
    const Color petals[] = {Color::Hex(0xf2f2f2), Color::Hex(0xf5c431), Color::Hex(0xe05a8a), Color::Hex(0xf2f2f2)};
    const float xs[] = {-0.6f, -0.2f, 0.25f, 0.6f};
    const float ys[] = {-0.35f, -0.15f, -0.4f, -0.2f};
    // The three arrays run in parallel, one entry per flower, and the bound is written out:
    // another flower needs an entry in each of them and a higher limit.
    for (int i = 0; i < 4; ++i) {
        p.Line(xs[i], ys[i] - 0.35f, xs[i], ys[i], 0.05f, kLeafDark);
        p.Circle(xs[i], ys[i], 0.13f, petals[i]);
        p.Circle(xs[i], ys[i], 0.05f, kGold);
    }
    // The wind over the grass.
    p.Line(-0.7f, 0.45f, 0.1f, 0.45f, 0.05f, kWhite);
    p.Line(-0.3f, 0.62f, 0.55f, 0.62f, 0.05f, kWhite);
}

void Fog(const Pen& p) {
    const Color bare = Color::Hex(0x4a4a52);
    p.Line(-0.35f, -0.7f, -0.35f, 0.3f, 0.1f, bare, false);
    p.Line(-0.35f, 0.05f, -0.62f, 0.35f, 0.06f, bare);
    p.Line(-0.35f, 0.15f, -0.1f, 0.5f, 0.06f, bare);
    p.Line(0.4f, -0.7f, 0.4f, 0.0f, 0.08f, bare, false);
    p.Line(0.4f, -0.2f, 0.62f, 0.15f, 0.05f, bare);
    // Partly transparent and drawn after the trees, so the trunks still show through the bands.
    const Color mist = Color(0.92f, 0.94f, 0.96f, 0.75f);
    p.Round(0.0f, -0.45f, 1.7f, 0.16f, 0.08f, mist);
    p.Round(0.15f, -0.1f, 1.4f, 0.13f, 0.065f, mist);
    p.Round(-0.1f, 0.3f, 1.2f, 0.12f, 0.06f, mist);
}

void Snow(const Pen& p) {
    const Color rock = Color::Hex(0x7d8aa0), snowCap = Color::Hex(0xffffff);
    p.Poly({{-0.95f, -0.75f}, {-0.3f, 0.55f}, {0.35f, -0.75f}}, rock);
    // The cap's outer corners lie on the mountain's edges: the left slope climbs 2 per unit, so at
    // x = -0.5 it is 0.2 * 2 = 0.4 below the peak's 0.55, at 0.15. Reshaping a mountain means
    // recomputing its cap.
    p.Poly({{-0.5f, 0.15f}, {-0.3f, 0.55f}, {-0.1f, 0.15f}, {-0.2f, 0.22f}, {-0.3f, 0.12f}, {-0.4f, 0.22f}}, snowCap);
    p.Poly({{-0.1f, -0.75f}, {0.45f, 0.3f}, {0.95f, -0.75f}}, Color::Hex(0x95a3b8));
    p.Poly({{0.28f, -0.02f}, {0.45f, 0.3f}, {0.62f, -0.02f}, {0.52f, 0.04f}, {0.45f, -0.04f}, {0.38f, 0.04f}}, snowCap);
    // A snowy pine.
    p.Poly({{0.55f, -0.75f}, {0.75f, -0.25f}, {0.95f, -0.75f}}, kLeafDark);
    p.Poly({{0.62f, -0.45f}, {0.75f, -0.1f}, {0.88f, -0.45f}}, kLeafDark);
    p.Line(0.62f, -0.45f, 0.88f, -0.45f, 0.05f, snowCap);
}

void Lava(const Pen& p) {
    p.Poly({{-0.95f, -0.75f}, {-0.25f, 0.4f}, {0.25f, 0.4f}, {0.95f, -0.75f}}, Color::Hex(0x4a2a22));
    p.Poly({{-0.25f, 0.4f}, {0.0f, 0.25f}, {0.25f, 0.4f}}, Color::Hex(0xffb030));
    // Starts slightly inside the glowing crater, so that the stream appears to spill out of it.
    p.Poly({{-0.05f, 0.28f}, {-0.35f, -0.75f}, {-0.1f, -0.75f}, {0.1f, 0.25f}}, Color::Hex(0xff7a20));
    p.Circle(-0.1f, 0.62f, 0.14f, Color(0.45f, 0.42f, 0.42f, 0.8f));  // smoke
    p.Circle(0.08f, 0.8f, 0.18f, Color(0.45f, 0.42f, 0.42f, 0.65f));
    p.Circle(0.55f, 0.55f, 0.07f, Color::Hex(0xffb030));              // a spark
    p.Circle(-0.6f, 0.35f, 0.05f, Color::Hex(0xffb030));
}

}  // namespace

std::string VectorIcon::TroopIcon(int troopType) {
    // The position in the table is the troop type, so the order matters and slot 7 keeps 8 to 10
    // on their names. A new type needs an entry here, a higher upper bound in the test below and a
    // branch in Draw.
    static const char* names[] = {"sword",        "wizard", "spear",      "miner",  "archer",    "giant",
                                  "archer_tower", "",       "spear_king", "healer", "giant_king"};
    return troopType >= 0 && troopType <= 10 ? names[troopType] : "";
}

void VectorIcon::Draw(bf::Renderer& renderer, const bf::UiLayout& layout) {
    const bf::RectF r = layout.ScreenRect();
    // The shorter side sets the size, so the picture is never stretched: a 100 by 60 rectangle
    // gives a centred square of 60 and a Pen with h = 30.
    const float side = std::min(r.w, r.h);
    // A collapsed rectangle would give a zero or negative scale, so it is left before a Pen is
    // built.
    if (side <= 0.0f || icon.empty()) return;
    const Pen p{renderer, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, side * 0.5f, DrawColor()};
    const std::string& n = icon;
    // Names are compared exactly, including case, and the chain has no final else, so a misspelt
    // name shows up only as a blank widget.
    if (n == "sword")
        Sword(p);
    else if (n == "wizard")
        Wizard(p);
    else if (n == "spear")
        Spear(p, false);
    else if (n == "spear_king")
        Spear(p, true);
    else if (n == "miner")
        Pickaxe(p);
    else if (n == "archer")
        Bow(p);
    else if (n == "giant")
        Giant(p, false);
    else if (n == "giant_king")
        Giant(p, true);
    else if (n == "healer")
        Healer(p);
    else if (n == "archer_tower")
        Tower(p);
    else if (n == "coin")
        Coin(p);
    else if (n == "diamond")
        Diamond(p);
    else if (n == "key")
        Key(p, true);
    else if (n == "key_empty")
        Key(p, false);
    else if (n == "population")
        Population(p);
    else if (n == "shield")
        Shield(p);
    else if (n == "attack")
        Attack(p);
    else if (n == "back")
        Back(p);
    else if (n == "pause")
        Pause(p);
    else if (n == "play")
        Play(p);
    else if (n == "speed_on")
        Speed(p, true);
    else if (n == "speed_off")
        Speed(p, false);
    else if (n == "music")
        Note(p);
    else if (n == "music_muted") {
        // The stroke follows the note so that it crosses over it; the braces keep both calls in
        // this branch.
        Note(p);
        Muted(p);
    } else if (n == "sound")
        Speaker(p, false);
    else if (n == "sound_muted") {
        Speaker(p, true);
        Muted(p);
    } else if (n == "home")
        Home(p);
    else if (n == "restart")
        Restart(p);
    else if (n == "next")
        Next(p);
    else if (n == "video")
        Video(p);
    else if (n == "refund")
        Refund(p);
    else if (n == "lock")
        Lock(p);
    else if (n == "hand")
        Hand(p);
    else if (n == "hand_left")
        Hand(Pen{p.r, p.c, p.h, p.tint, -1.0f});
    else if (n == "swipe")
        SwipeArrows(p);
    else if (n == "spotlight")
        Spotlight(p);
    else if (n == "place_grassland")
        Grassland(p);
    else if (n == "place_meadow")
        Meadow(p);
    else if (n == "place_fog")
        Fog(p);
    else if (n == "place_snow")
        Snow(p);
    else if (n == "place_lava")
        Lava(p);
    else if (n == "bag")
        Bag(p);
}
