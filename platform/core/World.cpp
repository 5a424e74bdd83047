/*
 * Runs an engine world: it steps time and hooks frame by frame, creates, wakes and destroys
 * objects, loads scenes and advances routines. RunFrame fixes the order of a frame, with destroys
 * and scene operations last, when no hook loop is walking its list. Requests made in between
 * (Destroy, LoadSceneAsync, a component's first Start) are queued, and the later step swaps its
 * queue out first, so that requests made while it works land in a fresh one. Hooks can change
 * nearly anything, so components are held by Ref, or by a list entry that is nulled, across calls.
 * The depth counters for builds, wakes and teardowns decide whether a wake or an immediate destroy
 * happens at once or waits.
 */
#include "platform/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "platform/core/BlockPool.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Engine {

namespace detail {
// Head of this thread's chain of worlds, linked through `previous_`: the constructor puts a world
// in front and the destructor takes it out, wherever in the chain it stands.
constinit thread_local World* gNewestWorld = nullptr;
// Set and restored by RunningScope, so it names the world of the innermost scope open on this
// thread.
constinit thread_local World* gRunningWorld = nullptr;
}  // namespace detail

namespace {
using detail::gNewestWorld;
using detail::gRunningWorld;

std::filesystem::path DataPathOr(const std::filesystem::path& path) {
    return path.empty() ? std::filesystem::path("emberlode-data") : path;
}

// A class's name without its namespaces ("Engine::UI::Button" reads "Button").
std::string TypeName(const std::type_info& type) {
    // The demangler allocates its result with malloc, so it is copied into `name` and then given
    // to std::free. On failure it is null, which std::free accepts, and the mangled name is used.
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // The search runs backwards from the first "<", so that scopes inside template arguments are
    // not taken for the class's own: "Engine::Pool<Game::Item>" gives "Pool<Game::Item>". Without
    // a "<" the whole name is searched.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// The names from the root down to the object, joined by "/".
std::string PathOf(const GameObject& object) {
    // Built from the leaf upwards, each parent put in front: "Button", then "Panel/Button", then
    // "Canvas/Panel/Button".
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The frame period of a target frame rate (0 for none), kept for the rate last asked on this thread
// rather than divided out every frame.
double FramePeriod(int targetFrameRate) {
    // Both start at zero, which already agrees: no target rate, no period. A negative rate also
    // gives 0; a rate of 50 gives 0.02.
    thread_local int lastRate = 0;
    thread_local double lastPeriod = 0.0;
    if (targetFrameRate != lastRate) {
        lastRate = targetFrameRate;
        lastPeriod = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
    }
    return lastPeriod;
}

// Makes `world` the one World::Current() names for as long as it lives.
class RunningScope {
public:
    // Keeps the outer world and puts it back at the end, so scopes nest: a world run from inside
    // another's hook hands control back correctly. A copy would restore twice, hence none is
    // allowed.
    explicit RunningScope(World* world) : outer_(gRunningWorld) { gRunningWorld = world; }
    ~RunningScope() { gRunningWorld = outer_; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    World* outer_;
};
}  // namespace

// Needs a live component: typeid reads its dynamic type and PathOf walks its parents.
std::string HookContext(const Component& component, std::string_view hook) {
    return std::string(hook) + " of " + TypeName(typeid(component)) + " on \"" +
           PathOf(component.gameObject()) + "\"";
}

// For use after a hook has run: the caller passes null if the component is gone, and the type it
// read beforehand, since a destroyed object can no longer be asked for its own.
std::string HookContext(const Component* alive, const std::type_info& type, std::string_view hook) {
    if (alive)
        return HookContext(*alive, hook);
    return std::string(hook) + " of " + TypeName(type) + " (destroyed meanwhile)";
}

// One started routine with its host. StartRoutine makes it, RunRoutines steps it once a frame, and
// it is freed when RunRoutines sweeps the stopped ones out.
struct World::RunningRoutine {
    // Routines start all the time (a ranged blow's flight, a skill's groups): their entries come
    // from the block pools with their frames.
    static void* operator new(std::size_t size) {
        return BlockPool::Allocate(size, BlockPool::Arena::Frames);
    }
    static void operator delete(void* block, std::size_t size) noexcept {
        // Gives the block back to the arena operator new took it from; the two must name the same
        // one.
        BlockPool::Release(block, size, BlockPool::Arena::Frames);
    }

    // The number a RoutineHandle carries. It is matched by value, so a handle to a routine that
    // has ended simply finds nothing.
    uint64_t id = 0;
    // Does not keep the component alive; it reads as null once the host is destroyed, which ends
    // the routine.
    Ref<Component> host;
    Routine routine;
    // A mark instead of an erase, because a routine may be stopped by code running inside the loop
    // over `routines_`.
    bool stopped = false;
};

// A load or unload waiting for the end of the frame. `state` is shared with the AsyncOperation
// handed to the caller, which is how the caller sees it become done. `mode` plays no part in an
// unload.
struct World::PendingSceneOp {
    std::string key;
    bool unload = false;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation::State> state;
};

namespace detail {
Scheduler& CurrentScheduler() {
    return World::Current().scheduler();
}
const Time& CurrentTime() {
    return World::Current().time();
}
// Marks the awaiter canceled before parking it, so that it finds the mark when the scheduler
// resumes it. As the function is noexcept, a failure to park is swallowed and ends in the log line
// below, like the case without a world.
void ResumeAbandoned(TaskAwaiterBase& awaiter) noexcept {
    awaiter.canceled = true;
    if (World* world = World::TryCurrent()) {
        try {
            world->scheduler().Park(awaiter);
            return;
        } catch (...) {
        }
    }
    Log::Error("a task was dropped while awaited with no world to resume its awaiter; it stays suspended");
}
}  // namespace detail

// `preferences_` is initialised from `files_`, so `files_` has to stay declared before it in the
// class: members are built in declaration order, not in the order written here.
World::World(WorldOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<RealClock>()),
      files_(DataPathOr(options.dataPath)),
      preferences_(files_.Resolve("preferences.txt")),
      resources_(*this) {
    // Number 3 is left without a name: LayerToName(3) is empty until DefineLayer names it.
    layers_ = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    persistent_ = std::make_unique<Scene>();
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->loaded_ = true;
    // A fixed negative handle, not drawn from the counter NewScene uses.
    persistent_->handle_ = -1;
    // There is an active scene from the start, so CreateObject has somewhere to put a root before
    // the first load.
    activeScene_ = &NewScene("");
    // The first frame's delta is measured from here.
    lastFrameStart_ = clock_->Now();
    previous_ = gNewestWorld;
    gNewestWorld = this;
}

World::~World() {
    // Hooks and destructors called from here on find this world through World::Current().
    RunningScope running(this);
    tearingDown_ = true;
    // Objects first (their OnDisable and OnDestroy may still use services), then every task still
    // waiting is cancelled so that coroutine frames unwind, then the services go, newest first.
    routines_.clear();
    for (auto& scene : scenes_)
        UnloadSceneNow(*scene);
    UnloadSceneNow(*persistent_);
    if (assets_)
        UnloadSceneNow(*assets_);
    // Takes what no scene root led to. The first entry is looked up again each time because
    // DestroyNow erases the object and its whole subtree from this map.
    while (!objects_.empty())
        DestroyNow(*objects_.begin()->second);
    scheduler_.Shutdown();
    while (!serviceOrder_.empty()) {
        WorldService* service = serviceOrder_.back();
        // Off the order list and the stepped list before its destructor runs, so that neither
        // still points at it.
        serviceOrder_.pop_back();
        std::erase(steppedServices_, service);
        for (auto& slot : services_) {
            if (slot.get() == service) {
                // Out of the table before it goes: its destructor may still look services up.
                std::unique_ptr<WorldService> owned = std::move(slot);
                owned.reset();
                break;
            }
        }
        // Repeated after each service, so that tasks its destruction left waiting are cancelled
        // while the older services still exist.
        scheduler_.Shutdown();
    }
    mainQueue_->Close();
    if (gNewestWorld == this) {
        gNewestWorld = previous_;
    } else {
        // Not the newest: find the world that links to this one and close the gap. With A, B and C
        // made in that order, destroying B makes C point to A.
        for (World* w = gNewestWorld; w; w = w->previous_) {
            if (w->previous_ == this) {
                w->previous_ = previous_;
                break;
            }
        }
    }
}

void World::NoCurrentWorld() {
    ENGINE_ASSERT(false, "no world is running");
}

// --- Frame loop ---------------------------------------------------------------------------------

void World::RunFrame() {
    RunningScope running(this);

    const double period = FramePeriod(time_.targetFrameRate);
    // Passes the previous start plus one period; without a target rate that is just the previous
    // start.
    const double start = clock_->BeginFrame(lastFrameStart_ + period);
    // Limits how much time one frame may pass on, but not below the clock's own step. With a
    // maximum of 0.1 and a step of 0, a stall of 2 seconds counts as 0.1; with a step of 0.5 a
    // frame may still count 0.5.
    const double bound = std::max(static_cast<double>(time_.maximumDeltaTime), clock_->Step());
    const double delta = std::min(start - lastFrameStart_, bound);
    // The measured start, not the limited one, so time cut off by the bound is dropped and not
    // made up in later frames.
    lastFrameStart_ = start;
    time_.unscaledDeltaTime = static_cast<float>(delta);
    // `timeScale` touches `deltaTime` and `time` alone. At 0, WaitForSeconds stands still while
    // WaitForSecondsRealtime, which reads `realtimeSinceStartup`, goes on.
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup = start;
    // Raised before any hook runs. A routine that yields in frame 7, even from an Update, is thus
    // held back by the routine step of frame 7 and resumes in frame 8.
    ++time_.frameCount;

    // Each step is skipped outright when it has nothing to run: most frames of a fight have no
    // services, hooks, destroys or scene loads.
    if (!steppedServices_.empty())
        ServicesStep(FrameStep::Input);
    // `toStart_` is asked too: a component with a Start but no Update is in no update list, yet
    // has to be started here.
    if (!toStart_.empty() || !hookLists_[kUpdateList].running.empty())
        RunUpdates(false);
    mainQueue_->Drain();
    if (!steppedServices_.empty())
        ServicesStep(FrameStep::Tasks);
    scheduler_.RunDue(time_);
    if (!routines_.empty())
        RunRoutines();
    if (!steppedServices_.empty()) {
        ServicesStep(FrameStep::Tweens);
        ServicesStep(FrameStep::Animation);
    }
    if (!hookLists_[kLateUpdateList].running.empty())
        RunUpdates(true);
    if (!steppedServices_.empty())
        ServicesStep(FrameStep::EndOfFrame);
    // Holes count as well, since DestroyImmediate frees objects without passing through
    // `pendingDestroy_`.
    if (!pendingDestroy_.empty() || hookListsHoled_)
        ProcessDestroys();
    if (!sceneOps_.empty())
        ProcessSceneOps();
}

// Asked before each frame, so an answer of false at the start runs none.
void World::Run(const std::function<bool()>& keepRunning) {
    while (keepRunning())
        RunFrame();
}

void World::RunUpdates(bool late) {
    // Components made during this step (by a Start or an Update) join from the next frame. A hook
    // may destroy its own component at once: its failure line then reads only what was taken before
    // the call (a destroyed component leaves its place in `items` empty until the destroy step).
    const HookList& hooks = hookLists_[late ? kLateUpdateList : kUpdateList];
    // Read once, so entries added by hooks are left for later. The loops index instead of
    // iterating because such an addition may reallocate the vectors.
    const size_t count = hooks.running.size();
    if (late) {
        for (size_t i = 0; i < count; ++i) {
            if (Component* c = hooks.running[i]) {
                const std::type_info& type = typeid(*c);
                Guarded([&] { return HookContext(hooks.items[i] == c ? c : nullptr, type, "LateUpdate"); },
                        [c] { c->LateUpdate(); });
            }
        }
        return;
    }
    // After the count and before the loop: a component listed earlier and started now gets its
    // first Update in this same frame, while one made by a Start lies beyond `count`.
    RunStarts();
    for (size_t i = 0; i < count; ++i) {
        // Looked up at the moment of the call, so a component that an earlier Update disabled or
        // destroyed is already null and is passed over in this pass.
        if (Component* c = hooks.running[i]) {
            const std::type_info& type = typeid(*c);
            Guarded([&] { return HookContext(hooks.items[i] == c ? c : nullptr, type, "Update"); },
                    [c] { c->Update(); });
        }
    }
}

void World::QueueStart(Component& c) {
    // Components with an Update or LateUpdate but no Start are queued too, because `started_` is
    // what lets SyncRunning put them into the running lists. The id is stored beside the Ref so
    // that sorting need not touch components that may be gone.
    if (!c.started_ && (c.hooks_ & (Component::kStart | Component::kUpdate | Component::kLateUpdate)))
        toStart_.emplace_back(c.GetInstanceID(), Ref<Component>(c));
}

void World::RunStarts() {
    if (toStart_.empty())
        return;
    // Components enabled by a Start go into the emptied `toStart_` and wait for the next frame,
    // instead of growing the vector walked here. Swapping also passes the two buffers' capacity
    // back and forth.
    starting_.swap(toStart_);
    // In creation order, whatever order they were enabled in.
    auto byCreation = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(starting_.begin(), starting_.end(), byCreation))
        std::stable_sort(starting_.begin(), starting_.end(), byCreation);
    for (auto& [id, ref] : starting_) {
        // Null when it was destroyed after being queued. One that was disabled and enabled again
        // in the meantime can be here twice; the second entry is skipped since it has started by
        // then.
        Component* c = ref.Get();
        // One disabled since is queued again when it is enabled again.
        if (!c || c->started_ || !c->enabledCalled_ || c->destroying_)
            continue;
        // Set before the hook, so a Start that switches its own component off and on again does
        // not queue it a second time.
        c->started_ = true;
        SyncRunning(*c);
        if (c->hooks_ & Component::kStart)
            CallHook(*c, &Component::Start, "Start");
    }
    starting_.clear();
}

// The update slot sits in the component itself; the other lists' slots sit in `extras_`, shifted
// down by one because list 0 is the update list. `hasExtra_` spares the map lookup for components
// without an entry.
uint32_t World::SlotOf(const Component& c, size_t list) const {
    if (list == kUpdateList)
        return c.updateSlot_;
    if (!c.hasExtra_)
        return Component::kNoSlot;
    const auto it = extras_.find(&c);
    return it == extras_.end() ? Component::kNoSlot : it->second.slots[list - 1];
}

void World::SetSlot(Component& c, size_t list, uint32_t slot) {
    // Storing a slot of another list creates the component's entry in `extras_` if it has none.
    if (list == kUpdateList)
        c.updateSlot_ = slot;
    else
        ExtraOf(c).slots[list - 1] = slot;
}

World::ComponentExtra& World::ExtraOf(Component& c) {
    // The map is keyed by address. An entry found while `hasExtra_` is false was left by an
    // earlier component at the same address, so its token source and slots are reset before use.
    auto [it, made] = extras_.try_emplace(&c);
    if (made || !c.hasExtra_) {
        it->second.destroyed.reset();
        for (uint32_t& slot : it->second.slots)
            slot = Component::kNoSlot;
        c.hasExtra_ = true;
    }
    return it->second;
}

CancellationToken World::DestroyToken(Component& c) {
    ComponentExtra& extra = ExtraOf(c);
    // The source is made when the token is first asked for; later calls hand out tokens of the
    // same one.
    if (!extra.destroyed)
        extra.destroyed = std::make_unique<CancellationTokenSource>();
    return extra.destroyed->Token();
}

void World::CancelDestroyToken(Component& c) {
    if (!c.hasExtra_)
        return;
    // Looks up without creating: a component whose token was never asked for has nothing to
    // cancel.
    const auto it = extras_.find(&c);
    if (it != extras_.end() && it->second.destroyed)
        it->second.destroyed->Cancel();
}

void World::SyncRunning(Component& c) {
    // Keeps the rule the frame loops rely on: a `running` entry is non-null exactly while its
    // component is started, enabled and not being destroyed. Call this after changing any of those
    // three flags, or the hooks go on or stay silent wrongly.
    Component* const running = c.started_ && c.enabledCalled_ && !c.destroying_ ? &c : nullptr;
    for (size_t list = 0; list < kHookLists; ++list) {
        const uint32_t slot = SlotOf(c, list);
        if (slot != Component::kNoSlot)
            hookLists_[list].running[slot] = running;
    }
}

void World::Unlist(Component& c) {
    for (size_t list = 0; list < kHookLists; ++list) {
        const uint32_t slot = SlotOf(c, list);
        if (slot == Component::kNoSlot)
            continue;
        // The entry is emptied in place, not erased, because a loop may be indexing the list right
        // now and the slots of the components behind it must stay true. Clearing the slot
        // afterwards makes a second call do nothing.
        hookLists_[list].items[slot] = nullptr;
        hookLists_[list].running[slot] = nullptr;
        ++hookLists_[list].holes;
        hookListsHoled_ = true;
        SetSlot(c, list, Component::kNoSlot);
    }
}

void World::CompactHookLists() {
    // Only more holes make a list worth compacting (a list grows only at its end): the check waits
    // for the next hole.
    hookListsHoled_ = false;
    for (size_t list = 0; list < kHookLists; ++list) {
        HookList& hooks = hookLists_[list];
        // Compacts only with more than 64 holes that also make up more than half of the list. 100
        // holes in 150 entries are compacted down to 50; 100 holes in 250 are left.
        if (hooks.holes <= 64 || hooks.holes * 2 <= hooks.items.size())
            continue;
        // `kept` never passes `i`, so entries can be moved down within the same vectors, in order,
        // without overwriting one not yet read.
        size_t kept = 0;
        for (size_t i = 0; i < hooks.items.size(); ++i) {
            Component* c = hooks.items[i];
            if (!c)
                continue;
            // The slot has to move with its entry: SyncRunning and Unlist index by it and would
            // otherwise change another component's place.
            SetSlot(*c, list, static_cast<uint32_t>(kept));
            hooks.items[kept] = c;
            hooks.running[kept++] = hooks.running[i];
        }
        hooks.items.resize(kept);
        hooks.running.resize(kept);
        hooks.holes = 0;
    }
}

void World::CallHook(Component& c, void (Component::*hook)(), const char* name) {
    // Handle and type are taken before the call, because the hook may destroy `c`; the failure
    // line is then built without touching it.
    Ref<Component> ref(c);
    const std::type_info& type = typeid(c);
    Guarded([&] { return HookContext(ref.Get(), type, name); }, [&] { (c.*hook)(); });
}

void World::ServicesStep(FrameStep step) {
    // Services made during a step join from the next one.
    const size_t count = steppedServices_.size();
    // Goes by index because a service may add another and make the vector reallocate.
    for (size_t i = 0; i < count; ++i) {
        WorldService* service = steppedServices_[i];
        Guarded([service] { return "service " + TypeName(typeid(*service)) + " at its frame step"; },
                [service, step] { service->OnFrameStep(step); });
    }
}

size_t World::NextServiceSlot() {
    // One counter for the whole process, so no two calls get the same slot, whatever their world
    // or thread. Relaxed order is enough, as nothing but the number itself is shared.
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void World::AddService(size_t slot, std::unique_ptr<WorldService> service, bool stepsFrames) {
    // Raw pointers in order of creation, which the destructor walks backwards. They are taken
    // before ownership moves into the table on the last line.
    serviceOrder_.push_back(service.get());
    if (stepsFrames)
        steppedServices_.push_back(service.get());
    // Slots in between stay null: storing slot 5 in a table of 2 grows it to 6 and leaves 2 to 4
    // empty.
    if (services_.size() <= slot)
        services_.resize(slot + 1);
    services_[slot] = std::move(service);
}

// --- Objects --------------------------------------------------------------------------------------

void World::Adopt(Object& object) {
    object.world_ = this;
    // Ids rise in order of creation, which is what RunStarts sorts by.
    object.id_ = nextId_++;
}

GameObject& World::CreateObject(std::string name, Transform* parent, bool ui) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject& object = *owned;
    Adopt(object);
    object.name_ = std::move(name);
    // Only the pointer moves into the map, so `object` stays valid.
    objects_.emplace(&object, std::move(owned));
    std::unique_ptr<Transform> transform =
        ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    // A plain pointer for quick access; Attach below gives ownership to the object's component
    // list.
    object.transform_ = transform.get();
    if (parent) {
        // Linked directly, without SetParent: the new transform has no earlier parent to leave.
        // The links and flags must be in place before Attach, since waking reads them.
        object.transform_->parent_ = parent;
        parent->children_.push_back(object.transform_);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        // Made under an object whose destroy is in progress: it goes with it, unwoken.
        if (parent->gameObject().tearingDown_) {
            object.tearingDown_ = true;
            object.destroying_ = true;
        }
    } else {
        // While a scene is being built its roots go into it, even when another scene is the active
        // one, as in an additive load.
        Scene& scene = buildScene_ ? *buildScene_ : *activeScene_;
        object.scene_ = &scene;
        scene.AddRoot(object);
    }
    Attach(object, std::move(transform), 0);
    return object;
}

void World::Attach(GameObject& owner, std::unique_ptr<Component> component, uint8_t hooks) {
    Component& c = *component;
    Adopt(c);
    c.gameObject_ = &owner;
    c.hooks_ = hooks;
    owner.components_.push_back(std::move(component));
    // In the order of the list indexes: position 0 is the update list, then late update, then
    // pause. A hook kind added here needs its list at the same position.
    const uint8_t listed[kHookLists] = {Component::kUpdate, Component::kLateUpdate,
                                        Component::kApplicationPause};
    for (size_t list = 0; list < kHookLists; ++list) {
        if (hooks & listed[list]) {
            // The size before the push is the index the entry is about to get. `items` and
            // `running` grow together so that one slot serves both; `running` stays null until the
            // component has started.
            SetSlot(c, list, static_cast<uint32_t>(hookLists_[list].items.size()));
            hookLists_[list].items.push_back(&c);
            hookLists_[list].running.push_back(nullptr);
        }
    }
    // During a build nothing wakes yet, so an Awake finds the finished tree instead of a half-made
    // one.
    if (buildDepth_ > 0) {
        pendingWake_.emplace_back(&c);
    } else {
        Wake(c);
    }
}

void World::Wake(Component& c) {
    GameObject& owner = *c.gameObject_;
    // Nothing is lost by leaving here: an object that is merely inactive has its components woken
    // by ActivateTree later.
    if (c.IsDestroying() || owner.tearingDown_ || !owner.activeInHierarchy())
        return;
    // While this is above zero DestroyImmediate queues instead of freeing, so `c` and `owner`
    // outlive the hooks called below.
    ++wakeDepth_;
    if (!c.awoken_) {
        // Set first, so that an Awake which leads back here, by switching its object off and on,
        // is not called twice.
        c.awoken_ = true;
        CallHook(c, &Component::Awake, "Awake");
    }
    // Everything is asked again because Awake may have disabled or destroyed the component.
    // `enabledCalled_` remembers that OnEnable was called, so that exactly one OnDisable answers
    // it.
    if (c.enabled_ && !c.enabledCalled_ && !c.IsDestroying() && owner.activeInHierarchy()) {
        c.enabledCalled_ = true;
        // A component that started earlier resumes its updates at once; a new one stays out of the
        // running lists until RunStarts, which QueueStart arranges.
        SyncRunning(c);
        QueueStart(c);
        CallHook(c, &Component::OnEnable, "OnEnable");
    }
    --wakeDepth_;
}

void World::EndBuild() {
    // Builds nest: leaving an inner one takes the depth from 2 to 1 and wakes nothing, and the
    // outermost wakes what all of them made.
    if (--buildDepth_ == 0)
        FlushBuild();
}

void World::FlushBuild() {
    std::vector<Ref<Component>> batch;
    // Taken out before waking, so that a hook which starts a build of its own fills and flushes a
    // new list. The Refs cover components an earlier Awake destroys.
    batch.swap(pendingWake_);
    for (auto& ref : batch) {
        if (Component* c = ref.Get())
            Wake(*c);
    }
}

void World::CollectActive(GameObject& object, std::vector<GameObject*>& out) const {
    // An inactive object hides its whole subtree, whatever its children say of themselves. Parents
    // come before their children, which is also the order they wake in.
    if (!object.activeSelf_)
        return;
    out.push_back(&object);
    for (Transform* child : object.transform_->children_)
        CollectActive(child->gameObject(), out);
}

void World::ActivateTree(GameObject& object) {
    std::vector<GameObject*> now;
    // The object's own `activeSelf_` must be set already, or nothing is collected.
    CollectActive(object, now);
    // The whole tree is marked before any hook runs, so an Awake sees its relatives as active
    // already.
    for (GameObject* o : now)
        o->activeInHierarchy_ = true;
    // Gathered before waking, because hooks may add or remove components and objects in the lists
    // this loop walks.
    std::vector<Ref<Component>> refs;
    for (GameObject* o : now) {
        for (auto& c : o->components_)
            refs.emplace_back(c.get());
    }
    if (buildDepth_ > 0) {
        // The build wakes everything once it is complete, what it made active included.
        pendingWake_.insert(pendingWake_.end(), refs.begin(), refs.end());
        return;
    }
    for (auto& ref : refs) {
        if (Component* c = ref.Get())
            Wake(*c);
    }
}

void World::DeactivateTree(GameObject& object) {
    std::vector<GameObject*> was;
    // Before `activeSelf_` is cleared: afterwards the walk would stop at the object itself and
    // find nothing.
    CollectActive(object, was);
    object.activeSelf_ = false;
    for (GameObject* o : was)
        o->activeInHierarchy_ = false;
    std::vector<Ref<Component>> refs;
    for (GameObject* o : was) {
        for (auto& c : o->components_)
            refs.emplace_back(c.get());
    }
    for (auto& ref : refs) {
        Component* c = ref.Get();
        if (!c)
            continue;
        // Done for components that are not enabled as well, since their routines depend on the
        // object being active.
        StopRoutines(*c);
        // An earlier OnDisable may have made it active again meanwhile.
        if (c->enabledCalled_ && !c->isActiveAndEnabled()) {
            // Cleared before the hook, so that code run by OnDisable cannot bring on a second
            // call.
            c->enabledCalled_ = false;
            SyncRunning(*c);
            CallHook(*c, &Component::OnDisable, "OnDisable");
        }
    }
}

// Only marks and queues; the hooks run and memory is freed at the destroy step of the frame. The
// mark makes repeated calls harmless.
void World::Destroy(GameObject& object) {
    if (object.IsDestroying())
        return;
    object.destroying_ = true;
    pendingDestroy_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.IsDestroying())
        return;
    // An object keeps a plain pointer to its transform for as long as it lives, so the transform
    // can only go with the object.
    if (dynamic_cast<Transform*>(&component)) {
        Log::Warning("Destroying the transform of \"" + component.name() + "\" is not allowed; ignored");
        return;
    }
    component.destroying_ = true;
    // Its updates end now, even for the rest of the pass under way, although it is freed later.
    SyncRunning(component);
    pendingDestroy_.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) {
    // Asks for a teardown under way, not for the destroy mark: an object already queued by Destroy
    // can still be destroyed at once.
    if (object.tearingDown_)
        return;
    // Another teardown holds plain pointers into the tree, so this one waits for EndTeardown.
    if (teardownDepth_ > 0) {
        object.destroying_ = true;
        deferredImmediate_.emplace_back(&object);
    } else if (wakeDepth_ > 0) {
        // Called from an Awake or OnEnable, whose component is still in use further up the stack;
        // it waits for the destroy step.
        object.destroying_ = true;
        pendingDestroy_.emplace_back(&object);
    } else {
        DestroyNow(object);
    }
}

void World::ProcessDestroys() {
    // Goes round again for destroys asked for by OnDisable and OnDestroy hooks, so these are done
    // in the same frame.
    while (!pendingDestroy_.empty()) {
        destroying_.swap(pendingDestroy_);
        for (auto& ref : destroying_) {
            // Null when it went already, for example with a parent earlier in the batch.
            Object* o = ref.Get();
            if (!o)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
        destroying_.clear();
    }
    CompactHookLists();
}

void World::EndTeardown() {
    if (--teardownDepth_ > 0)
        return;
    // Immediate destroys asked for meanwhile, and those they ask for in turn.
    while (!deferredImmediate_.empty()) {
        // Each DestroyNow here raises the depth from 0 to 1 and ends in this function again, so
        // the batch is taken out first and the inner call sees only newer requests.
        std::vector<Ref<GameObject>> batch;
        batch.swap(deferredImmediate_);
        for (auto& ref : batch) {
            if (GameObject* o = ref.Get())
                DestroyNow(*o);
        }
    }
}

void World::DestroyComponentNow(Component& c) {
    // From here to EndTeardown immediate destroys are put off, so `c` and its object stay valid
    // through both hooks.
    ++teardownDepth_;
    c.destroying_ = true;
    SyncRunning(c);
    StopRoutines(c);
    // OnDisable answers an earlier OnEnable and OnDestroy an earlier Awake; a component that never
    // woke gets neither. The flags are cleared first so that neither is called twice.
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        CallHook(c, &Component::OnDisable, "OnDisable");
    }
    if (c.awoken_) {
        c.awoken_ = false;
        CallHook(c, &Component::OnDestroy, "OnDestroy");
    }
    // After OnDestroy, so that hook still finds the token uncancelled, and before the component is
    // freed.
    CancelDestroyToken(c);
    Unlist(c);
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Moved out before the erase, so the object's list is whole again by the time the
        // destructor runs at the end of this block. The `life_` flag is cleared before that too.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        *owned->life_ = false;
    }
    EndTeardown();
}

void World::DestroyNow(GameObject& object) {
    if (object.tearingDown_)
        return;
    // Everything below goes too: mark it, let every component say goodbye, then free bottom-up.
    // While the hooks run, the tree can only grow (objects made under it go with it, unwoken); its
    // members cannot leave it, others cannot join it, and immediate destroys wait for the end.
    ++teardownDepth_;
    std::vector<GameObject*> localTree, localStack;
    std::vector<Component*> localComponents;
    // The outermost teardown reuses the member buffers and saves allocations. A nested one uses
    // its own, because the outer one is still walking those.
    const bool outermost = teardownDepth_ == 1;
    std::vector<GameObject*>& tree = outermost ? teardownTree_ : localTree;  // depth first, parents first
    std::vector<GameObject*>& stack = outermost ? teardownStack_ : localStack;
    std::vector<Component*>& components = outermost ? teardownComponents_ : localComponents;
    auto collect = [&] {
        tree.clear();
        stack.assign(1, &object);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            tree.push_back(o);
            o->destroying_ = true;
            o->tearingDown_ = true;
            const auto& children = o->transform_->children_;
            // Pushed in reverse so that they pop in order: a root with children A (which has A1)
            // and B gives root, A, A1, B.
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                stack.push_back(&(*child)->gameObject());
        }
    };
    collect();
    // Plain pointers suffice: while the depth is above zero, Destroy only queues and
    // DestroyImmediate defers, so none of these is freed during the hooks.
    components.clear();
    for (GameObject* o : tree) {
        for (auto& c : o->components_)
            components.push_back(c.get());
    }
    // All OnDisable calls come before the first OnDestroy, so an OnDestroy finds the whole tree
    // disabled but still in existence.
    for (Component* c : components) {
        c->destroying_ = true;
        SyncRunning(*c);
        StopRoutines(*c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            CallHook(*c, &Component::OnDisable, "OnDisable");
        }
    }
    for (Component* c : components) {
        if (c->awoken_) {
            c->awoken_ = false;
            CallHook(*c, &Component::OnDestroy, "OnDestroy");
        }
    }
    for (Component* c : components)
        CancelDestroyToken(*c);
    // Unlink the root of the destroyed tree from its parent or scene.
    if (Transform* parent = object.transform_->parent_) {
        auto& siblings = parent->children_;
        // From the back: children usually go in the reverse of the order they came in.
        auto it = std::find(siblings.rbegin(), siblings.rend(), object.transform_);
        // Turns the reverse iterator into a forward one to the same element: with A, B, C and B
        // found, `it.base()` points at C and `std::next(it).base()` at B.
        if (it != siblings.rend())
            siblings.erase(std::next(it).base());
    } else if (object.scene_) {
        object.scene_->RemoveRoot(object);
    }
    // Collected anew, because the hooks may have added objects. Those were never woken, so they
    // need freeing but no hooks.
    collect();
    // The tree lists parents first, so walking it backwards frees children before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) {
            Unlist(*c);
            *c->life_ = false;
        }
        *o->life_ = false;
        // After the loop above has unlisted all the object's components and cleared their `life_`
        // flags, so a destructor that looks at a sibling does so with every flag already down.
        o->components_.clear();
        objects_.erase(o);
    }
    // Must come before EndTeardown, which may start a new outermost teardown using these same
    // buffers.
    tree.clear();
    components.clear();
    EndTeardown();
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Acts on the root, since a scene holds roots only: the whole tree moves, even when called for
    // a child.
    GameObject* root = &object.transform().root().gameObject();
    if (root->scene_ == persistent_.get() || root->tearingDown_)
        return;
    if (root->scene_)
        root->scene_->RemoveRoot(*root);
    root->scene_ = persistent_.get();
    persistent_->AddRoot(*root);
}

void World::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    bool go = true;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Marked objects are left out with all that is below them, as they are about to go.
        if (!go || o.IsDestroying())
            return;
        // Skips the inactive object's subtree too.
        if (!includeInactive && !o.activeSelf_)
            return;
        if (!visit(o)) {
            go = false;
            return;
        }
        // Walks the live child list, so `visit` must not add, remove or reorder children here, nor
        // roots in the loops below.
        for (Transform* child : o.transform_->children_)
            walk(child->gameObject());
    };
    for (const auto& scene : scenes_) {
        for (GameObject* root : scene->roots_) {
            if (root)
                walk(*root);
        }
    }
    // Persistent objects come last. The scene that holds prototypes is not walked, so searches do
    // not find them.
    for (GameObject* root : persistent_->roots_) {
        if (root)
            walk(*root);
    }
}

GameObject* World::Find(std::string_view name, bool includeInactive) const {
    GameObject* found = nullptr;
    ForEachObject(includeInactive, [&](GameObject& o) {
        // The first match in walk order wins; returning false then ends the walk.
        if (o.name_ == name)
            found = &o;
        return found == nullptr;
    });
    return found;
}

bool World::SetActiveScene(Scene& scene) {
    for (const auto& loaded : scenes_) {
        // Only scenes in `scenes_` qualify, so the persistent scene is refused.
        if (loaded.get() == &scene && scene.isLoaded()) {
            activeScene_ = &scene;
            return true;
        }
    }
    return false;
}

int World::NameToLayer(std::string_view name) const {
    for (const auto& [layer, layerName] : layers_) {
        if (layerName == name)
            return layer;
    }
    return -1;
}

std::string World::LayerToName(int layer) const {
    auto it = layers_.find(layer);
    return it == layers_.end() ? std::string() : it->second;
}

void World::DefineLayer(int layer, std::string name) {
    layers_[layer] = std::move(name);
}

// --- Scenes ---------------------------------------------------------------------------------------

Scene& World::NewScene(std::string name) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = std::move(name);
    scene->handle_ = nextSceneHandle_++;
    scene->loaded_ = true;
    // Scenes are held by pointer, so the reference returned stays valid while the vector grows.
    scenes_.push_back(std::move(scene));
    return *scenes_.back();
}

void World::RegisterScene(std::string key, SceneBuilder builder) {
    // A second builder under the same key is refused by throwing; UnregisterScene has to free the
    // key first.
    if (sceneBuilders_.contains(key))
        throw std::logic_error("World::RegisterScene: the scene \"" + key + "\" is already registered");
    sceneBuilders_.emplace(std::move(key), std::move(builder));
}

void World::UnregisterScene(std::string_view key) {
    if (auto it = sceneBuilders_.find(key); it != sceneBuilders_.end())
        sceneBuilders_.erase(it);
}

bool World::HasScene(std::string_view key) const {
    return sceneBuilders_.find(key) != sceneBuilders_.end();
}

AsyncOperation World::LoadSceneAsync(std::string_view key, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Additive) {
        // Whether the scene will be there once the requests queued so far have taken effect.
        bool present = GetSceneByName(key) != nullptr;
        std::shared_ptr<AsyncOperation::State> bringing;  // the queued load that brings it
        // Replays the queue on top of what is loaded now. With "Town" loaded and its unload
        // queued, `present` ends up false and a new load is queued; with a load of "Town" queued,
        // the caller shares that operation; a queued single load of another scene would remove it
        // again.
        for (const auto& op : sceneOps_) {
            if (op->key == key) {
                present = !op->unload;
                bringing = op->unload ? nullptr : op->state;
            } else if (!op->unload && op->mode == LoadSceneMode::Single) {
                present = false;
                bringing = nullptr;
            }
        }
        if (bringing)
            return AsyncOperation(bringing);
        if (present) {
            // Nothing to do, so the caller gets an operation that is done already.
            auto done = std::make_shared<AsyncOperation::State>();
            done->scene = std::string(key);
            done->done = true;
            return AsyncOperation(done);
        }
    }
    // Only queued: the scene is built at the end of a frame. A single load always gets here, even
    // for a scene that is loaded, and so rebuilds it.
    auto op = std::make_unique<PendingSceneOp>();
    op->key = std::string(key);
    op->mode = mode;
    op->state = std::make_shared<AsyncOperation::State>();
    op->state->scene = op->key;
    AsyncOperation result(op->state);
    sceneOps_.push_back(std::move(op));
    return result;
}

AsyncOperation World::UnloadSceneAsync(std::string_view key) {
    auto state = std::make_shared<AsyncOperation::State>();
    state->scene = std::string(key);
    // A load still in the queue counts as well, so that a load and an unload requested in the same
    // frame are carried out in that order.
    bool pendingLoad = std::any_of(sceneOps_.begin(), sceneOps_.end(),
                                   [&](const auto& op) { return !op->unload && op->key == key; });
    if (!GetSceneByName(key) && !pendingLoad) {
        Log::Warning("UnloadSceneAsync: scene \"" + std::string(key) + "\" is not loaded");
        state->done = true;
        return AsyncOperation(state);
    }
    auto op = std::make_unique<PendingSceneOp>();
    op->key = std::string(key);
    op->unload = true;
    op->state = state;
    sceneOps_.push_back(std::move(op));
    return AsyncOperation(state);
}

Scene* World::GetSceneByName(std::string_view key) const {
    for (const auto& scene : scenes_) {
        if (scene->name_ == key)
            return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes_)
        out.push_back(scene.get());
    return out;
}

void World::UnloadSceneNow(Scene& scene) {
    // The last root is asked for again each time, because hooks may add roots while the scene
    // goes; the loop ends when none is left.
    while (GameObject* root = scene.LastRoot())
        DestroyNow(*root);
    scene.loaded_ = false;
}

void World::ProcessSceneOps() {
    if (sceneOps_.empty())
        return;
    std::vector<std::unique_ptr<PendingSceneOp>> batch;
    // Operations asked for by hooks or builders from here on wait for the next frame.
    batch.swap(sceneOps_);
    for (auto& op : batch) {
        if (op->unload) {
            if (Scene* scene = GetSceneByName(op->key)) {
                // Objects created while it goes land in the scene that stays active.
                if (activeScene_ == scene) {
                    // Picks the first other scene, or makes an empty one if this was the last:
                    // `activeScene_` must not be null or point to a scene about to be erased.
                    activeScene_ = nullptr;
                    for (auto& other : scenes_) {
                        if (other.get() != scene) {
                            activeScene_ = other.get();
                            break;
                        }
                    }
                    if (!activeScene_)
                        activeScene_ = &NewScene("");
                }
                UnloadSceneNow(*scene);
                // Searched for by address after the unloading, as its hooks ran in between.
                scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(),
                                           [&](const auto& s) { return s.get() == scene; }));
            }
            op->state->done = true;
            continue;
        }
        auto builder = sceneBuilders_.find(op->key);
        if (builder == sceneBuilders_.end()) {
            Log::Error("LoadSceneAsync: no scene is registered under \"" + op->key + "\"");
            // Set even on failure, so that whoever waits for the operation goes on. This check
            // comes before any unloading, so a single load of an unknown key leaves the current
            // scenes in place.
            op->state->done = true;
            continue;
        }
        if (op->mode == LoadSceneMode::Additive && GetSceneByName(op->key)) {
            op->state->done = true;
            continue;
        }
        Scene& scene = NewScene(op->key);
        if (op->mode == LoadSceneMode::Single) {
            // The new scene is active first, so that objects created while the others go land in it.
            activeScene_ = &scene;
            // Old scenes come from `scenes_`, which does not hold the persistent scene; that is
            // why its objects survive.
            std::vector<Scene*> going;
            for (auto& other : scenes_) {
                if (other.get() != &scene)
                    going.push_back(other.get());
            }
            for (Scene* old : going)
                UnloadSceneNow(*old);
            scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                         [&](const auto& s) { return s.get() != &scene; }),
                          scenes_.end());
        }
        Scene* outerBuild = buildScene_;
        buildScene_ = &scene;
        BeginBuild();
        ++loadCounts_.scenesBuilt;
        // Guarded, so that a failing builder still reaches the lines that restore `buildScene_`
        // and end the build.
        Guarded([&] { return "building scene \"" + op->key + "\""; }, [&] { builder->second(); });
        // Restored before EndBuild wakes the objects: roots that an Awake creates go to the active
        // scene, which in an additive load is not the new one.
        buildScene_ = outerBuild;
        EndBuild();
        op->state->done = true;
    }
}

// --- Templates as assets --------------------------------------------------------------------------

GameObject& World::Prototype(const TemplatePtr& source) {
    ENGINE_ASSERT(source != nullptr, "Prototype of no template");
    if (auto it = prototypes_.find(source.get()); it != prototypes_.end()) {
        // The cached root counts only while it is alive and not marked for destruction; otherwise
        // both maps drop it and a new one is made below.
        if (GameObject* root = it->second.root.Get(); root && !root->IsDestroying())
            return *root;
        if (auto root = prototypeRoots_.find(it->second.address);
            root != prototypeRoots_.end() && root->second == it->first)
            prototypeRoots_.erase(root);
        prototypes_.erase(it);
    }
    if (!assetHolder_) {
        if (!assets_) {
            assets_ = std::make_unique<Scene>();
            assets_->name_ = "Assets";
            assets_->handle_ = -2;
        }
        // Follows the steps of CreateObject by hand, because the holder has to be inactive before
        // Attach, which would otherwise wake its transform.
        auto owned = std::unique_ptr<GameObject>(new GameObject());
        GameObject& holder = *owned;
        Adopt(holder);
        holder.name_ = "[Assets]";
        holder.activeSelf_ = false;  // nothing below it ever becomes active
        holder.activeInHierarchy_ = false;
        objects_.emplace(&holder, std::move(owned));
        auto transform = std::make_unique<Transform>();
        holder.transform_ = transform.get();
        Attach(holder, std::move(transform), 0);
        holder.scene_ = assets_.get();
        assets_->AddRoot(holder);
        assetHolder_ = Ref<GameObject>(holder);
    }
    // A prototype may be asked for outside a frame, and code run while instantiating needs a
    // current world.
    RunningScope running(this);
    // Made below the inactive holder, so Wake turns its components away and no Awake or OnEnable
    // runs.
    GameObject& root = Instantiate(*source, &assetHolder_->transform());
    // Holds a share of the template, which UnloadUnusedAssets counts on, and the root's address
    // besides the Ref, since the reverse map must still be cleaned by address once the root is
    // gone.
    prototypes_[source.get()] = PrototypeEntry{source, Ref<GameObject>(root), &root};
    prototypeRoots_[&root] = source.get();
    return root;
}

TemplatePtr World::TemplateOf(const GameObject& root) const {
    auto it = prototypeRoots_.find(&root);
    if (it == prototypeRoots_.end())
        return nullptr;
    // A destroyed prototype's address may be taken by a new object: only a live entry counts.
    auto entry = prototypes_.find(it->second);
    if (entry == prototypes_.end() || entry->second.root.Get() != &root)
        return nullptr;
    return entry->second.source;
}

void World::ReleasePrototype(const Template& source) {
    auto it = prototypes_.find(&source);
    if (it == prototypes_.end())
        return;
    if (auto root = prototypeRoots_.find(it->second.address);
        root != prototypeRoots_.end() && root->second == &source)
        prototypeRoots_.erase(root);
    // Queued, not immediate. The entry goes now, so the next Prototype call for this template
    // builds a new root.
    if (GameObject* root = it->second.root.Get())
        Destroy(*root);
    // Comes last: the entry may hold the final share of the template, and `source` would then die
    // with it.
    prototypes_.erase(it);
}

size_t World::UnloadUnusedAssets() {
    // Gathered first because ReleasePrototype erases from the map being walked.
    std::vector<const Template*> unused;
    for (const auto& [key, entry] : prototypes_) {
        // A count of 1 is the entry's own share: no one else holds the template any more.
        if (entry.source.use_count() == 1)
            unused.push_back(key);
    }
    for (const Template* key : unused)
        ReleasePrototype(*key);
    return unused.size();
}

// --- Application ----------------------------------------------------------------------------------

void World::AddStartupHook(std::function<void()> hook) {
    startupHooks_.push_back(std::move(hook));
}

void World::Boot(std::string_view firstScene) {
    RunningScope running(this);
    // Each hook is guarded by itself, so one that fails does not keep the others or the first
    // scene from going ahead. The load is only queued, and the scene is built at the end of the
    // first frame.
    for (auto& hook : startupHooks_)
        Guarded("start-up hook", hook);
    LoadSceneAsync(firstScene, LoadSceneMode::Single);
}

void World::SetApplicationPaused(bool paused) {
    paused_ = paused;
    std::vector<Ref<Component>> refs;
    // Walks `items`, not `running`, so a component that is awake but has not started is told as
    // well. Null entries are left by destroyed ones.
    for (Component* c : hookLists_[kPauseList].items) {
        if (c && c->awoken_ && c->isActiveAndEnabled())
            refs.emplace_back(c);
    }
    // Asked for again before each call, since an earlier handler may have destroyed it.
    for (auto& ref : refs) {
        if (Component* c = ref.Get()) {
            const std::type_info& type = typeid(*c);
            Guarded([&] { return HookContext(ref.Get(), type, "OnApplicationPause"); },
                    [c, paused] { c->OnApplicationPause(paused); });
        }
    }
}

// --- Frame routines -------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& host, Routine routine) {
    if (!routine.Valid())
        return {};
    if (!host.isActiveAndEnabled()) {
        Log::Warning("StartCoroutine on \"" + PathOf(host.gameObject()) +
                     "\": its object is inactive; not started");
        return {};
    }
    if (!host.awoken_) {
        Log::Warning("StartCoroutine on \"" + PathOf(host.gameObject()) + "\" before its Awake; not started");
        return {};
    }
    // Never cleared here; it lets StopRoutines return at once for the many components that never
    // hosted one.
    host.hostsRoutines_ = true;
    auto running = std::make_unique<RunningRoutine>();
    running->id = nextRoutineId_++;
    running->host = Ref<Component>(&host);
    running->routine = std::move(routine);
    RoutineHandle handle{running->id};
    // The first step runs inside this call. If the routine ends in it, nothing is listed and the
    // handle matches no entry.
    if (AdvanceRoutine(*running, true))
        return handle;  // ended within its first step
    routines_.push_back(std::move(running));
    return handle;
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_) {
        if (r->id == handle.id) {
            // Marks only: the entry is erased by RunRoutines, since this may be called from within
            // its loop. `stopRequested_` makes it sweep even if the mark falls on an entry it has
            // already passed.
            r->stopped = true;
            stopRequested_ = true;
        }
    }
}

void World::StopRoutines(const Component& host) {
    if (!host.hostsRoutines_)
        return;
    for (auto& r : routines_) {
        if (r->host.Get() == &host) {
            r->stopped = true;
            stopRequested_ = true;
        }
    }
}

size_t World::RunningRoutineCount() const {
    // Stopped routines may still be listed until the next sweep, so they are left out.
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped; }));
}

namespace {
// What a routine's failure line names: its host's object, read through the handle, since the step
// that failed may have destroyed it.
std::string RoutineContext(std::string_view what, const Ref<Component>& host) {
    if (const Component* alive = host.Get())
        return std::string(what) + " on \"" + PathOf(alive->gameObject()) + "\"";
    return std::string(what) + " on an object destroyed meanwhile";
}

// Resumes `routine` (or the routine it waits for) if its wait is over. Returns true when it ended
// (a failing wait condition ends it, logged). `fresh` resumes without checking the wait (the first
// step, or a parent whose child just ended). `ranCode` is set once game code has run (a wait
// condition or a resumed step), which may have changed any object.
bool StepRoutine(Routine& routine, const Time& time, bool fresh, const Ref<Component>& host, bool& ranCode) {
    auto& promise = routine.GetHandle().promise();
    // Goes round a second time only when a nested routine ends within its first step; otherwise
    // one call resumes this routine at most once.
    while (true) {
        if (!fresh) {
            bool failed = false;
            bool ready = std::visit(
                [&](auto& wait) -> bool {
                    using W = std::decay_t<decltype(wait)>;
                    if constexpr (std::is_same_v<W, WaitForNextFrame>) {
                        return time.frameCount > promise.yieldFrame;
                    } else if constexpr (std::is_same_v<W, WaitForSeconds>) {
                        return time.time >= promise.due;
                    } else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>) {
                        return time.realtimeSinceStartup >= promise.due;
                    } else if constexpr (std::is_same_v<W, WaitUntilTrue>) {
                        bool holds = false;
                        // Set before the call, because even a condition that fails may have
                        // changed objects.
                        ranCode = true;
                        failed =
                            !Guarded([&] { return RoutineContext("the wait condition of a routine", host); },
                                     [&] { holds = wait.predicate(); });
                        return holds;
                    } else {
                        // The child decides: only once it has ended is the wait over, and then the
                        // parent is resumed in this same step.
                        if (!StepRoutine(*promise.nested, time, false, host, ranCode))
                            return false;
                        promise.nested.reset();
                        return true;
                    }
                },
                promise.instruction);
            // The failure is logged already; reporting the routine as ended gets it removed
            // instead of failing again every frame.
            if (failed)
                return true;
            if (!ready)
                return false;
        }
        ranCode = true;
        routine.GetHandle().resume();
        if (routine.Done()) {
            if (promise.exception)
                LogFailure(RoutineContext("routine", host), promise.exception);
            return true;
        }
        // Noted after the step, so the next wait is measured from it. A wait of 0.5 begun at time
        // 2.0 is due at 2.5; with frames at 2.2, 2.4 and 2.6 it ends at 2.6, and a further wait
        // counts from there.
        promise.yieldFrame = time.frameCount;
        if (auto* wait = std::get_if<WaitForSeconds>(&promise.instruction)) {
            promise.due = time.time + wait->seconds;
        } else if (auto* real = std::get_if<WaitForSecondsRealtime>(&promise.instruction)) {
            promise.due = time.realtimeSinceStartup + real->seconds;
        } else if (std::holds_alternative<Routine::Nested>(promise.instruction)) {
            // The child's first step runs at once; when it ends at once the parent goes on.
            if (!promise.nested || !promise.nested->Valid() ||
                StepRoutine(*promise.nested, time, true, host, ranCode)) {
                // A missing child is treated like one that has ended. `fresh` then skips the wait
                // check, as the instruction still names the nested routine.
                promise.nested.reset();
                fresh = true;
                continue;
            }
        }
        return false;
    }
}

// Whether the object or one of its parents awaits destruction.
bool DestroyPending(const GameObject& object) {
    // Destroy marks just the one object it is given, so the parents have to be asked too.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().IsDestroying())
            return true;
    }
    return false;
}
}  // namespace

bool World::AdvanceRoutine(RunningRoutine& running, bool fresh) {
    // With the host gone the routine counts as ended, without being resumed.
    if (!running.host)
        return true;
    bool ranCode = false;
    return StepRoutine(running.routine, time_, fresh, running.host, ranCode);
}

void World::RunRoutines() {
    // Most routines share a host (the battle's routine host) and most steps only find their wait
    // still running: a host found able to run stays so until game code runs, so consecutive
    // routines of that host are not checked again meanwhile.
    const Component* ableHost = nullptr;
    bool stoppedAny = false;
    // Routines started by a step are appended beyond this count and wait for the next frame; they
    // had their first step in StartRoutine.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // Refers to the entry, not to its place in the vector, so it stays valid when an append
        // reallocates `routines_`.
        RunningRoutine& r = *routines_[i];
        if (r.stopped) {
            stoppedAny = true;
            continue;
        }
        Component* host = r.host.Get();
        if (!host || (host != ableHost && (host->IsDestroying() || DestroyPending(host->gameObject()) ||
                                           !host->gameObject().activeInHierarchy()))) {
            // The host's own enabled flag is not asked here: existence, no pending destroy and an
            // active object are what keep a routine going.
            r.stopped = stoppedAny = true;
            continue;
        }
        ableHost = host;
        bool ranCode = false;
        if (StepRoutine(r.routine, time_, false, r.host, ranCode))
            r.stopped = stoppedAny = true;
        // Game code may have destroyed or deactivated the host, so the next routine checks it
        // afresh.
        if (ranCode)
            ableHost = nullptr;
    }
    // Routines stopped by handle or with their host since the last step are found here too.
    if (stoppedAny || stopRequested_) {
        stopRequested_ = false;
        // The one place where listed routines are taken out between frames, after the loop, so no
        // frame is destroyed while it is being stepped.
        routines_.erase(
            std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->stopped; }),
            routines_.end());
    }
}

}  // namespace Engine
