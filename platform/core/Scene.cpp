/*
 * Keeps root objects in order, each remembering its index in rootSlot_, so removal blanks that
 * slot without a search and compaction comes later.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace Engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size() - holes_);
    for (GameObject* root : roots_) {
        if (root)
            roots.push_back(root);
    }
    return roots;
}

void Scene::AddRoot(GameObject& root) {
    root.rootSlot_ = roots_.size();
    roots_.push_back(&root);
}

void Scene::RemoveRoot(GameObject& root) {
    const size_t slot = root.rootSlot_;
    // Ignores a root that is not in its recorded slot, such as one already removed.
    if (slot >= roots_.size() || roots_[slot] != &root)
        return;
    roots_[slot] = nullptr;
    ++holes_;
    // LastRoot relies on the last slot never being null.
    while (!roots_.empty() && !roots_.back()) {
        roots_.pop_back();
        --holes_;
    }
    // 65 holes among 129 slots compact, among 130 they do not.
    if (holes_ > 64 && holes_ * 2 > roots_.size()) {
        size_t kept = 0;
        for (GameObject* r : roots_) {
            if (!r)
                continue;
            r->rootSlot_ = kept;
            roots_[kept++] = r;
        }
        roots_.resize(kept);
        holes_ = 0;
    }
}

GameObject* Scene::LastRoot() {
    return roots_.empty() ? nullptr : roots_.back();
}

}  // namespace Engine
