#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

// The sink a graphic writes its mesh into: vertices (position in the graphic's local units, colour,
// first texture coordinate) and triangles as triples of vertex indices.
class VertexHelper {
public:
    struct Vertex {
        Vector2 position;
        Color color;
        Vector2 uv0;
    };

    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    size_t currentVertCount() const { return vertices_.size(); }
    size_t currentIndexCount() const { return indices_.size(); }
    void AddVert(const Vector2& position, const Color& color, const Vector2& uv0) {
        vertices_.push_back({position, color, uv0});
    }
    void AddTriangle(int index0, int index1, int index2) {
        indices_.push_back(index0);
        indices_.push_back(index1);
        indices_.push_back(index2);
    }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

// A graphic that builds its own mesh, as state: `OnPopulateMesh` writes it into `mesh()` whenever
// `Rebuild` runs (nothing is drawn). Its texture is `mainTexture()`: the default white texture
// unless a subclass names one.
class MeshGraphic : public Graphic {
public:
    static constexpr const char* kDefaultWhiteTexture = "DefaultWhite";

    const VertexHelper& mesh() const { return mesh_; }
    // Builds the mesh again at once.
    void Rebuild() {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
    }
    virtual std::string mainTexture() const { return kDefaultWhiteTexture; }

protected:
    MeshGraphic() = default;
    // Default: one rectangle over the graphic's own rectangle.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    VertexHelper mesh_;
};

}  // namespace Engine::UI
