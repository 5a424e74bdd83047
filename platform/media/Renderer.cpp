/*
 * Keeps a renderer's material slots and, beside each, a flag telling whether the slot already
 * holds this renderer's own copy. Both lists must stay the same length, since Instance indexes
 * them together.
 */
#include "platform/media/Renderer.h"

namespace Engine {

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (sharedMaterials_.empty()) {
        sharedMaterials_.push_back(std::move(material));
        instanced_.push_back(false);
    } else {
        sharedMaterials_.front() = std::move(material);
        // A newly assigned material is shared again, so the next material() call copies it afresh.
        instanced_.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    sharedMaterials_ = std::move(materials);
    instanced_.assign(sharedMaterials_.size(), false);
}

MaterialPtr Renderer::Instance(size_t index) {
    MaterialPtr& slot = sharedMaterials_[index];
    if (!slot || instanced_[index])
        return slot;
    // The copy has its own property maps but still points to the same textures.
    auto copy = std::make_shared<Material>(*slot);
    copy->name = slot->name + " (Instance)";
    slot = std::move(copy);
    instanced_[index] = true;
    return slot;
}

MaterialPtr Renderer::material() {
    return sharedMaterials_.empty() ? nullptr : Instance(0);
}

std::vector<MaterialPtr> Renderer::materials() {
    std::vector<MaterialPtr> out;
    for (size_t i = 0; i < sharedMaterials_.size(); ++i)
        out.push_back(Instance(i));
    return out;
}

}  // namespace Engine
