#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace Engine {

class World;

// Base of everything the world owns (objects and their components): a name, an identity and a
// lifetime that weak handles observe.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects come from the engine's block pools by size (see BlockPool), so that objects of one type
    // lie side by side in the order they were made and a frame walks them as it would an array.
    // Components have an arena of their own (see Component).
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    uint64_t GetInstanceID() const { return id_; }
    World& GetWorld() const { return *world_; }

    // The shared flag weak handles watch; it reads false once the object is gone.
    std::shared_ptr<const bool> LifeToken() const { return life_; }
    // Destroy has been requested; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }

protected:
    Object();

private:
    friend class World;
    World* world_;
    uint64_t id_;
    std::shared_ptr<bool> life_;
    bool destroying_ = false;
};

// A weak handle: reads as null once the object it names has been destroyed. The way to hold an
// object across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object) {
            std::shared_ptr<const bool> life = object->LifeToken();
            alive_ = life.get();
            life_ = life;
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Objects live and die on their world's thread, where their handles are read: while the token
    // has an owner (the object), the flag it points to is there to read, with no count to take.
    T* Get() const { return alive_ && !life_.expired() && *alive_ ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* object_ = nullptr;
    const bool* alive_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace Engine
