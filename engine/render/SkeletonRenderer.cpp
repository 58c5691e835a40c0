/*
 * Turns a finished skeleton pose into draw calls. Draw fetches the pose from the sibling animation
 * component, sets the world-to-screen transform and hands over to DrawPose, which walks the items
 * in list order, so later items cover earlier ones. An item with an attachment goes to
 * DrawFigureProp first and falls back to DrawProp when that returns false; the others are drawn by
 * bone shape. No state is kept between calls, but DrawPose relies on the transform its caller has
 * set.
 */
#include "engine/render/SkeletonRenderer.hpp"

#include <array>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/render/FigureProps.hpp"
#include "engine/render/Renderer.hpp"

namespace bf {

namespace {

// Alpha is left alone, so a faded figure's dark parts fade with the rest.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A prop along the bone from s (the grip) towards e.
void DrawProp(Renderer& r, std::string_view name, Vec2 s, Vec2 e, Color c) {
    const Vec2 v = e - s;
    const float len = v.Length();
    // A bone of almost no length has no direction, and the division below would blow up.
    if (len < 1e-5f) return;
    const Vec2 d = v / len;
    const Vec2 n{-d.y, d.x};
    // Thickness follows the bone's length, with a floor so that a very short prop keeps some
    // width.
    const float rod = std::max(len * 0.07f, 1e-3f);
    const Color dark = Shade(c, 0.55f);
    // Both arguments are fractions of the bone's length: for a bone from (0, 0) to (2, 0),
    // at(0.5f, 0.1f) is (1, 0.2).
    auto at = [&](float along, float across) { return s + d * (len * along) + n * (len * across); };

    if (name == "sword") {
        r.DrawLine(s, at(0.2f, 0), rod * 1.2f, dark);  // grip
        // Butt ends keep the blade from bulging past e, where the triangular tip takes over.
        r.DrawLine(at(0.2f, 0), e, rod * 1.4f, c, false);
        const std::array<Vec2, 3> tip{at(1.0f, 0.05f), at(1.12f, 0), at(1.0f, -0.05f)};
        r.FillPolygon(tip, c);
        r.DrawLine(at(0.2f, -0.16f), at(0.2f, 0.16f), rod * 1.3f, dark);  // crossguard
    } else if (name == "bow") {
        std::array<Vec2, 9> arc;
        for (std::size_t i = 0; i < arc.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(arc.size() - 1);
            // The limbs end level with the grip, half a length to either side; the middle point (i
            // = 4, t = 0.5) bulges 0.35 of the length forward.
            arc[i] = at(0.35f * std::sin(math::Pi * t), t - 0.5f);
        }
        r.DrawPolyline(arc, rod * 1.2f, c);
        r.DrawLine(arc.front(), arc.back(), rod * 0.35f, Color(0.9f, 0.9f, 0.85f, c.a));
    } else if (name == "shield") {
        const Vec2 mid = at(0.5f, 0);
        r.FillCircle(mid, len * 0.5f, c);
        r.DrawRing(mid, len * 0.5f, len * 0.09f, dark);
        r.FillCircle(mid, len * 0.12f, dark);
    } else if (name == "helmet") {
        const Vec2 mid = at(0.5f, 0);
        r.FillCircle(mid, len * 0.55f, c);
        r.DrawLine(at(0.2f, -0.6f), at(0.2f, 0.6f), len * 0.14f, dark);
    } else if (name == "spear" || name == "lance" || name == "pike") {
        r.DrawLine(s, e, rod, dark);
        const std::array<Vec2, 3> tip{at(0.92f, 0.07f), at(1.15f, 0), at(0.92f, -0.07f)};
        r.FillPolygon(tip, c);
    } else if (name == "axe") {
        r.DrawLine(s, e, rod, dark);
        const std::array<Vec2, 4> blade{at(0.75f, 0.02f), at(0.65f, 0.28f), at(1.0f, 0.3f), at(0.95f, 0.02f)};
        r.FillPolygon(blade, c);
    } else if (name == "hammer" || name == "mace") {
        r.DrawLine(s, e, rod, dark);
        // A short, thick butt-ended stroke across the shaft makes the rectangular head.
        r.DrawLine(at(0.92f, -0.18f), at(0.92f, 0.18f), len * 0.2f, c, false);
    } else if (name == "pickaxe") {
        r.DrawLine(s, e, rod, dark);
        const std::array<Vec2, 5> head{at(0.8f, -0.35f), at(0.98f, -0.05f), at(1.02f, 0), at(0.98f, 0.05f),
                                       at(0.8f, 0.35f)};
        r.DrawPolyline(head, rod * 1.3f, c);
    } else if (name == "staff" || name == "wand") {
        r.DrawLine(s, e, rod, dark);
        r.FillCircle(e, len * 0.1f, c);
    } else if (name == "flag" || name == "banner") {
        r.DrawLine(s, e, rod * 0.8f, dark);
        const std::array<Vec2, 4> cloth{at(1.0f, 0), at(1.0f, -0.45f), at(0.7f, -0.45f), at(0.7f, 0)};
        r.FillPolygon(cloth, c);
    } else {
        r.DrawLine(s, e, rod, c);
    }
}

}  // namespace

void SkeletonRenderer::Draw(Renderer& r, const RenderContext& context) {
    auto* anim = GetComponent<SkeletonAnimation>();
    if (!anim || !anim->IsValid()) return;
    const SkeletonPose& pose = anim->Pose();
    r.SetTransform(context.worldToScreen);  // the pose is in world units already
    DrawPose(r, pose, tint);
}

void SkeletonRenderer::DrawPose(Renderer& r, const SkeletonPose& pose, Color tint) {
    for (const PoseItem& item : pose.items) {
        const Color c = item.color * tint;
        // Tested before the shape, so a bone of shape None still shows its prop.
        if (!item.attachment.empty()) {
            if (!DrawFigureProp(r, item.attachment, item.start, item.end, item.width, item.mirrored, c)) {
                DrawProp(r, item.attachment, item.start, item.end, c);
            }
            continue;
        }
        switch (item.shape) {
            case BoneShape::Limb:
                r.DrawLine(item.start, item.end, item.width, c, true);
                break;
            case BoneShape::Head:
                // The width is the disc's diameter; the bone only places its centre.
                r.FillCircle((item.start + item.end) * 0.5f, item.width * 0.5f, c);
                break;
            case BoneShape::Box:
                r.DrawLine(item.start, item.end, item.width, c, false);
                break;
            case BoneShape::None:
                break;
        }
    }
}

}  // namespace bf
