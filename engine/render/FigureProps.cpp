/*
 * Draws one named figure decoration (headgear, clothing, shield, weapon or dragon part) as flat
 * shapes fixed to a bone. DrawFigureProp turns the bone's two end points into a Frame, and the
 * branch matching the name passes coordinates in bone lengths to a Painter, which maps them
 * through that frame and calls the Renderer. A prop therefore moves, turns and scales with its
 * bone. Calls draw in sequence with no depth value, so the order within a branch is the layering:
 * base shape first, trim and highlights after. Nothing is kept between calls.
 */
#include "engine/render/FigureProps.hpp"

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace bf {

namespace {

Color Shade(Color c, float k) { return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a}; }
// A colour of the prop's own (an eye, a lamp), keeping the figure's transparency.
Color Fixed(unsigned rgb, Color c, float alpha = 1.0f) { return Color::Hex(rgb, c.a * alpha); }

// A prop's frame: `along` the bone from its start and `across` it (towards the figure's front for a bone
// pointing up), both in bone lengths.
struct Frame {
    // s is the bone's start, d the unit vector along it and m the unit vector across it. P relies
    // on both being unit length, because it applies len itself.
    Vec2 s, d, m;
    float len;
    // With s = (2, 1), d = (0, 1), m = (1, 0) and len = 2, P(0.5, 0.25) is (2.5, 2): one unit up
    // the bone and half a unit across. Values below 0 or above 1 are allowed and reach past the
    // bone's ends.
    Vec2 P(float along, float across) const { return s + d * (along * len) + m * (across * len); }
};

// Takes positions, radii and thicknesses in bone lengths and multiplies them by the frame's len
// before they reach the Renderer. Colours pass through unchanged.
class Painter {
public:
    Painter(Renderer& r, const Frame& f) : r_(r), f_(f) {}
    // Points are {along, across} pairs in outline order. Outlines may be concave, as the crown's
    // is between its spikes, and a mirrored frame reverses their winding, so the fill can't depend
    // on either.
    void Poly(std::initializer_list<std::array<float, 2>> points, Color c) {
        pts_.clear();
        for (const auto& p : points) pts_.push_back(f_.P(p[0], p[1]));
        r_.FillPolygon(pts_, c);
    }
    void Outline(std::initializer_list<std::array<float, 2>> points, float thickness, Color c, bool closed = false) {
        pts_.clear();
        for (const auto& p : points) pts_.push_back(f_.P(p[0], p[1]));
        r_.DrawPolyline(pts_, thickness * f_.len, c, closed);
    }
    // A part of a circle around (along, across): from angle a0 to a1 (degrees, 0 = across, 90 = along).
    void Arc(float along, float across, float radius, float a0, float a1, Color c, bool fill = true,
             float thickness = 0.0f) {
        // Thirteen points for twelve steps, so both end angles are included. A filled arc is
        // closed by the straight chord between its ends: 0 to 180 gives a half disc bulging
        // towards the bone's end, 180 to 360 one bulging towards its start.
        pts_.clear();
        constexpr int STEPS = 12;
        for (int i = 0; i <= STEPS; ++i) {
            const float t = (a0 + (a1 - a0) * static_cast<float>(i) / STEPS) * math::Deg2Rad;
            pts_.push_back(f_.P(along + radius * std::sin(t), across + radius * std::cos(t)));
        }
        if (fill) {
            r_.FillPolygon(pts_, c);
        } else {
            r_.DrawPolyline(pts_, thickness * f_.len, c);
        }
    }
    void Disc(float along, float across, float radius, Color c) { r_.FillCircle(f_.P(along, across), radius * f_.len, c); }
    // Arguments are two (along, across) pairs, a0, b0 and a1, b1; the a's here are not angles as
    // in Arc.
    void Line(float a0, float b0, float a1, float b1, float thickness, Color c, bool round = true) {
        r_.DrawLine(f_.P(a0, b0), f_.P(a1, b1), thickness * f_.len, c, round);
    }

private:
    Renderer& r_;
    // Held by reference, so the frame has to outlive the painter.
    const Frame& f_;
    // Scratch buffer shared by the point-building methods. Each clears it first, and its capacity
    // is reused from shape to shape within one prop.
    std::vector<Vec2> pts_;
};

}  // namespace

// Returns whether the name was handled. Names match exactly, and each branch ends in its own
// return true; a new prop needs the same, or it would draw and still report false. s, e and width
// share one unit, the one the Renderer is given.
bool DrawFigureProp(Renderer& r, std::string_view name, Vec2 s, Vec2 e, float width, bool mirrored, Color c) {
    const Vec2 v = e - s;
    const float len = v.Length();
    // Too short to give a direction, and dividing by len would blow up. Nothing is drawn, yet a
    // non-empty name counts as handled without being looked up.
    if (len < 1e-5f) return !name.empty();
    const Vec2 d = v / len;
    // Picks which perpendicular is the front. A bone pointing up, d = (0, 1), gets m = (1, 0), or
    // (-1, 0) when mirrored. For a bone pointing down both signs flip, so +across is then the
    // figure's back.
    const Frame f{s, d, mirrored ? Vec2{-d.y, d.x} : Vec2{d.y, -d.x}, len};
    Painter p(r, f);
    const Color dark = Shade(c, 0.55f);
    const Color light = Shade(c, 1.3f);
    // Lets a prop follow the slot's width instead of the bone's length. With width 0.3 and len
    // 0.6, w is 0.5; a radius of 0.5 * w is multiplied by len again and comes out as 0.15, half
    // the width. Of the head props only the plume uses it.
    const float w = width / len;  // the slot's width in bone lengths

    // ---- heads (one head radius long, from the head's centre) ----
    if (name == "face") {
        // Spans 0 to 1.1 across, so it covers just the front half of the head and leaves a hood's
        // back visible. The eye and brow lie on it and have to come later.
        p.Disc(0.05f, 0.55f, 0.55f, c);                     // cheek and jaw, over any hood
        p.Disc(-0.05f, 0.98f, 0.2f, c);                     // nose
        p.Disc(0.18f, 0.5f, 0.14f, Fixed(0x1c1410, c));     // eye
        p.Line(0.42f, 0.3f, 0.4f, 0.72f, 0.1f, Shade(c, 0.6f));  // brow
        return true;
    }
    if (name == "face_zombie") {
        // No cheek disc here: the features go straight onto whatever is already drawn. The pupil
        // sits slightly forward of the eye's centre.
        p.Disc(0.15f, 0.5f, 0.22f, Fixed(0xe8e07a, c));     // a yellow, staring eye
        p.Disc(0.15f, 0.56f, 0.09f, Fixed(0x3a0808, c));
        p.Outline({{-0.45f, 0.25f}, {-0.35f, 0.45f}, {-0.52f, 0.6f}, {-0.4f, 0.8f}, {-0.55f, 0.95f}}, 0.1f,
                  Fixed(0x2a1410, c));                      // torn mouth
        return true;
    }
    if (name == "helmet_round") {
        // Running 8 degrees past the half circle on both sides lowers the dome's cut edge to about
        // 0.15 along, where the rim line at 0.2 covers it.
        p.Arc(0.3f, 0.0f, 1.08f, -8.0f, 188.0f, c);
        p.Line(0.2f, 1.1f, 0.2f, -1.1f, 0.22f, dark, false);  // rim
        p.Line(0.25f, 0.95f, -0.45f, 0.98f, 0.2f, dark);      // nose guard
        p.Disc(1.3f, 0.0f, 0.16f, light);                     // the dome's knob
        return true;
    }
    if (name == "helmet_tall") {
        p.Poly({{0.15f, 1.15f}, {0.6f, 1.1f}, {1.1f, 0.7f}, {2.5f, -0.15f}, {1.0f, -0.9f}, {0.5f, -1.15f},
                {0.15f, -1.15f}},
               c);
        p.Line(0.2f, 1.12f, 0.2f, -1.12f, 0.22f, dark, false);
        p.Line(0.25f, 1.0f, -0.45f, 1.02f, 0.2f, dark);
        p.Line(0.2f, 0.0f, 2.3f, -0.12f, 0.12f, light);  // the ridge
        return true;
    }
    if (name == "helmet_horned") {
        p.Arc(0.3f, 0.0f, 1.05f, -8.0f, 188.0f, c);
        p.Line(0.2f, 1.08f, 0.2f, -1.08f, 0.2f, dark, false);
        const Color horn = Fixed(0xeee6cc, c);
        p.Outline({{0.6f, 0.75f}, {1.2f, 1.25f}, {1.9f, 1.35f}}, 0.28f, horn);
        p.Outline({{0.6f, -0.75f}, {1.2f, -1.25f}, {1.9f, -1.35f}}, 0.28f, horn);
        return true;
    }
    if (name == "helmet_broken") {
        p.Poly({{-0.1f, 1.1f}, {0.6f, 0.95f}, {0.95f, 0.45f}, {0.8f, 0.15f}, {1.15f, -0.1f}, {0.9f, -0.8f},
                {-0.1f, -1.1f}},
               c);
        p.Outline({{0.95f, 0.1f}, {0.55f, -0.15f}, {0.4f, 0.2f}}, 0.1f, dark);
        return true;
    }
    if (name == "hood") {
        p.Poly({{-0.15f, 0.95f}, {0.55f, 1.05f}, {1.15f, 0.5f}, {1.3f, -0.3f}, {1.1f, -1.0f}, {1.5f, -1.9f},
                {0.3f, -1.4f}, {-0.8f, -1.35f}, {-1.45f, -0.7f}, {-1.3f, 0.2f}, {-0.7f, 0.55f}},
               c);
        // Repeats the first three vertices of the fill above, so a change to the hood's front edge
        // has to be made in both lists. The cowl is built the same way.
        p.Outline({{-0.15f, 0.95f}, {0.55f, 1.05f}, {1.15f, 0.5f}}, 0.14f, dark);  // the hood's edge
        return true;
    }
    if (name == "cowl") {
        p.Poly({{-0.1f, 1.0f}, {0.6f, 1.05f}, {1.2f, 0.45f}, {1.3f, -0.4f}, {0.85f, -1.15f}, {-0.4f, -1.4f},
                {-1.4f, -0.85f}, {-1.35f, 0.2f}, {-0.65f, 0.6f}},
               c);
        p.Outline({{-0.1f, 1.0f}, {0.6f, 1.05f}, {1.2f, 0.45f}}, 0.14f, dark);
        return true;
    }
    if (name == "hair_rags") {
        p.Poly({{0.6f, 0.9f}, {1.15f, 0.3f}, {1.15f, -0.5f}, {0.7f, -1.1f}, {0.0f, -1.3f}, {-0.4f, -1.5f},
                {-0.2f, -0.9f}, {0.3f, -0.6f}, {0.5f, 0.1f}},
               c);
        return true;
    }
    if (name == "miner_cap") {
        p.Arc(0.15f, -0.05f, 1.05f, -5.0f, 185.0f, c);
        // Reaches 1.75 forward but only 1.1 back, so the mirrored flag decides which way the cap
        // faces.
        p.Line(0.12f, -1.1f, 0.12f, 1.75f, 0.22f, dark);  // the brim, long at the front
        p.Disc(0.55f, 1.0f, 0.34f, Fixed(0xfff0a0, c));   // the lamp
        p.Disc(0.55f, 1.0f, 0.18f, Fixed(0xffffff, c));
        return true;
    }
    if (name == "wizard_hat") {
        p.Poly({{0.0f, -1.0f}, {0.0f, 1.0f}, {1.7f, 0.45f}, {2.7f, -0.5f}, {3.1f, -1.6f}, {2.3f, -0.7f},
                {1.3f, -0.75f}},
               c);
        p.Line(-0.05f, -1.7f, -0.05f, 1.8f, 0.38f, dark);     // the brim
        p.Line(0.35f, -0.95f, 0.35f, 0.9f, 0.22f, Fixed(0xf2d060, c));  // the band
        p.Disc(1.35f, 0.1f, 0.2f, Fixed(0xfff3b0, c));         // a star
        return true;
    }
    if (name == "crown") {
        p.Poly({{0.55f, -1.05f}, {0.55f, 1.05f}, {1.75f, 1.15f}, {1.15f, 0.55f}, {1.85f, 0.0f}, {1.15f, -0.55f},
                {1.75f, -1.15f}},
               c);
        p.Line(0.6f, -1.05f, 0.6f, 1.05f, 0.22f, dark, false);
        p.Disc(0.95f, 0.0f, 0.2f, Fixed(0xc02060, c));
        return true;
    }
    if (name == "beard") {
        p.Poly({{-0.25f, 1.0f}, {-0.55f, 1.05f}, {-1.3f, 0.75f}, {-1.9f, 0.3f}, {-1.2f, -0.1f}, {-0.4f, -0.2f},
                {-0.1f, 0.3f}},
               c);
        return true;
    }
    if (name == "plume") {
        p.Outline({{0.0f, 0.0f}, {0.45f, -0.3f}, {0.8f, -0.8f}, {0.75f, -1.35f}}, w, c);
        return true;
    }

    // ---- bodies ----
    if (name == "tunic" || name == "robe" || name == "rags") {
        const float top = w * 0.5f;
        // Half-widths, so a robe's hem is 1.8 slot widths across, and a tunic's or rags' 1.24.
        const float bottom = name == "robe" ? w * 0.9f : w * 0.62f;
        if (name == "rags") {
            p.Poly({{-0.05f, -top}, {-0.05f, top}, {0.85f, bottom}, {1.0f, bottom * 0.55f}, {0.78f, bottom * 0.2f},
                    {1.05f, -bottom * 0.15f}, {0.8f, -bottom * 0.5f}, {0.95f, -bottom}},
                   c);
        } else {
            p.Poly({{-0.05f, -top}, {-0.05f, top}, {1.0f, bottom}, {1.0f, -bottom}}, c);
            p.Line(0.96f, -bottom, 0.96f, bottom, 0.07f, dark, false);  // the hem
        }
        p.Line(0.0f, -top, 0.0f, top, 0.12f, dark, false);  // the belt
        return true;
    }
    if (name == "cape") {
        // Lies almost wholly on +across, which is behind the figure when the bone hangs down. The
        // spread follows the slot's width, the drop the bone's length.
        p.Poly({{0.0f, -0.05f * w}, {0.0f, 0.55f * w}, {0.55f, 0.85f * w}, {1.0f, 1.1f * w}, {1.02f, 0.0f}}, c);
        p.Line(0.0f, -0.05f * w, 0.0f, 0.55f * w, 0.12f, dark);
        return true;
    }
    if (name == "pauldron") {
        // The half disc bulges back past the bone's start, and the line after it covers the flat
        // side.
        p.Arc(0.15f, 0.0f, 0.5f * w, 180.0f, 360.0f, c);
        p.Line(0.15f, -0.5f * w, 0.15f, 0.5f * w, 0.08f, dark);
        return true;
    }
    if (name == "cuirass") {
        // A breastplate over the chest (along the torso from the hips up), with a rim round its edge.
        const float half = 0.5f * w;
        p.Poly({{0.42f, -half * 0.9f}, {1.0f, -half}, {1.0f, half}, {0.42f, half * 0.9f}, {0.32f, 0.0f}}, c);
        p.Outline({{0.42f, -half * 0.9f}, {0.32f, 0.0f}, {0.42f, half * 0.9f}}, 0.06f, dark);
        p.Line(0.5f, -half * 0.6f, 0.95f, -half * 0.6f, 0.05f, light);
        return true;
    }
    if (name == "quiver") {
        p.Line(0.0f, 0.0f, 1.0f, 0.0f, w, c, false);
        p.Line(0.0f, 0.0f, 1.0f, 0.0f, w * 0.25f, dark, false);
        const Color feather = Fixed(0xf4efe2, c);
        p.Line(1.0f, -0.25f * w, 1.28f, -0.4f * w, 0.08f, feather);
        p.Line(1.0f, 0.0f, 1.32f, 0.0f, 0.08f, feather);
        p.Line(1.0f, 0.25f * w, 1.28f, 0.4f * w, 0.08f, feather);
        return true;
    }
    if (name == "sack") {
        p.Disc(0.55f, 0.0f, 0.5f * w, c);
        p.Disc(0.75f, 0.1f * w, 0.3f * w, light);
        p.Line(0.08f, -0.2f * w, 0.08f, 0.2f * w, 0.12f, dark);  // the tie
        return true;
    }
    if (name == "back_banner") {
        p.Line(0.0f, 0.0f, 1.0f, 0.0f, 0.045f, Fixed(0x5a3c22, c));
        // The cloth flies towards -across, behind the figure for a bone pointing up. The vertex at
        // -0.7 * w cuts the notch in its free edge.
        p.Poly({{0.62f, 0.0f}, {1.0f, 0.0f}, {0.98f, -w}, {0.88f, -0.7f * w}, {0.78f, -w}, {0.62f, -w}}, c);
        p.Line(0.62f, 0.0f, 0.62f, -w, 0.03f, dark);
        return true;
    }
    if (name == "hanging_banner") {
        p.Line(0.0f, -0.65f * w, 0.0f, 0.65f * w, 0.06f, Fixed(0x5a3c22, c));
        p.Poly({{0.0f, -0.5f * w}, {0.0f, 0.5f * w}, {1.0f, 0.5f * w}, {0.82f, 0.0f}, {1.0f, -0.5f * w}}, c);
        p.Disc(0.35f, 0.0f, 0.22f * w, Fixed(0xf2d060, c));
        return true;
    }
    if (name == "round_shield") {
        // Held out in front of the body (across the forearm hanging down, the front is -across).
        const float cx = 0.55f, cy = -0.3f * w;
        p.Disc(cx, cy, 0.5f * w, c);
        // Calls the Renderer directly, so sizes are in the caller's units: 0.5 * width is the same
        // radius as the disc's 0.5 * w after scaling by len.
        r.DrawRing(f.P(cx, cy), 0.5f * width, 0.11f * width, Fixed(0xd6d9de, c));
        p.Line(cx, cy - 0.3f * w, cx, cy + 0.3f * w, 0.09f * w, light, false);
        p.Line(cx - 0.3f * w, cy, cx + 0.3f * w, cy, 0.09f * w, light, false);
        p.Disc(cx, cy, 0.13f * w, Fixed(0xd6d9de, c));
        return true;
    }
    if (name == "tall_shield") {
        // Shifts the shield off the bone: it covers from -0.85 * w to 0.15 * w across, mostly on
        // the front side of a hanging forearm.
        const float o = -0.35f * w;  // held in front of the body
        p.Poly({{-0.5f, o - 0.5f * w}, {-0.5f, o + 0.5f * w}, {1.2f, o + 0.5f * w}, {1.65f, o}, {1.2f, o - 0.5f * w}},
               c);
        // Same vertices as the fill. Passing closed draws the last side too, from the final point
        // back to the first.
        p.Outline({{-0.5f, o - 0.5f * w}, {-0.5f, o + 0.5f * w}, {1.2f, o + 0.5f * w}, {1.65f, o},
                   {1.2f, o - 0.5f * w}},
                  0.1f, Fixed(0xd6d9de, c), true);
        p.Line(-0.4f, o, 1.45f, o, 0.16f * w, light, false);
        return true;
    }

    // ---- weapons, held at the bone's start ----
    if (name == "longbow") {
        // From here on the slot's width is not used; these props scale with the bone's length
        // alone. The bow stands across the bone, one bone length from tip to tip, with the string
        // behind the bone's start.
        const Color wood = c;
        p.Outline({{-0.22f, -0.5f}, {-0.05f, -0.42f}, {0.08f, -0.25f}, {0.12f, 0.0f}, {0.08f, 0.25f},
                   {-0.05f, 0.42f}, {-0.22f, 0.5f}},
                  0.07f, wood);
        p.Line(-0.22f, -0.5f, -0.22f, 0.5f, 0.018f, Fixed(0xf0ece0, c));  // the string
        p.Line(0.1f, -0.06f, 0.1f, 0.06f, 0.1f, dark);                    // the grip
        return true;
    }
    if (name == "club") {
        p.Poly({{0.0f, -0.05f}, {0.0f, 0.05f}, {0.85f, 0.13f}, {1.0f, 0.09f}, {1.0f, -0.09f}, {0.85f, -0.13f}}, c);
        p.Disc(0.92f, 0.0f, 0.12f, c);
        p.Disc(0.7f, 0.1f, 0.035f, dark);
        p.Disc(0.85f, -0.08f, 0.035f, dark);
        p.Disc(0.55f, -0.06f, 0.03f, dark);
        return true;
    }
    if (name == "wizard_staff") {
        p.Line(0.0f, 0.0f, 0.92f, 0.0f, 0.045f, c);
        p.Outline({{0.88f, 0.0f}, {0.98f, 0.06f}, {1.02f, 0.0f}, {0.97f, -0.05f}}, 0.04f, c);
        // The glow goes under the core drawn next. Its 0.35 multiplies the figure's own alpha, so
        // a half-faded figure gets 0.175.
        p.Disc(1.02f, 0.0f, 0.1f, Fixed(0xfff2b0, c, 0.35f));
        p.Disc(1.02f, 0.0f, 0.06f, Fixed(0xfff6cc, c));
        return true;
    }
    if (name == "healer_staff") {
        p.Line(0.0f, 0.0f, 0.9f, 0.0f, 0.04f, c);
        // A full turn repeats the first point at the end, which closes the ring although Arc asks
        // for an open polyline.
        p.Arc(0.98f, 0.0f, 0.09f, 0.0f, 360.0f, Fixed(0xf4e6a0, c), false, 0.035f);
        p.Disc(0.98f, 0.0f, 0.16f, Fixed(0xfff8d8, c, 0.3f));
        p.Line(0.93f, 0.0f, 1.03f, 0.0f, 0.03f, Fixed(0xffffff, c));
        p.Line(0.98f, -0.05f, 0.98f, 0.05f, 0.03f, Fixed(0xffffff, c));
        return true;
    }
    if (name == "rusty_sword") {
        p.Line(0.0f, 0.0f, 0.2f, 0.0f, 0.07f, dark);
        p.Poly({{0.2f, -0.05f}, {0.2f, 0.05f}, {0.6f, 0.06f}, {0.66f, 0.02f}, {0.75f, 0.05f}, {1.05f, 0.0f},
                {0.7f, -0.04f}},
               c);
        // Drawn last to hide the joint at 0.2, where grip and blade meet.
        p.Line(0.2f, -0.14f, 0.2f, 0.14f, 0.06f, dark);
        return true;
    }

    // ---- the dragon ----
    if (name == "dragon_wing") {
        // The arm along the bone's leading edge, the membrane trailing behind it in scallops.
        p.Poly({{0.0f, 0.0f}, {0.5f, 0.12f}, {1.0f, 0.02f}, {0.8f, -0.3f}, {0.62f, -0.22f}, {0.45f, -0.48f},
                {0.28f, -0.34f}, {0.1f, -0.5f}, {0.0f, -0.25f}},
               c);
        p.Outline({{0.0f, 0.0f}, {0.5f, 0.12f}, {1.0f, 0.02f}}, 0.07f, dark);
        // The three struts fan out from the bend of the leading edge to the membrane's trailing
        // tips. Their end points are copies of vertices in the fill, so they have to move with it.
        p.Line(0.5f, 0.12f, 0.45f, -0.48f, 0.03f, dark);
        p.Line(0.5f, 0.12f, 0.8f, -0.3f, 0.03f, dark);
        p.Line(0.5f, 0.12f, 0.1f, -0.5f, 0.03f, dark);
        return true;
    }
    if (name == "dragon_head") {
        // Along the snout; "up" is -across. Horns in the prop's colour, an eye, a nostril and the jaw line.
        p.Poly({{0.05f, -0.25f}, {-0.45f, -0.95f}, {0.2f, -0.35f}}, c);
        p.Poly({{0.3f, -0.28f}, {0.05f, -0.85f}, {0.45f, -0.3f}}, c);
        // Placed at -across to sit on top of the snout. With +y up, a snout pointing right has
        // -across upwards unmirrored; one pointing left needs mirrored set, or eye and horns end
        // up underneath.
        p.Disc(0.4f, -0.12f, 0.12f, Fixed(0xfff2a8, c));
        p.Disc(0.43f, -0.12f, 0.06f, Fixed(0x2a1008, c));
        p.Disc(0.98f, -0.1f, 0.05f, Fixed(0x5a1a10, c));
        p.Line(0.45f, 0.18f, 1.05f, 0.14f, 0.05f, Fixed(0x5a1a10, c));
        return true;
    }
    if (name == "tail_spade") {
        // Starts a little before the bone so the spade overlaps what it is attached to. It is
        // symmetric across the bone, so mirroring does not change its look.
        p.Poly({{-0.1f, 0.0f}, {0.3f, 0.55f}, {1.0f, 0.0f}, {0.3f, -0.55f}}, c);
        return true;
    }
    // Unknown names end here with nothing drawn, and so does an empty name on a bone of normal
    // length, which matches the result for a very short one.
    return false;
}

}  // namespace bf
