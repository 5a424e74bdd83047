#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/math/SlotMap.h"

namespace Engine {
class World;
}

namespace Brennic::Game::View {
class Character3DModel;
}

namespace Brennic::Utils {

// The game's small loader of built-in resources and bundle templates, and the use counts of hero
// models and main-character parts.
//
// Built-in resources load once and stay (`Load`). Hero models ("PRB_" + hero id) and main-character
// parts are counted per id: every view that puts one up counts it with LoadFollower or
// LoadMainCharResource and gives it back with UnRefFollower or UnRefMainCharResource. When a load
// leaves more than 20 hero ids (or more than 7 part ids) in their table, every id of that table whose
// count is 0 or less is released: its model's effect and projectile pools are emptied, its template
// and bundle unloaded, the id forgotten, and the engine's unused assets swept. So templates no longer
// in use stay loaded until their table overflows. A load that fails (no model, or no bundle) counts
// nothing.
//
// All results are templates or the components they carry; callers make their own instances. The
// state belongs to the current world and survives restarts of the game inside it. Main thread only.
class InternalResourceManager {
public:
    InternalResourceManager() = delete;

    static constexpr size_t MaxFollowers = 20;
    static constexpr size_t MaxMainCharParts = 7;

    // The built-in resource at `path`: with T = Engine::Template the template, otherwise the component
    // of kind T its root carries. Loaded once and kept (a missing resource as none); later calls of
    // any kind are answered from that first load.
    template <class T>
    static auto Load(std::string_view path) {
        Engine::TemplatePtr source = LoadBuiltIn(path);
        if constexpr (std::is_same_v<T, Engine::Template>)
            return source;
        else
            return Engine::TemplateComponent<T>(source);
    }
    // ResourceManager::Instance()->LoadObject(resourceId); throws std::runtime_error without one.
    static Engine::TemplatePtr LoadAssetBundleResource(std::string_view resourceId);

    // Counts one more use of the hero and returns the hero-model component of its template. Throws
    // (counting nothing) when the hero's resource or bundle is missing; a template without the
    // component gives null, also counting nothing.
    static Game::View::Character3DModel* LoadFollower(std::string_view followerId);
    // The same with the template loaded on later frames.
    static Engine::Task<Game::View::Character3DModel*> LoadFollowerAsync(std::string followerId);
    // One use less; an empty id or one never loaded is ignored.
    static void UnRefFollower(std::string_view followerId);
    // The hero-model component of "PRB_base", loaded without counting and never released.
    static Game::View::Character3DModel* LoadMainCharacterBase();

    // Counts one more use of the part and returns its template (T = Engine::Template) or its
    // component of kind T (null when it has none; nothing is counted then). Throws as LoadFollower.
    template <class T>
    static auto LoadMainCharResource(std::string_view path) {
        const PartLoad load = CountAndLoadPart(path);
        if constexpr (std::is_same_v<T, Engine::Template>) {
            return load.source;
        } else {
            T* component = Engine::TemplateComponent<T>(load.source);
            if (!component && load.source)
                UncountPart(path, load.added);
            return component;
        }
    }
    static void UnRefMainCharResource(std::string_view path);

    // Sets every count of both tables to 0; the ids stay.
    static void ForceStop();
    static void ClearCachedUnusedFollower();
    static void ClearCachedUnusedMainCharPart();

    // The use counts, in table order.
    static const Engine::SlotMap<std::string, int>& FollowerUsing();
    static const Engine::SlotMap<std::string, int>& MainCharPartUsing();

private:
    struct PartLoad {
        Engine::TemplatePtr source;
        bool added = false;  // the load made the part's entry
    };
    static Engine::TemplatePtr LoadBuiltIn(std::string_view path);
    // Counts the use and loads the template; a load that fails or finds no template takes its count
    // back again.
    static PartLoad CountAndLoadPart(std::string_view path);
    static void UncountPart(std::string_view path, bool added);
};

}  // namespace Brennic::Utils
