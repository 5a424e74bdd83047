#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Awaitables.h"

namespace Engine {

class GameObject;

// A loaded scene: a name and the root objects built into it.
class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    int handle() const { return handle_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class Transform;

    // Roots join at the end and leave in constant time; the list keeps their order.
    void AddRoot(GameObject& root);
    void RemoveRoot(GameObject& root);
    // The last root; null when there is none.
    GameObject* LastRoot();

    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;  // in order; null where a root left, until the list is compacted
    size_t holes_ = 0;
};

enum class LoadSceneMode { Single, Additive };

// Progress of a scene load or unload. It is done on a later frame than the request, once the
// scene's roots have been built and woken (or destroyed); awaiting it resumes in the task step after.
class AsyncOperation {
public:
    bool isDone() const { return state_->done; }
    float progress() const { return state_->done ? 1.0f : 0.0f; }
    const std::string& sceneName() const { return state_->scene; }

    struct State {
        std::string scene;
        bool done = false;
    };
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

    WaitUntilAwaiter operator co_await() const {
        WaitUntilAwaiter awaiter;
        awaiter.predicate = [state = state_] { return state->done; };
        return awaiter;
    }

private:
    std::shared_ptr<State> state_;
};

// Builds a scene's root objects; objects it creates without a parent become the scene's roots.
using SceneBuilder = std::function<void()>;

}  // namespace Engine
