/*
 * Shows a skeleton pose inside a UI rectangle by giving the renderer a world-to-screen transform
 * for one DrawPose call and restoring the earlier one.
 */
#include "game/screens/UiFigure.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SkeletonRenderer.hpp"

void UiFigure::Draw(bf::Renderer& renderer, const bf::UiLayout& layout) {
    auto* figure = GetComponent<bf::SkeletonAnimation>();
    if (!figure || !figure->IsValid() || figureHeight <= 0.0f) return;
    const bf::RectF r = layout.ScreenRect();
    const float ppu = r.h / figureHeight;
    // The pose is drawn around the object's own position; the rectangle's bottom centre stands for it.
    const bf::Vec2 origin = figure->transform().position();
    const bf::Affine2D before = renderer.transform();
    // Applied right to left: origin to zero, scale with y flipped, shift to the bottom centre. At
    // 300 pixels high and figureHeight 2, one unit covers 150 pixels.
    const bf::Affine2D map = bf::Affine2D::Translation({r.x + r.w * 0.5f, r.y + r.h}) *
                             bf::Affine2D::Scale({ppu, -ppu}) * bf::Affine2D::Translation({-origin.x, -origin.y});
    renderer.SetTransform(map);
    bf::SkeletonRenderer::DrawPose(renderer, figure->Pose(), DrawColor());
    renderer.SetTransform(before);
}
