#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace Engine {

class World;

namespace detail {
// Per thread: a thread that runs worlds of its own (a fight harness a thread) never sees another's.
// Declared here so that World::Current() inlines into the fight's timers, which read it every tick.
extern constinit thread_local World* gNewestWorld;  // the newest live world; each links to the next older one
extern constinit thread_local World* gRunningWorld;  // the world running a frame, booting or being torn down
}  // namespace detail

// The points of a frame at which world services run (see World::RunFrame for the whole order).
enum class FrameStep {
    Input,       // injected input is applied
    Tasks,       // before task continuations: completions from other threads are delivered
    Tweens,      // value tweens advance
    Animation,   // animators and clips advance, end-of-clip events fire
    EndOfFrame,  // after LateUpdate, before deferred destroys and scene loads
};

// A per-world subsystem (tweens, UI input, HTTP, ...). One instance per type and world, made on
// first use with World::Get<T>() from a `World&`; destroyed with the world, newest first.
class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void OnFrameStep(FrameStep /*step*/) {}
};

struct WorldOptions {
    std::unique_ptr<Clock> clock;    // default: the real clock
    std::filesystem::path dataPath;  // default: "./emberlode-data"
};

// The running engine: it owns every object, the frame loop, the clock, the scenes and the services.
// One world is current at a time on each thread: the one running a frame (or being torn down), else
// the newest alive on that thread, whatever order worlds are released in; game code reaches it
// through World::Current(). A world is made, run and released on one thread.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current() {
        World* current = TryCurrent();
        if (!current) [[unlikely]]
            NoCurrentWorld();
        return *current;
    }
    static World* TryCurrent() {
        return detail::gRunningWorld ? detail::gRunningWorld : detail::gNewestWorld;
    }

    // --- Frame loop ---------------------------------------------------------------------------
    // One frame, in this fixed order:
    //   1. time: the clock starts the frame; deltas and totals are updated (scaled = unscaled x timeScale).
    //      No frame counts more than Time::maximumDeltaTime of the time that passed since the last one
    //      (a manual clock's own step is never cut), so a long gap (ManualClock::Advance, a stall)
    //      moves realtimeSinceStartup by the whole gap but scaled and unscaled time by one bounded step
    //   2. input: services at FrameStep::Input (injected touches, back key)
    //   3. Start of components that have not started, then Update of every active component, in
    //      creation order
    //   4. tasks: work posted from other threads, services at FrameStep::Tasks, then every parked task
    //      that is due, in parking order (a task awaiting NextFrame() resumes here on the next frame).
    //      A completion made here resumes its awaiters within this step: a chain of completions
    //      settles in one frame (up to 64 links; the rest go on in the next frame's step). A
    //      completion made anywhere else in the frame resumes its awaiters in the next task step
    //   5. frame routines, in start order
    //   6. services at FrameStep::Tweens
    //   7. services at FrameStep::Animation
    //   8. LateUpdate of every active component
    //   9. services at FrameStep::EndOfFrame, deferred destroys, then scene loads and unloads that were
    //      requested before this step, in the order they were requested (a loaded scene's roots are
    //      built and woken here; its operation is done from here on)
    // Nothing thrown by game code crosses the loop: a failing hook, service step, posted work, builder,
    // wait condition or routine is logged (with the object's path where there is one) and the rest
    // of the frame runs.
    void RunFrame();
    // Runs frames until `keepRunning` returns false (checked before each frame).
    void Run(const std::function<bool()>& keepRunning);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Clock& clock() { return *clock_; }
    Scheduler& scheduler() { return scheduler_; }

    // Work for the main thread from any thread; it runs in the task step of the next frame.
    void Post(std::function<void()> work) { mainQueue_->Post(std::move(work)); }
    // The queue itself, for threads that may outlive the world (their posts are then dropped).
    std::shared_ptr<MainThreadQueue> mainThreadQueue() const { return mainQueue_; }

    // What the world has built and read so far, for the start-up figures: scenes built, asset
    // bundles opened and documents read (each counted where it is done).
    struct LoadCounts {
        int scenesBuilt = 0;
        int bundlesOpened = 0;
        int documentsRead = 0;
    };
    LoadCounts& loadCounts() { return loadCounts_; }

    Files& files() { return files_; }
    Preferences& preferences() { return preferences_; }
    Resources& resources() { return resources_; }

    // --- Services -------------------------------------------------------------------------------
    template <class T>
    T& Get() {
        const size_t slot = ServiceSlot<T>();
        if (slot < services_.size() && services_[slot])
            return *static_cast<T*>(services_[slot].get());
        auto service = std::make_unique<T>(*this);
        T& ref = *service;
        AddService(slot, std::move(service), StepsFrames<T>());
        return ref;
    }
    template <class T>
    T* TryGet() const {
        const size_t slot = ServiceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
    }

    // --- Objects ---------------------------------------------------------------------------------
    GameObject& CreateObject(std::string name, Transform* parent = nullptr, bool ui = false);
    // Destroys the object (with its children) or the component at the end of this frame. Destroying
    // twice is harmless. Until then a pending object stays as it is for its own components (their
    // Update and LateUpdate of this frame run, GetComponent answers, handles read it), but Find and
    // FindObjectOfType no longer see it or its children, and the routines hosted on it or its
    // children stop. A pending component stops at once: no Start, Update, LateUpdate or routine step
    // any more, and GetComponent no longer returns it. OnDisable and OnDestroy run in the destroy step.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys at once (scene unloads, teardown, tests). Called from the OnDisable or OnDestroy of a
    // destroy in progress, it takes effect as soon as that destroy is over; called from Awake or
    // OnEnable as an object wakes, at the end of the frame, as Destroy does (what AddComponent,
    // Instantiate or SetActive hands back stays valid until then). An object whose destroy is in
    // progress is left to it.
    void DestroyImmediate(GameObject& object);
    // Keeps a root object (with its children) across single scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // The first object of that name, searching every loaded scene depth first.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](GameObject& o) {
            if (!found)
                found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](GameObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    size_t ObjectCount() const { return objects_.size(); }

    // Layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", more by DefineLayer.
    int NameToLayer(std::string_view name) const;
    std::string LayerToName(int layer) const;
    void DefineLayer(int layer, std::string name);

    // --- Scenes ----------------------------------------------------------------------------------
    void RegisterScene(std::string key, SceneBuilder builder);  // refuses a registered key: logic_error
    // Forgets a scene key (a bundle that held the scene was unloaded); a load of it already requested
    // then finds no scene. Scenes of that key that are loaded stay loaded.
    void UnregisterScene(std::string_view key);
    bool HasScene(std::string_view key) const;
    // Loads on a later frame (step 9). Single unloads every loaded scene first, persistent objects
    // aside; objects created while they go (from an OnDestroy) land in the new scene. An additive load
    // of a scene that is loaded or loading, and that no request queued before it will remove, starts
    // nothing: it returns the operation of that scene (done when it is loaded), so a scene is never
    // loaded twice; otherwise it loads after the requests queued before it.
    AsyncOperation LoadSceneAsync(std::string_view key, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads on a later frame (step 9); done at once, with a warning, for a scene that is not loaded.
    // Objects created while it goes land in the scene that becomes the active one.
    AsyncOperation UnloadSceneAsync(std::string_view key);
    Scene* GetSceneByName(std::string_view key) const;
    std::vector<Scene*> loadedScenes() const;
    Scene& activeScene() const { return *activeScene_; }
    // Makes a loaded scene the one that objects made without a parent go into; false (and nothing
    // changes) for a scene that is not loaded.
    bool SetActiveScene(Scene& scene);
    Scene& persistentScene() const { return *persistent_; }

    // --- Templates as assets ---------------------------------------------------------------------
    // The prototype of `source`: one copy of its tree, built on first use into the world's asset store,
    // which no scene holds. It is never active: its components are made and their authored fields set,
    // but they never wake, update or turn up in searches. Game code reads a template's content through
    // it (the components a template carries) and never changes it; instances come from the template.
    // The prototype lives until ReleasePrototype, UnloadUnusedAssets or the end of the world, and is
    // destroyed at the end of the frame that releases it, so a pointer read this frame stays valid.
    GameObject& Prototype(const TemplatePtr& source);
    // The template whose prototype `root` is; null for any other object.
    TemplatePtr TemplateOf(const GameObject& root) const;
    void ReleasePrototype(const Template& source);
    // Releases every prototype whose template nothing but the asset store holds any more; returns
    // how many went.
    size_t UnloadUnusedAssets();

    // --- Application ----------------------------------------------------------------------------
    // Hooks that run before the first scene loads (they usually create persistent managers).
    void AddStartupHook(std::function<void()> hook);
    // Runs the start-up hooks, then loads `firstScene` (single).
    void Boot(std::string_view firstScene);
    // Pause and resume of the application: OnApplicationPause reaches every active component.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }

    // --- Frame routines (see Component::StartCoroutine) ------------------------------------------
    // Refused, with a warning, on a host that is inactive, disabled or not awake yet: no routine step
    // runs before its host's Awake (Awake itself may start one).
    RoutineHandle StartRoutine(Component& host, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& host);
    size_t RunningRoutineCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Object;
    friend class Transform;
    struct RunningRoutine;
    struct PendingSceneOp;

    // Current() without a world: an assertion failure where assertions are on.
    static void NoCurrentWorld();

    // Each service type has its own place in every world's table, handed out on the type's first use
    // (by any thread), so that finding a service is an index and not a search.
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    // Whether the service type has frame steps of its own: those without cost a frame nothing.
    template <class T>
    static constexpr bool StepsFrames() {
        if constexpr (requires { &T::OnFrameStep; })
            return !std::is_same_v<decltype(&T::OnFrameStep), void (WorldService::*)(FrameStep)>;
        else
            return true;
    }
    void AddService(size_t slot, std::unique_ptr<WorldService> service, bool stepsFrames);
    void ServicesStep(FrameStep step);
    void Adopt(Object& object);
    void Attach(GameObject& owner, std::unique_ptr<Component> component, uint8_t hooks);
    // It has just been enabled (OnEnable is about to run): it starts in the next Update step.
    void QueueStart(Component& component);
    void RunStarts();
    void Wake(Component& component);
    // Runs one of a component's hooks; what it throws is logged with the object's path.
    void CallHook(Component& component, void (Component::*hook)(), const char* name);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void CollectActive(GameObject& object, std::vector<GameObject*>& out) const;
    void FlushBuild();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void EndTeardown();
    void RunUpdates(bool late);
    void RunRoutines();
    bool AdvanceRoutine(RunningRoutine& running, bool fresh);
    void ProcessDestroys();
    void ProcessSceneOps();
    void UnloadSceneNow(Scene& scene);
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;
    Scene& NewScene(std::string name);
    friend GameObject& Instantiate(const Template&, Transform*);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    LoadCounts loadCounts_;
    std::unique_ptr<Clock> clock_;
    Time time_;
    double lastFrameStart_ = 0;
    Scheduler scheduler_;
    std::shared_ptr<MainThreadQueue> mainQueue_ = std::make_shared<MainThreadQueue>();
    Files files_;
    Preferences preferences_;
    Resources resources_;

    std::vector<std::unique_ptr<WorldService>> services_;  // by service slot
    std::vector<WorldService*> serviceOrder_;              // in creation order
    std::vector<WorldService*> steppedServices_;           // those with frame steps, in creation order

    uint64_t nextId_ = 1;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    // The components whose type overrides Update, LateUpdate or OnApplicationPause, in creation
    // order; a destroyed one leaves a hole until the destroy step compacts the list. `running` has
    // the same places and holds a component only while its hook is due each frame (started,
    // enabled and active, not being destroyed), so a frame reads nothing of the others.
    struct HookList {
        std::vector<Component*> items;
        std::vector<Component*> running;
        size_t holes = 0;
    };
    enum : size_t { kUpdateList, kLateUpdateList, kPauseList, kHookLists };
    HookList hookLists_[kHookLists];
    // A hook list has gained a hole since the last compaction check.
    bool hookListsHoled_ = false;
    // What the world keeps aside for a component (see Component): its places in the LateUpdate and
    // pause lists, and its destroy token once asked for. Dropped when the component is freed.
    struct ComponentExtra {
        uint32_t slots[kHookLists - 1];
        std::unique_ptr<CancellationTokenSource> destroyed;
    };
    std::unordered_map<const Component*, ComponentExtra> extras_;
    uint32_t SlotOf(const Component& component, size_t list) const;
    void SetSlot(Component& component, size_t list, uint32_t slot);
    ComponentExtra& ExtraOf(Component& component);
    CancellationToken DestroyToken(Component& component);
    void CancelDestroyToken(Component& component);
    // After any change of whether the component's per-frame hooks are due.
    void SyncRunning(Component& component);
    void Unlist(Component& component);
    void CompactHookLists();
    // Components enabled and not started yet (with their creation order), and the batch starting.
    std::vector<std::pair<uint64_t, Ref<Component>>> toStart_;
    std::vector<std::pair<uint64_t, Ref<Component>>> starting_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Object>> destroying_;  // the batch of the destroy step being processed
    // Scratch lists of the destroy in progress (destroys never nest: those asked for inside one wait).
    std::vector<GameObject*> teardownTree_;
    std::vector<GameObject*> teardownStack_;
    std::vector<Component*> teardownComponents_;
    int buildDepth_ = 0;
    std::vector<Ref<Component>> pendingWake_;
    int wakeDepth_ = 0;      // Awake or OnEnable of a waking component is running
    int teardownDepth_ = 0;  // OnDisable or OnDestroy of a destroy in progress is running
    std::vector<Ref<GameObject>> deferredImmediate_;  // run once the destroy in progress is over
    Scene* buildScene_ = nullptr;

    std::map<int, std::string> layers_;
    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, in load order
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::unique_ptr<PendingSceneOp>> sceneOps_;

    std::unique_ptr<Scene> assets_;  // the asset store: prototypes, under one inactive holder
    Ref<GameObject> assetHolder_;
    struct PrototypeEntry {
        TemplatePtr source;
        Ref<GameObject> root;
        const GameObject* address = nullptr;  // the root's key in prototypeRoots_, also once it is gone
    };
    std::unordered_map<const Template*, PrototypeEntry> prototypes_;
    std::unordered_map<const GameObject*, const Template*> prototypeRoots_;

    std::vector<std::function<void()>> startupHooks_;
    bool paused_ = false;

    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    uint64_t nextRoutineId_ = 1;
    bool stopRequested_ = false;  // a routine was stopped by handle or host since the last step

    World* previous_ = nullptr;  // the next older live world
    bool tearingDown_ = false;
};

// The component of kind T that the template's root carries (read from its prototype), or null.
template <class T>
T* TemplateComponent(const TemplatePtr& source) {
    return source ? World::Current().Prototype(source).GetComponent<T>() : nullptr;
}

// Builds an instance of the template whose prototype carries `prototype` (a component on a
// prototype's root, as a template's components are handed out) and returns the instance's component
// of the same kind; null when `prototype` is not on a prototype's root.
template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T& prototype, Transform* parent = nullptr) {
    TemplatePtr source = prototype.GetWorld().TemplateOf(prototype.gameObject());
    return source ? Instantiate(*source, parent).template GetComponent<T>() : nullptr;
}

}  // namespace Engine
