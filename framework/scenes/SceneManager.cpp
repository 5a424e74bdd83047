/*
 * Opens, stacks and closes the game's screens, which live in scenes loaded on demand. An opening
 * stores a command under the screen's key and then either applies it to a registered controller or
 * loads the scene, whose controller registers through OnLoaded and has the command applied there.
 * ExcuteCommand pushes the screen on the stack, ExcuteController sets it up, and HandleType
 * settles event systems and the current screen. Controllers report back through OnShown and
 * OnHidden. References may go dead while a coroutine waits, so each of them checks the manager
 * again after resuming from a load or unload.
 */
#include "framework/scenes/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/scenes/Controller.h"
#include "framework/scenes/SceneManagerSupporter.h"
#include "framework/scenes/SceneTransition.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brennic::Rpg::SceneManager {

namespace {
// Depths grow with the number of stacked screens: with three live screens on the stack a popup
// starts at 2003 and a view at 4. The overlay's fixed 50 lies between the two bases, so popups
// sort above it and views start below it while fewer than 49 screens are stacked.
constexpr int kPopupDepth = 2000;
constexpr int kViewDepth = 1;
constexpr int kOverlayDepth = 50;
// Has to equal the overlay's key in the shared constants and its controller's SceneName(), since
// the command is stored under this text and looked up by that name.
constexpr std::string_view kOverlayKey = "s_overlay_menu";

// The set-up used when no command exists. InStack is false here even for a screen that
// ExcuteCommand pushes itself; that push does not read the flag.
SceneData DefaultView() {
    return SceneData(SceneType::VIEW, Engine::Vector3(), nullptr, 0, false, true);
}
}  // namespace

// --- Lifecycle ------------------------------------------------------------------------------------

void SceneManager::Start() {
    // A duplicate manager that does not hold the instance stops here, so it creates no second
    // supporter or transition.
    if (!HoldsInstance())
        return;
    Engine::GameObject& supporterObject = GetWorld().CreateObject("SceneManagerSupporter");
    sceneSupporter_ = &supporterObject.AddComponent<SceneManagerSupporter>();
    if (transitionTemplate) {
        Engine::GameObject& transition = Engine::Instantiate(*transitionTemplate, &transform());
        sceneTransition_ = transition.GetComponentInChildren<SceneTransition>(true);
    }
    if (!sceneTransition_)
        Engine::Log::Warning("SceneManager: no transition object; screens open without a shield");
    if (!listMainTab.empty()) {
        // An index outside the list is pulled to its nearest end: with four tabs, 7 becomes 3 and
        // -1 becomes 0. The empty check comes first because the upper bound would otherwise be -1,
        // below the lower one, which std::clamp does not allow. This names the first tab without
        // loading it.
        defaultMainTabIndex = std::clamp(defaultMainTabIndex, 0, static_cast<int>(listMainTab.size()) - 1);
        lastActiveTab = listMainTab[static_cast<size_t>(defaultMainTabIndex)];
    }
}

// --- Opening ----------------------------------------------------------------------------------------

Engine::Task<void> SceneManager::Popup(std::string_view key, std::shared_ptr<Data> data) {
    // The depth is fixed at the call, before any loading, so screens stacked while this one loads
    // do not raise it.
    const int depth = static_cast<int>(Stack().size()) + kPopupDepth;
    return AddAsyncView(std::string(key), SceneType::POPUP, depth, std::move(data), true, false);
}

Engine::Task<void> SceneManager::PopupAndClose(std::string_view key, std::shared_ptr<Data> data) {
    const int depth = static_cast<int>(Stack().size()) + kPopupDepth;
    // The last argument makes the task run on until the popup starts to hide or is no longer
    // registered, instead of ending when it is ready.
    return AddAsyncView(std::string(key), SceneType::POPUP, depth, std::move(data), true, true);
}

Engine::Task<std::shared_ptr<ReturnedData>> SceneManager::PopupWithReturnedData(std::string_view key,
                                                                                std::shared_ptr<Data> data) {
    // The key is copied into a string because the coroutine outlives this call, and a view could
    // point at text that is gone by the time it resumes.
    return ReturnedDataOf(std::string(key), std::move(data));
}

Engine::Task<void> SceneManager::AsyncView(std::string_view key, bool fullScreen, std::shared_ptr<Data> data,
                                           bool isShowNow) {
    const int depth = static_cast<int>(Stack().size()) + kViewDepth;
    // Full screen or not, the depth is the same; the type matters later, when OnShown decides
    // whether to deactivate what lies below and AfterClose whether to bring it back.
    return AddAsyncView(std::string(key), fullScreen ? SceneType::VIEW_FULL_SCREEN : SceneType::VIEW, depth,
                        std::move(data), isShowNow, false);
}

Engine::Task<void> SceneManager::AsyncTabView(std::string_view key) {
    return TabView(std::string(key));
}

Engine::Task<std::shared_ptr<ReturnedData>> SceneManager::ReturnedDataOf(std::string key,
                                                                         std::shared_ptr<Data> data) {
    Engine::Ref<SceneManager> self(this);
    // The raw key is passed on because AddAsyncView adds the prefix itself; the lookup below has
    // to add it separately.
    Engine::Task<void> opening = Popup(key, std::move(data));
    co_await opening;
    if (!self)
        co_return nullptr;
    Controller* popup = RegisteredController(Prefixed(key));
    // The wait for readiness also ends when the screen disappears, so a popup closed and unloaded
    // meanwhile leads here rather than to a null call.
    if (!popup)
        throw std::runtime_error("SceneManager: \"" + key + "\" is not registered");
    Engine::Task<std::shared_ptr<ReturnedData>> decision = popup->OnDataReturned();
    co_return co_await decision;
}

Engine::Task<void> SceneManager::AddAsyncView(std::string key, SceneType type, int minDepth,
                                              std::shared_ptr<Data> data, bool isShowNow, bool waitForClose) {
    Engine::Ref<SceneManager> self(this);
    key = Prefixed(key);
    // Raised before the load so that touches are blocked while the screen is prepared; the end of
    // its show or hide lowers it again.
    ShieldOn();
    AddCommand(key, SceneData(type, Engine::Vector3(), std::move(data), minDepth, true, isShowNow));
    // A registered screen is reused and set up within this call. Otherwise the command waits in
    // dictCommand until the loaded controller calls OnLoaded, so it has to be stored before the
    // load starts.
    if (RegisteredController(key)) {
        ExcuteCommand(key);
    } else {
        const bool registered = co_await LoadAndRegister(key);
        if (!self)
            co_return;
        if (!registered) {
            // Nothing will ever show: keep the shield from blocking every touch for good.
            dictCommand.erase(key);
            ShieldOff();
            throw std::runtime_error("SceneManager: the scene \"" + key +
                                     "\" has no controller that registers under its key");
        }
    }
    // Awaiters are named locals: GCC 12 mishandles closures with owning captures as temporaries of
    // a co_await expression.
    auto ready = Engine::WaitUntil([self, key] {
        // A missing screen or manager ends the wait as well; otherwise a screen unloaded before it
        // became ready would leave the awaiter hanging.
        Controller* screen = self ? self->RegisteredController(key) : nullptr;
        return !screen || screen->IsAsyncComplete;
    });
    co_await ready;
    if (!waitForClose)
        co_return;
    // Show has already cleared IsClosePopup during set-up, so a reused popup is not taken as
    // closed because of its previous hide. An auto-destroyed popup is unregistered when hidden,
    // which satisfies the first half of the condition.
    auto closed = Engine::WaitUntil([self, key] {
        Controller* screen = self ? self->RegisteredController(key) : nullptr;
        return !screen || screen->IsClosePopup;
    });
    co_await closed;
}

Engine::Task<bool> SceneManager::LoadAndRegister(std::string key) {
    Engine::Ref<SceneManager> self(this);
    // An auto-destroyed screen closed this frame still has its scene until the unload is done;
    // loading it again waits for that, or the load would find the old scene and build nothing.
    if (auto pending = unloading_.find(key); pending != unloading_.end()) {
        // The operation is copied out before its entry is erased, because erasing invalidates the
        // iterator. The entry stays in the map after the unload is done, until the next load of
        // that key takes it here.
        Engine::AsyncOperation unload = pending->second;
        unloading_.erase(pending);
        co_await unload;
        if (!self)
            co_return false;
    }
    // The screen's controller registers while its scene is built, before the load reports done.
    Engine::AsyncOperation load = GetWorld().LoadSceneAsync(key, Engine::LoadSceneMode::Additive);
    co_await load;
    if (!self)
        co_return false;
    co_return RegisteredController(key) != nullptr;
}

Engine::Task<void> SceneManager::TabView(std::string key) {
    Engine::Ref<SceneManager> self(this);
    if (!lastActiveTab.empty()) {
        // The old tab is switched off before the new one is looked up. Choosing the tab that is
        // already active therefore runs it through a full cycle: it is deactivated here, then
        // found below and set up again.
        if (Controller* previous = RegisteredController(lastActiveTab)) {
            previous->OnTabViewActive(false);
            previous->gameObject().SetActive(false);
            previous->OnHidden();
        } else {
            Engine::Log::Error("SceneManager: the active tab \"" + lastActiveTab + "\" is not registered");
        }
    }
    if (Controller* tab = RegisteredController(key)) {
        tab->gameObject().SetActive(true);
        ExcuteController(*tab, DefaultView());
        // The tab gives up its own event system and takes the current screen's. This has to happen
        // before currentSceneController is overwritten, as that reference is the source of the
        // takeover.
        tab->DestroyEventSystem();
        tab->ReplaceEventSystem(currentSceneController.Get());
        tab->OnTabViewActive(true);
        currentSceneController = tab;
        CurrentSceneName = key;
        CurrentSceneView = key;
    } else {
        // A first load needs no set-up here: the controller registers during it, and
        // ExcuteCommand, finding no command, applies the default view and makes the tab current.
        const bool registered = co_await LoadAndRegister(key);
        if (!self)
            co_return;
        if (!registered)
            throw std::runtime_error("SceneManager: the tab scene \"" + key +
                                     "\" has no controller that registers under its key");
    }
    // Changed after the tab is known to be registered, so a failed load leaves the previous name
    // in place and ActiveCurrentTab can still bring that tab back.
    lastActiveTab = key;
    auto ready = Engine::WaitUntil([self, key] {
        Controller* tab = self ? self->RegisteredController(key) : nullptr;
        return !tab || tab->IsAsyncComplete;
    });
    co_await ready;
}

void SceneManager::InitOverlayMainMenu() {
    if (!tabController_) {
        const std::string key(kOverlayKey);
        AddCommand(key, SceneData(SceneType::TAB, Engine::Vector3(), nullptr, kOverlayDepth, false, true));
        (void)GetWorld().LoadSceneAsync(key, Engine::LoadSceneMode::Additive);
    }
    // The flag is kept apart from the object because the overlay may still be loading; HandleType
    // reads it when the overlay registers. An existing overlay is activated directly below.
    tabActive = true;
    if (Controller* overlay = tabController_.Get())
        overlay->gameObject().SetActive(true);
}

// --- Commands ---------------------------------------------------------------------------------------

void SceneManager::AddCommand(const std::string& key, const SceneData& command) {
    // emplace leaves an existing entry untouched, so of two openings of one key before the screen
    // registers, the first one's argument, type and depth apply.
    auto [it, added] = dictCommand.emplace(key, command);
    if (!added) {
        Engine::Log::Error("SceneManager: an opening of \"" + key +
                           "\" is already pending; the new command is refused and the first one stays");
    }
}

void SceneManager::OnLoaded(Controller& controller) {
    const std::string key = controller.SceneName();
    auto [it, added] = dictScenes.emplace(key, Engine::Ref<Controller>(&controller));
    if (!added) {
        // An entry can outlive its screen, for instance when the scene was unloaded from
        // elsewhere. A dead reference is replaced by the newcomer, while a live one keeps the key.
        if (it->second) {
            Engine::Log::Error("SceneManager: a second screen registers under \"" + key +
                               "\"; it is ignored");
            return;
        }
        it->second = Engine::Ref<Controller>(&controller);
    }
    // An engine with managed memory would release unreferenced assets here; this one frees objects
    // when they are destroyed.
    ExcuteCommand(key);
}

void SceneManager::ExcuteCommand(const std::string& key) {
    Controller* controller = RegisteredController(key);
    if (!controller)
        return;
    controller->gameObject().SetActive(true);
    auto pending = dictCommand.find(key);
    // A screen that registers without a command, such as a scene loaded directly or a tab on first
    // use, is shown as a plain view. Its stored type is VIEW, yet HandleType gets DEFAULT, so it
    // keeps its event system and becomes the current scene.
    if (pending == dictCommand.end()) {
        if (!IsMainTab(key))
            stack.emplace_back(controller);
        ExcuteController(*controller, DefaultView());
        HandleType(*controller, SceneType::DEFAULT);
        return;
    }
    // A copy, because the erase below destroys the stored command.
    const SceneData command = pending->second;
    // Taken off first: a screen whose set-up fails must not keep failing on a stale command.
    dictCommand.erase(pending);
    const bool pushed = command.InStack && !IsMainTab(key);
    // Pushed before the set-up: a show without a slide ends inside ExcuteController, and
    // DeactivePrevSceneOnShown then expects the new screen on top of the stack.
    if (pushed)
        stack.emplace_back(controller);
    // OnActive runs screen code and may throw, for example when DataAs gets an argument of the
    // wrong class. The screen is popped only if it is still on top, so one that OnActive opened
    // above it is not removed by mistake; the exception then goes on to the caller.
    try {
        ExcuteController(*controller, command);
    } catch (...) {
        // The screen will not show: it leaves the stack, and the shield must not block every
        // touch for good.
        if (pushed && !stack.empty() && stack.back() == controller)
            stack.pop_back();
        ShieldOff();
        throw;
    }
    HandleType(*controller, command.SceneType);
}

void SceneManager::ExcuteController(Controller& controller, const SceneData& sceneData) {
    // Stored first because Show can finish within this function, and OnShown then reads the type
    // from here. Sorting follows OnActive so that canvases the screen adds there get their depth
    // too, and showing or hiding comes last.
    controller.SceneData = sceneData;
    controller.transform().SetPosition(sceneData.Position);
    controller.OnActive(sceneData.Data);
    controller.ResortCanvasList(sceneData.MinDepth);
    controller.AssignCameraUi(cameraUi);
    if (sceneData.IsShowNow)
        controller.Show();
    else
        controller.Hide();
}

void SceneManager::HandleType(Controller& controller, SceneType type) {
    const std::string key = controller.SceneName();
    switch (type) {
        case SceneType::DEFAULT:
            if (SceneTransition* transition = sceneTransition_.Get())
                transition->FadeInScene();
            controller.ActiveEventSystem(true);
            currentSceneController = &controller;
            CurrentSceneName = key;
            break;
        case SceneType::SCENE:
            if (SceneTransition* transition = sceneTransition_.Get())
                transition->FadeInScene();
            controller.DestroyEventSystem();
            // Takes the event system from the outgoing scene, so it has to run before
            // currentSceneController changes. The clear-all case below enables the screen's own
            // instead, since the scenes before it are gone.
            controller.ReplaceEventSystem(currentSceneController.Get());
            currentSceneController = &controller;
            CurrentSceneName = key;
            break;
        case SceneType::SCENE_CLEAR_ALL:
            if (SceneTransition* transition = sceneTransition_.Get())
                transition->FadeInScene();
            currentSceneController = &controller;
            CurrentSceneName = key;
            controller.ActiveEventSystem(true);
            break;
        case SceneType::POPUP:
            controller.CreateShields();
            // Popups and views bring no input of their own: their event system is removed and the
            // current scene's one goes on serving them.
            controller.DestroyEventSystem();
            break;
        case SceneType::VIEW:
        case SceneType::VIEW_FULL_SCREEN:
            controller.DestroyEventSystem();
            break;
        case SceneType::LOADING:
            loadingController_ = &controller;
            // The flag may have been set before this screen existed, so it is applied on
            // registration. Marking the object persistent keeps it through the single-mode loads
            // of OnFadedOut; the overlay below is treated the same way.
            controller.gameObject().SetActive(loadingActive);
            controller.DestroyEventSystem();
            GetWorld().DontDestroyOnLoad(controller.gameObject());
            break;
        case SceneType::TAB:
            tabController_ = &controller;
            controller.gameObject().SetActive(tabActive);
            controller.DestroyEventSystem();
            GetWorld().DontDestroyOnLoad(controller.gameObject());
            break;
    }
    // The loading screen and the overlay lie over other screens and do not count as the current
    // view.
    if (type != SceneType::LOADING && type != SceneType::TAB)
        CurrentSceneView = key;
}

// --- Reports ----------------------------------------------------------------------------------------

void SceneManager::OnShown(Controller& controller) {
    const SceneType type = controller.SceneData.SceneType;
    if (type == SceneType::POPUP || type == SceneType::VIEW || type == SceneType::VIEW_FULL_SCREEN)
        ShieldOff();
    // Depends on the order of the enum: POPUP (3) to TAB (7) pass, while DEFAULT, SCENE and
    // SCENE_CLEAR_ALL get their OnShown from OnFadedIn when the transition ends. Reordering
    // SceneType would move hooks from one path to the other.
    if (type > SceneType::SCENE_CLEAR_ALL) {
        controller.OnShown();
        DeactivePrevSceneOnShown(controller);
    }
}

void SceneManager::DeactivePrevSceneOnShown(Controller& controller) {
    PruneStack();
    const size_t count = stack.size();
    const SceneType type = controller.SceneData.SceneType;
    // With one entry the shown screen lies directly over the main tab, which is not on the stack
    // and has to be found by name.
    if (count == 1 && (type == SceneType::VIEW_FULL_SCREEN || type == SceneType::SCENE)) {
        if (Controller* tab = LastActiveTab()) {
            tab->gameObject().SetActive(false);
            tab->OnHidden();
        }
    } else if (count >= 2 && type == SceneType::VIEW_FULL_SCREEN) {
        // The top is lifted off for a moment to reach the screen it covers. With A below a
        // full-screen B, A is deactivated but keeps its place in the stack, so AfterClose can
        // activate it again when B closes.
        Engine::Ref<Controller> top = stack.back();
        stack.pop_back();
        if (Controller* below = stack.back().Get()) {
            below->gameObject().SetActive(false);
            below->OnHidden();
        }
        stack.push_back(top);
    } else if (count >= 2 && type == SceneType::SCENE) {
        Engine::Ref<Controller> top = stack.back();
        stack.pop_back();
        while (!stack.empty()) {
            Engine::Ref<Controller> below = stack.back();
            stack.pop_back();
            if (below) {
                below->gameObject().SetActive(false);
                below->OnHidden();
            }
        }
        stack.push_back(top);
    }
}

void SceneManager::OnHidden(Controller& controller) {
    ShieldOff();
    // A kept screen stays registered, so its next opening reuses the object without a load.
    if (!controller.IsAutoDestroy) {
        controller.gameObject().SetActive(false);
        controller.OnHidden();
        return;
    }
    const std::string key = controller.SceneName();
    // Unregistered before the unload starts: waiting openers see the screen as gone at once, and a
    // new opening goes through LoadAndRegister, which waits for the unload recorded below.
    dictCommand.erase(key);
    dictScenes.erase(key);
    // insert_or_assign replaces the entry a finished earlier unload may have left, which a plain
    // insert would keep.
    if (GetWorld().GetSceneByName(key))
        unloading_.insert_or_assign(key, GetWorld().UnloadSceneAsync(key));
}

void SceneManager::OnFadedIn(std::string_view key) {
    // An empty key stands for the current scene, which HandleType named when the screen was set
    // up.
    Controller* controller = RegisteredController(key.empty() ? std::string_view(CurrentSceneName) : key);
    if (controller)
        controller->OnShown();
}

void SceneManager::OnFadedOut(std::string_view key, bool clearAll) {
    const std::string name(key);
    if (clearAll) {
        // Screens are hidden from the top down, and each is popped before its OnHidden runs, so
        // the hook sees a stack without it.
        while (!stack.empty()) {
            Engine::Ref<Controller> screen = stack.back();
            stack.pop_back();
            if (screen) {
                screen->gameObject().SetActive(false);
                screen->OnHidden();
            }
        }
        // The single-mode load removes the scenes behind these entries. The overlay and loading
        // screens persist, and the manager still reaches them through their own references.
        dictScenes.clear();
        Engine::Forget(EndSceneChange(name, GetWorld().LoadSceneAsync(name, Engine::LoadSceneMode::Single)));
        return;
    }
    if (RegisteredController(name))
        ExcuteCommand(name);
    else
        Engine::Forget(
            EndSceneChange(name, GetWorld().LoadSceneAsync(name, Engine::LoadSceneMode::Additive)));
}

Engine::Task<void> SceneManager::EndSceneChange(std::string key, Engine::AsyncOperation load) {
    Engine::Ref<SceneManager> self(this);
    // Judged in the frame loop, never inside the call that ended the fade-out.
    if (load.isDone())
        co_await Engine::NextFrame();
    else
        co_await load;
    // A registered controller means the scene arrived and its own set-up started the fade-in, so
    // nothing is left to do.
    if (!self || RegisteredController(key))
        co_return;
    // Nothing will fade in: keep the transition from blocking every touch and the back key for good.
    Engine::Log::Error("SceneManager: the scene \"" + key +
                       "\" has no controller that registers under its key; the scene change ends");
    // Reset only while it is still waiting for the scene; a transition in any other state is left
    // alone.
    if (SceneTransition* transition = sceneTransition_.Get();
        transition && transition->state == SceneTransition::State::SCENE_LOADING) {
        transition->state = SceneTransition::State::SHIELD_OFF;
        transition->SetActive(false);
    }
}

// --- Closing ------------------------------------------------------------------------------------------

void SceneManager::Close(std::string_view key) {
    // Removes dead references first, because the loop below dereferences the entries without
    // checking them.
    PruneStack();
    if (!stack.empty()) {
        // Remembered so that a key that is not found leaves the shield as it was: one raised
        // earlier by a running opening must not be lowered here. Without a transition it counts as
        // down.
        const bool shieldWasDown =
            !sceneTransition_ || sceneTransition_->state == SceneTransition::State::SHIELD_OFF;
        ShieldOn();
        Engine::Ref<Controller> closed;
        if (key.empty()) {
            closed = stack.back();
            stack.pop_back();
        } else {
            std::vector<Engine::Ref<Controller>> kept;
            // Lifts off the screens above the wanted one. Closing B in A, B, C, D collects D, C;
            // inserting them in reverse gives A, C, D. The key is compared with SceneName() as
            // given, without adding the prefix.
            while (!stack.empty() && stack.back()->SceneName() != key) {
                kept.push_back(stack.back());
                stack.pop_back();
            }
            if (stack.empty()) {
                // Not found: the stack is empty now and is rebuilt in its former order.
                stack.assign(kept.rbegin(), kept.rend());
                if (shieldWasDown)
                    ShieldOff();
                return;
            }
            closed = stack.back();
            stack.pop_back();
            // Read before Hide, which may finish within the call and start unloading the screen.
            const SceneType closedType = closed->SceneData.SceneType;
            closed->Hide();
            stack.insert(stack.end(), kept.rbegin(), kept.rend());
            AfterClose(closedType);
            return;
        }
        const SceneType closedType = closed->SceneData.SceneType;
        closed->Hide();
        AfterClose(closedType);
        return;
    }
    // With nothing stacked, closing brings the last main tab back to the front.
    ActiveCurrentTab();
}

void SceneManager::AfterClose(SceneType closedType) {
    // Hiding can destroy screens, so dead entries are dropped before the new top is used.
    PruneStack();
    // Only a full-screen view deactivated what it covered; under a closed popup or plain view the
    // next screen is still active.
    if (closedType == SceneType::VIEW_FULL_SCREEN && !stack.empty())
        stack.back()->gameObject().SetActive(true);
    if (!stack.empty()) {
        Controller& top = *stack.back();
        CurrentSceneView = top.SceneName();
        top.OnTopView();
    }
    if (stack.empty())
        ActiveCurrentTab();
}

void SceneManager::ActiveCurrentTab() {
    Controller* tab = LastActiveTab();
    // Before the first tab has registered there is nothing to bring forward, and the state stays
    // as it is.
    if (!tab)
        return;
    tab->gameObject().SetActive(true);
    tab->OnTopView();
    CurrentSceneView = lastActiveTab;
    currentSceneController = tab;
    ShieldOff();
}

Engine::Task<void> SceneManager::ResetAll() {
    Engine::Ref<SceneManager> self(this);
    // Dropped first, so that a screen registering during the unloads does not pick up an old
    // opening.
    dictCommand.clear();
    std::vector<std::string> keys;
    // The keys are copied because the coroutine waits between unloads, and screens may register or
    // leave dictScenes meanwhile, which would disturb a direct iteration.
    for (const auto& [key, controller] : dictScenes)
        keys.push_back(key);
    for (const std::string& key : keys) {
        if (!GetWorld().GetSceneByName(key))
            continue;
        Engine::AsyncOperation unload = GetWorld().UnloadSceneAsync(key);
        co_await unload;
        if (!self)
            co_return;
    }
    // Handled by reference because a clear-all scene change empties dictScenes while the overlay
    // lives on. If the loop above has already unloaded it, the reference or the scene lookup comes
    // up empty.
    if (Controller* overlay = tabController_.Get()) {
        const std::string key = overlay->SceneName();
        if (GetWorld().GetSceneByName(key)) {
            Engine::AsyncOperation unload = GetWorld().UnloadSceneAsync(key);
            co_await unload;
        }
        if (!self)
            co_return;
    }
    dictScenes.clear();
    stack.clear();
}

// --- Reading ------------------------------------------------------------------------------------------

Controller* SceneManager::Top() const {
    // Dead entries are skipped rather than removed, as this is a const reader; the result is null
    // when no live screen is left.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (Controller* controller = it->Get())
            return controller;
    }
    return nullptr;
}

std::vector<Controller*> SceneManager::Stack() const {
    // A snapshot from bottom to top. The pointers are plain, so they should not be kept across a
    // wait that may destroy a screen.
    std::vector<Controller*> out;
    for (const auto& entry : stack) {
        if (Controller* controller = entry.Get())
            out.push_back(controller);
    }
    return out;
}

Controller* SceneManager::CurrentSceneController() const {
    return currentSceneController.Get();
}

Controller* SceneManager::LastActiveTab() const {
    return RegisteredController(lastActiveTab);
}

Controller* SceneManager::RegisteredController(std::string_view key) const {
    auto it = dictScenes.find(key);
    // Null covers both an unknown key and an entry whose screen is destroyed, so callers need just
    // one check.
    return it == dictScenes.end() ? nullptr : it->second.Get();
}

bool SceneManager::ActiveShield() const {
    const SceneTransition* transition = sceneTransition_.Get();
    // The loading screen counts as a shield even when no transition object exists.
    return (transition && transition->Active()) || loadingActive;
}

void SceneManager::ClearAll() {
    // Discards pending openings alone; registered screens and the stack stay as they are.
    dictCommand.clear();
}

SceneTransition* SceneManager::sceneTransition() const {
    return sceneTransition_.Get();
}

SceneManagerSupporter* SceneManager::sceneSupporter() const {
    return sceneSupporter_.Get();
}

Controller* SceneManager::tabController() const {
    return tabController_.Get();
}

Controller* SceneManager::loadingController() const {
    return loadingController_.Get();
}

bool SceneManager::IsMainTab(std::string_view key) const {
    return std::find(listMainTab.begin(), listMainTab.end(), key) != listMainTab.end();
}

std::string SceneManager::Prefixed(std::string_view key) const {
    // Keys on the ignore list are used as they stand. The prefix is added without checking for an
    // existing one, so a key must pass through here once.
    if (std::find(ignorePrefixList.begin(), ignorePrefixList.end(), key) != ignorePrefixList.end())
        return std::string(key);
    return ScenePrefix + std::string(key);
}

void SceneManager::PruneStack() {
    // Keeps the order of the remaining screens, on which closing and covering depend.
    stack.erase(
        std::remove_if(stack.begin(), stack.end(), [](const Engine::Ref<Controller>& c) { return !c; }),
        stack.end());
}

void SceneManager::ShieldOn() {
    // Without a transition object this and ShieldOff do nothing, so callers need no check.
    if (SceneTransition* transition = sceneTransition_.Get())
        transition->ShieldOn();
}

void SceneManager::ShieldOff() {
    if (SceneTransition* transition = sceneTransition_.Get())
        transition->ShieldOff();
}

}  // namespace Brennic::Rpg::SceneManager
