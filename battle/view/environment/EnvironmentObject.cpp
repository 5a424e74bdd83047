/*
 * Hands out stretches of ground from a small pool in which a hidden stretch counts as free. Awake
 * seeds the pool with the scene's own stretch, and the pool then grows by one copy whenever all
 * its stretches are showing.
 */
#include "battle/view/environment/EnvironmentObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Brennic::Game::Config {

// The scene's stretch is hidden here so that the first request finds it free instead of making a
// copy.
void EnvironmentObject::Awake() {
    CachedModel.clear();
    if (EnvironmentParentModel* stretch = parentModel.Get()) {
        CachedModel.emplace_back(stretch);
        stretch->gameObject().SetActive(false);
    }
}

EnvironmentParentModel* EnvironmentObject::GetFreEnvironmentParentModel() {
    // A reference whose stretch no longer exists yields null and is passed over; it stays in the
    // list.
    for (const Engine::Ref<EnvironmentParentModel>& member : CachedModel) {
        EnvironmentParentModel* stretch = member.Get();
        if (stretch && !stretch->gameObject().activeSelf()) {
            stretch->gameObject().SetActive(true);
            return stretch;
        }
    }
    if (!parentModelTemplate) {
        Engine::Log::Error("EnvironmentObject: \"" + gameObject().name() +
                           "\" has every stretch in use and no template to copy one from");
        return nullptr;
    }
    EnvironmentParentModel* copy =
        Engine::Instantiate(parentModelTemplate, &transform()).GetComponent<EnvironmentParentModel>();
    if (!copy) {
        Engine::Log::Error("EnvironmentObject: the stretch template of \"" + gameObject().name() +
                           "\" carries no EnvironmentParentModel");
        return nullptr;
    }
    const EnvironmentParentModel* original = parentModel.Get();
    const Engine::MeshRenderer* from = original ? original->TerrainMeshRenderer.Get() : nullptr;
    if (Engine::MeshRenderer* terrain = copy->TerrainMeshRenderer.Get(); terrain && from) {
        terrain->lightmapIndex = from->lightmapIndex;
        terrain->lightmapScaleOffset = from->lightmapScaleOffset;
    }
    // Showing the copy marks it as taken, so the next request cannot hand it out again.
    copy->gameObject().SetActive(true);
    CachedModel.emplace_back(copy);
    return copy;
}

}  // namespace Brennic::Game::Config
