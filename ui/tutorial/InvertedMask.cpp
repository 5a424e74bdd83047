/*
 * Draws a dim rectangle with a hole as four quads around it. SetMaskSize moves and sizes the
 * hole's child rectangle and asks for a rebuild; OnPopulateMesh then reads that rectangle back and
 * lays the quads around it. The child is therefore the source of the hole's shape, and the two
 * vector members only hold the values last read.
 */
#include "ui/tutorial/InvertedMask.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace Brennic::Ui::Tutorial {

namespace {

using Engine::Vector2;
using Engine::Vector3;

bool ApproximatelyZero(float value) {
    return std::fabs(value) < 1e-5f;
}

// The anchored position of a rectangle anchored at its parent's lower-left corner, from its local
// position (which is measured from the parent's pivot).
Vector2 AnchoredFromLocal(const Engine::RectTransform& rect) {
    const auto* parent = dynamic_cast<const Engine::RectTransform*>(rect.parent());
    if (!parent)
        return {rect.localPosition.x, rect.localPosition.y};
    const Vector2 size = parent->rectSize();
    // With a parent of 1920 x 1080 and pivot (0.5, 0.5), a local position of (-660, -440) becomes
    // (300, 100).
    return {rect.localPosition.x + parent->pivot.x * size.x, rect.localPosition.y + parent->pivot.y * size.y};
}

}  // namespace

void InvertedMask::SetTexture(Engine::TexturePtr value) {
    if (value == m_Texture)
        return;
    m_Texture = std::move(value);
    materialDirty = true;
}

std::string InvertedMask::mainTexture() const {
    return m_Texture ? m_Texture->name : kDefaultWhiteTexture;
}

void InvertedMask::SetMaskSize(const Engine::RectTransform* rectOriginal) {
    Engine::RectTransform* hole = maskSize.Get();
    if (!hole)
        return;
    if (!rectOriginal) {
        // Testing the width alone decides whether the hole is already closed, which saves a
        // rebuild for each control that needs no hole.
        if (ApproximatelyZero(hole->rectSize().x))
            return;
        hole->sizeDelta = Vector2(0, 0);
        Rebuild();
        return;
    }
    const Engine::UI::Canvas* above = canvas();
    const float s = above ? above->scaleFactor : 1.0f;
    const Vector2 size = rectOriginal->rectSize();
    // Stays unscaled, because the hole lies under the same canvas and is scaled with it. Only the
    // corner below is in world units and needs the factor: a width of 200 with pivot 0.5 at scale
    // 2 shifts it by 200.
    hole->sizeDelta = size;
    const Vector3 corner = rectOriginal->position() -
                           Vector3(rectOriginal->pivot.x * size.x, rectOriginal->pivot.y * size.y, 0) * s;
    hole->SetPosition(corner);
    // The mesh is built from the anchored position, so it is derived here from the local position
    // that the world placement produced.
    hole->anchoredPosition = AnchoredFromLocal(*hole);
    Rebuild();
}

void InvertedMask::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    vh.Clear();
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&gameObject().transform());
    if (!rect)
        return;
    const Vector2 own = rect->rectSize();
    const Vector2 origin(-rect->pivot.x * own.x, -rect->pivot.y * own.y);
    const float w = own.x;
    const float h = own.y;
    if (const Engine::RectTransform* hole = maskSize.Get()) {
        maskSizeVec = hole->rectSize();
        bottomLeftMask = hole->anchoredPosition;
    }
    const float mw = maskSizeVec.x;
    const float mh = maskSizeVec.y;
    const float mx = bottomLeftMask.x;
    const float my = bottomLeftMask.y;
    const Vector2 uv0(0, 0);
    const Vector2 uv1(1, 1);
    // The hole is measured from the lower-left corner but vertices from the pivot, so `origin` is
    // added to each point.
    auto at = [&](float x, float y) { return Vector2(origin.x + x, origin.y + y); };
    // Below, left, right and above. For a 1920 x 1080 graphic with a 200 x 100 hole at (300, 200),
    // the quads cover y 0 to 200, x 0 to 300, x 500 to 1920, and y 300 to 1080. With a closed hole
    // the side quads have no height and the other two meet, covering everything.
    AddQuad(vh, at(0, 0), at(w, my), uv0, uv1);
    AddQuad(vh, at(0, my), at(mx, my + mh), uv0, uv1);
    AddQuad(vh, at(mx + mw, my), at(w, my + mh), uv0, uv1);
    AddQuad(vh, at(0, my + mh), at(w, h), uv0, uv1);
}

void InvertedMask::AddQuad(Engine::UI::VertexHelper& vh, Vector2 corner1, Vector2 corner2, Vector2 uvCorner1,
                           Vector2 uvCorner2) const {
    // The quads share one vertex list, so the triangle indices start from the count already there.
    const int first = static_cast<int>(vh.currentVertCount());
    vh.AddVert({corner1.x, corner1.y}, color, {uvCorner1.x, uvCorner1.y});
    vh.AddVert({corner1.x, corner2.y}, color, {uvCorner1.x, uvCorner2.y});
    vh.AddVert({corner2.x, corner2.y}, color, {uvCorner2.x, uvCorner2.y});
    vh.AddVert({corner2.x, corner1.y}, color, {uvCorner2.x, uvCorner1.y});
    // Both triangles run in the same direction around the quad and share the diagonal from corner1
    // to corner2.
    vh.AddTriangle(first, first + 2, first + 1);
    vh.AddTriangle(first + 3, first + 2, first);
}

}  // namespace Brennic::Ui::Tutorial
