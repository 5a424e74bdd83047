/*
 * Writes the default mesh, two triangles over the graphic's rectangle, or nothing without a
 * RectTransform.
 */
#include "platform/ui/MeshGraphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine::UI {

void MeshGraphic::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rect = dynamic_cast<const RectTransform*>(&gameObject().transform());
    if (!rect)
        return;
    const Vector2 size = rect->rectSize();
    // Positions are relative to the pivot: size (100, 50) with pivot (0.5, 0) gives min (-50, 0)
    // and max (50, 50).
    const Vector2 min(-rect->pivot.x * size.x, -rect->pivot.y * size.y);
    const Vector2 max(min.x + size.x, min.y + size.y);
    vh.AddVert(min, color, {0, 0});
    vh.AddVert({min.x, max.y}, color, {0, 1});
    vh.AddVert(max, color, {1, 1});
    vh.AddVert({max.x, min.y}, color, {1, 0});
    // Indices 0 to 3 rely on Rebuild having cleared the mesh first.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace Engine::UI
