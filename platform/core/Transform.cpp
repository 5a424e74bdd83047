/*
 * Keeps the object tree and converts between local and world space. Only local values are stored;
 * world values are worked out through the parent chain on each read, so moving a parent moves its
 * whole subtree without any update. `SetParent` keeps the parent link, the sibling list and the
 * scene's root list in step. The rect methods derive corners and sizes from anchors, pivot and
 * `sizeDelta`.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/BlockPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace Engine {

void* Transform::operator new(std::size_t size) {
    return BlockPool::Allocate(size, BlockPool::Arena::Objects);
}

void Transform::operator delete(void* block, std::size_t size) noexcept {
    BlockPool::Release(block, size, BlockPool::Arena::Objects);
}

namespace {
Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// An axis with zero scale gives 0 instead of a division by zero: (6, 4, 2) by (2, 0, 1) is (3, 0,
// 2).
Vector3 InverseScale(const Vector3& a, const Vector3& b) {
    auto div = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    if (gameObject().tearingDown_ || (parent && parent->gameObject().tearingDown_)) {
        Log::Warning("SetParent of \"" + gameObject().name() +
                     "\": an object whose destroy is in progress keeps its place in the hierarchy; ignored");
        return;
    }
    // Walks up from the new parent, which also catches an object being parented to itself; a cycle
    // would make every upward walk endless.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this)
            return;  // would make a cycle
    }
    // World values and the active state must be read while the old parent is still linked.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    GameObject& self = gameObject();
    const bool wasActive = self.activeInHierarchy();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (self.scene_) {
        self.scene_->RemoveRoot(self);
    }
    // Taken before the parent link changes: an object that loses its parent becomes a root of this
    // same scene.
    Scene* scene = &self.scene();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        self.scene_ = nullptr;
    } else {
        self.scene_ = scene;
        scene->AddRoot(self);
    }
    // Runs after relinking, so the setters solve against the new parent: world x 5 under an
    // unrotated, unscaled parent at x 2 becomes local x 3. Without the flag the local values stay
    // and the object shifts with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        localScale = parent ? InverseScale(worldScale, parent->lossyScale()) : worldScale;
    }
    // Active in the hierarchy needs the object's own flag and an active parent. An object moved
    // under an inactive parent goes inactive but keeps its flag, so a later move under an active
    // one wakes it again.
    const bool isActive = self.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    if (wasActive != isActive) {
        World& world = GetWorld();
        if (isActive) {
            world.ActivateTree(self);
        } else {
            // Deactivation through a parent: the object's own flag stays as it was.
            const bool own = self.activeSelf_;
            self.activeSelf_ = true;
            world.DeactivateTree(self);
            self.activeSelf_ = own;
        }
    }
}

// A root has no sibling list here and reports 0.
int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    // Out-of-range values go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_)
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Follows names separated by slashes, one level of direct children per part; the first match in
// sibling order wins, active or not. An empty path returns this transform, and a missing part ends
// the walk with null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other)
            return true;
    }
    return false;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

// Solves parent * local = world for local, so the parent's inverse goes on the left: about one
// axis, world 90° under a parent at 30° gives local 60°.
void Transform::SetRotation(const Quaternion& world) {
    localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

// Multiplies scales per axis and ignores rotation, so it is only approximate when a rotated child
// has an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Scale(parent_->lossyScale(), localScale) : localScale;
}

// Scales, rotates, then moves, and hands the result up: with scale 2 and position x 10, unrotated
// and without a parent, local x 1 becomes 12.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation * Scale(localScale, local) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes the same steps in reverse, outermost parent first. An axis with zero scale comes back as
// 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return InverseScale(Quaternion::Inverse(localRotation) * (p - localPosition), localScale);
}

void Transform::LookAt(const Vector3& target) {
    Vector3 direction = target - position();
    // A target at the own position gives no direction, so the rotation is kept.
    if (direction.sqrMagnitude() > 0)
        SetRotation(Quaternion::LookRotation(direction));
}

// With anchored x 10, width 100 and pivot 0.5, the low edge is at -40 and the high edge at 60,
// relative to the anchors.
Vector2 RectTransform::offsetMin() const {
    Vector2 size = sizeDelta;
    return {anchoredPosition.x - size.x * pivot.x, anchoredPosition.y - size.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 size = sizeDelta;
    return {anchoredPosition.x + size.x * (1 - pivot.x), anchoredPosition.y + size.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    // Read before the size changes, because the opposite corner must stay put: moving the low edge
    // from -40 to -20 with the high edge at 60 gives width 80 and anchored x 20.
    Vector2 max = offsetMax();
    sizeDelta = {max.x - value.x, max.y - value.y};
    anchoredPosition = {value.x + sizeDelta.x * pivot.x, value.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    Vector2 min = offsetMin();
    sizeDelta = {value.x - min.x, value.y - min.y};
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

// The anchors take a share of the parent's size and `sizeDelta` is added: anchors 0 to 1 in an 800
// wide parent with -20 give 780. A parent that is no `RectTransform` counts as size zero.
Vector2 RectTransform::rectSize() const {
    Vector2 parentSize{0, 0};
    if (auto* parentRect = dynamic_cast<const RectTransform*>(parent_))
        parentSize = parentRect->rectSize();
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * parentSize.x,
            sizeDelta.y + (anchorMax.y - anchorMin.y) * parentSize.y};
}

}  // namespace Engine
