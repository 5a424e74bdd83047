#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

// Position, rotation and scale of an object, local to its parent, and the parent-child links of the
// scene graph. Every object has exactly one, created with it.
class Transform : public Component {
public:
    // With the objects, not among the components a frame steps.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    using Component::operator new;
    using Component::operator delete;

    Transform* parent() const { return parent_; }
    // Re-parents this object (null: to the root of its scene). With `worldPositionStays` the world
    // position, rotation and scale are kept; otherwise the local values are. Refused, with a warning,
    // while this object's destroy or the new parent's is in progress (from their OnDisable or
    // OnDestroy): what is being destroyed neither loses nor gains members.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();

    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of names joined by "/" ("Panel/Button"), inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    Vector3 localPosition;
    Quaternion localRotation = Quaternion::identity;
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 lossyScale() const;
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { localRotation = Quaternion::Euler(euler); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    void Translate(const Vector3& delta) { localPosition = localPosition + delta; }
    void LookAt(const Vector3& target);

protected:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// The transform of a UI element: placed by anchors, pivot and offsets inside its parent rectangle.
// No layout runs; `sizeDelta` and `anchoredPosition` are the values screens set and tests read.
class RectTransform final : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    // The rectangle's size: sizeDelta plus the anchors' span of the parent's size.
    Vector2 rectSize() const;
};

// The first component of kind T on this object or on one of its ancestors, nearest first.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* node = &transform(); node; node = node->parent()) {
        if (T* found = node->gameObject().GetComponent<T>())
            return found;
    }
    return nullptr;
}

}  // namespace Engine
