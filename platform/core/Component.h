#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Cancellation.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;

// A behaviour attached to a game object. The world calls the hooks; an override never calls the
// base, since the world does its own bookkeeping around them.
//
// Order of the hooks: Awake once, when the object is first active in the hierarchy (after the whole
// template or scene that created it is built; never on an inactive object, so a component whose
// object stays inactive never wakes); OnEnable each time it becomes enabled and active; Start once,
// in the first Update step after it was enabled, before the Updates of that step; Update and
// LateUpdate every frame while enabled and active, in the order components were created; OnDisable
// when it stops being enabled or active (also before it is destroyed); OnDestroy once, when it is
// destroyed, if Awake ran. What a hook throws is logged with the object's path and the world goes
// on as if the hook had returned. An object created under one whose destroy is in progress (from
// its OnDisable or OnDestroy), and a component added to it then, never wake: they go with it.
class Component;
// The text a failure of `hook` names `component` by: "Update of Mover on "Root/Child"".
std::string HookContext(const Component& component, std::string_view hook);
// The same after a hook that may have destroyed its own component (and its object): `alive` is the
// component if it still lives, else null, and `type` its type, taken before the call; a component
// gone meanwhile reads "Update of Mover (destroyed meanwhile)".
std::string HookContext(const Component* alive, const std::type_info& type, std::string_view hook);

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Frame routines hosted by this component: the first step runs inside this call (refused before
    // the host's Awake). They stop with StopCoroutine, StopAllCoroutines, when the host is destroyed
    // (or its destroy is requested) or when its object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Cancelled when this component is destroyed: hand it to the tasks it starts so that they end
    // with their owner instead of touching it afterwards.
    CancellationToken destroyCancellationToken();

    // Components come from an arena apart from the objects that hold them, so that the components a
    // frame steps lie close together and not between game objects and transforms.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    using Object::operator new;
    using Object::operator delete;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class World;
    friend class GameObject;

    // The per-frame hooks a component type overrides: the world steps only those, so a component
    // without an Update costs nothing per frame.
    enum Hook : uint8_t { kStart = 1, kUpdate = 2, kLateUpdate = 4, kApplicationPause = 8 };
    template <class T>
    static constexpr uint8_t HooksOf();
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    // Laid out to fill the tail of Object: a component with a few members of its own fits one cache
    // line, so a hook list steps lines and not scattered halves. What few components need (their
    // places in the LateUpdate and pause lists, the destroy token) the world keeps aside.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool hostsRoutines_ = false;  // a routine was started on it
    bool hasExtra_ = false;       // the world keeps list places or a destroy token for it
    uint8_t hooks_ = 0;
    GameObject* gameObject_ = nullptr;
    uint32_t updateSlot_ = kNoSlot;  // its place in the world's Update list
};

// A hook counts as overridden unless naming it through T finds this class's own (an override that
// cannot be named from here, being private or protected in T, counts as overridden).
template <class T>
constexpr uint8_t Component::HooksOf() {
    uint8_t hooks = 0;
    if constexpr (requires { &T::Start; }) {
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>)
            hooks |= kStart;
    } else {
        hooks |= kStart;
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            hooks |= kUpdate;
    } else {
        hooks |= kUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            hooks |= kLateUpdate;
    } else {
        hooks |= kLateUpdate;
    }
    if constexpr (requires { &T::OnApplicationPause; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>)
            hooks |= kApplicationPause;
    } else {
        hooks |= kApplicationPause;
    }
    return hooks;
}

}  // namespace Engine
