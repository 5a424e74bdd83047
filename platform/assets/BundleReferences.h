#pragma once

// How the authored fields of a bundle's components name other things. Inside a bundle a field that
// holds an asset (a template, sprite, atlas, texture, clip, sound, material or animator controller) is
// written as the asset's name in that same bundle, and a field that holds an object or component of the tree
// being built (Ref<GameObject>, Ref<Transform>, Ref<SomeComponent>) as the object's path of names
// below the tree's root ("" for the root itself, "Panel/Title" further down). The converters below
// resolve those names while a bundle is read or built; anywhere else such a field fails to read.
//
// Include this header before reading a component type whose fields use these kinds.

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/json/Json.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"

namespace Engine::BundleReferences {

// The assets of the bundle being read, by name; each fails through `context` (with the key path)
// for a name the bundle lacks, and outside a bundle read.
TemplatePtr FindTemplate(std::string_view name, Json::Context& context);
SpritePtr FindSprite(std::string_view name, Json::Context& context);
SpriteAtlasPtr FindAtlas(std::string_view name, Json::Context& context);
TexturePtr FindTexture(std::string_view name, Json::Context& context);
AnimationClipPtr FindClip(std::string_view name, Json::Context& context);
AudioClipPtr FindAudioClip(std::string_view name, Json::Context& context);
MaterialPtr FindMaterial(std::string_view name, Json::Context& context);
std::shared_ptr<const RuntimeAnimatorController> FindController(std::string_view name,
                                                                Json::Context& context);

// The object at `path` below the root of the tree being built. While a bundle is only checked (no
// tree exists yet) it gives null without failing; while building, a path that names no object fails.
GameObject* FindObject(std::string_view path, Json::Context& context);

}  // namespace Engine::BundleReferences

namespace Engine::Json {

namespace detail {
inline std::string_view NameOf(const Value& v, Context& c) {
    if (!v.IsString())
        c.Fail("expected a name");
    return v.GetString();
}
}  // namespace detail

// `Name` reads an asset's name: `name()` on objects, `name` where it is a plain member.
#define ENGINE_BUNDLE_REFERENCE(Type, Find, Name)                  \
    template <>                                                    \
    struct Converter<Type> {                                       \
        static void Read(const Value& v, Type& out, Context& c) {  \
            out = BundleReferences::Find(detail::NameOf(v, c), c); \
        }                                                          \
        static void Write(const Type& v, Writer& w) {              \
            if (v)                                                 \
                w.String(v->Name);                                 \
            else                                                   \
                w.Null();                                          \
        }                                                          \
    };

ENGINE_BUNDLE_REFERENCE(TemplatePtr, FindTemplate, name())
ENGINE_BUNDLE_REFERENCE(SpritePtr, FindSprite, name())
ENGINE_BUNDLE_REFERENCE(SpriteAtlasPtr, FindAtlas, name())
ENGINE_BUNDLE_REFERENCE(std::shared_ptr<const RuntimeAnimatorController>, FindController, name())
ENGINE_BUNDLE_REFERENCE(TexturePtr, FindTexture, name)
ENGINE_BUNDLE_REFERENCE(AnimationClipPtr, FindClip, name)
ENGINE_BUNDLE_REFERENCE(AudioClipPtr, FindAudioClip, name)
ENGINE_BUNDLE_REFERENCE(MaterialPtr, FindMaterial, name)
#undef ENGINE_BUNDLE_REFERENCE

// An object of the tree by its path; for a component kind, that object's first component of it.
template <class T>
struct Converter<Ref<T>> {
    static void Read(const Value& v, Ref<T>& out, Context& c) {
        GameObject* object = BundleReferences::FindObject(detail::NameOf(v, c), c);
        if (!object)
            return;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<T>(object);
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = Ref<T>(&object->transform());
        } else {
            T* component = object->GetComponent<T>();
            if (!component)
                c.Fail("the object has no component of the field's kind");
            out = Ref<T>(component);
        }
    }
    static void Write(const Ref<T>&, Writer& w) { w.Null(); }
};

// Vectors as arrays of numbers: [x, y] and [x, y, z].
template <>
struct Converter<Vector2> {
    static void Read(const Value& v, Vector2& out, Context& c);
    static void Write(const Vector2& v, Writer& w);
};
template <>
struct Converter<Vector3> {
    static void Read(const Value& v, Vector3& out, Context& c);
    static void Write(const Vector3& v, Writer& w);
};
// Colours as [r, g, b] (opaque) or [r, g, b, a], each in [0, 1].
template <>
struct Converter<Color> {
    static void Read(const Value& v, Color& out, Context& c);
    static void Write(const Color& v, Writer& w);
};

}  // namespace Engine::Json
