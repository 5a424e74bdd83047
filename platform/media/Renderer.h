#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/media/Material.h"

namespace Engine {

// What draws an object, as state: its materials and lightmap data. Materials are shared between
// renderers until `material()` or `materials()` gives this renderer copies of its own (made once,
// then kept), as the engine does for per-object colours.
class Renderer : public Component {
public:
    // The first shared material (none when there is none).
    MaterialPtr sharedMaterial() const {
        return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front();
    }
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& sharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // This renderer's own copy of its first material, made on first use (none without a material).
    MaterialPtr material();
    std::vector<MaterialPtr> materials();

    int lightmapIndex = -1;
    Float4 lightmapScaleOffset{1, 1, 0, 0};
    bool receiveShadows = true;

protected:
    Renderer() = default;

private:
    MaterialPtr Instance(size_t index);

    std::vector<MaterialPtr> sharedMaterials_;
    std::vector<bool> instanced_;
};

class MeshRenderer final : public Renderer {};
class SkinnedMeshRenderer final : public Renderer {};

}  // namespace Engine
