#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/media/Texture.h"
#include "platform/ui/MeshGraphic.h"

namespace Engine {
class RectTransform;
}

namespace Brennic::Ui::Tutorial {

// The tutorial's dim graphic with a rectangular hole: four rectangles around the hole `maskSize`
// (a child laid out from the graphic's lower-left corner, pivot (0, 0)), so that a control under
// the hole shows through. A hole of size (0, 0) leaves the whole graphic covered.
class InvertedMask final : public Engine::UI::MeshGraphic {
public:
    // The hole; its anchored position is the hole's lower-left offset, its size the hole's size.
    Engine::Ref<Engine::RectTransform> maskSize;
    // Read from `maskSize` at each mesh build.
    Engine::Vector2 bottomLeftMask;
    Engine::Vector2 maskSizeVec;
    // Set while the texture changed since the material was last built.
    bool materialDirty = false;

    const Engine::TexturePtr& texture() const { return m_Texture; }
    void SetTexture(Engine::TexturePtr value);
    std::string mainTexture() const override;

    // Opens the hole over `rectOriginal` (in world units; the canvas's scale factor converts its
    // size), or closes it with null; either rebuilds the mesh at once (closing an already closed
    // hole does nothing).
    void SetMaskSize(const Engine::RectTransform* rectOriginal);
    // Adds the rectangle between `corner1` and `corner2` in the graphic's colour, with the texture
    // rectangle between `uvCorner1` and `uvCorner2`: four vertices and two triangles.
    void AddQuad(Engine::UI::VertexHelper& vh, Engine::Vector2 corner1, Engine::Vector2 corner2,
                 Engine::Vector2 uvCorner1, Engine::Vector2 uvCorner2) const;

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    Engine::TexturePtr m_Texture;
};

}  // namespace Brennic::Ui::Tutorial
