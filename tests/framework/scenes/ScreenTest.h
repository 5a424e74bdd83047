#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/scenes/Controller.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SceneResources.h"
#include "framework/scenes/SceneTransition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/support/WorldTest.h"

namespace Screens::Testing {

using Brennic::Rpg::SceneManager::AnimationDirection;
using Brennic::Rpg::SceneManager::Controller;
using Brennic::Rpg::SceneManager::Data;
using Brennic::Rpg::SceneManager::ReturnedData;
using Brennic::Rpg::SceneManager::SceneTransition;
using Brennic::Rpg::SceneManager::SceneType;
using Manager = Brennic::Rpg::SceneManager::SceneManager;

// The hooks the screens received, in order, as "key:Hook".
struct Journal {
    std::vector<std::string> entries;

    void Add(const std::string& key, const std::string& hook) { entries.push_back(key + ":" + hook); }
    int Count(const std::string& key, const std::string& hook) const {
        int count = 0;
        for (const auto& entry : entries)
            count += entry == key + ":" + hook;
        return count;
    }
    void Clear() { entries.clear(); }
};

// A test screen that writes every hook the manager calls into the journal.
class ProbeScreen final : public Controller {
public:
    std::string key;
    std::shared_ptr<Journal> journal;
    // Sets IsAsyncComplete at the end of OnActive.
    bool readyOnActive = true;
    std::shared_ptr<Data> lastData;

    std::string SceneName() const override { return key; }
    void OnAwake() override { journal->Add(key, "OnAwake"); }
    void OnActive(std::shared_ptr<Data> data) override {
        journal->Add(key, "OnActive");
        lastData = std::move(data);
        if (readyOnActive)
            IsAsyncComplete = true;
    }
    void OnTopView() override { journal->Add(key, "OnTopView"); }
    void OnShown() override { journal->Add(key, "OnShown"); }
    void OnHidden() override { journal->Add(key, "OnHidden"); }
    void OnTabViewActive(bool isActive) override {
        journal->Add(key, isActive ? "OnTabViewActive(true)" : "OnTabViewActive(false)");
    }
    void OnKeyBack() override {
        journal->Add(key, "OnKeyBack");
        Controller::OnKeyBack();
    }
};

// How a test screen's scene is authored.
struct ScreenSetup {
    std::vector<int> canvasOrders = {0};
    bool hasTransition = false;
    AnimationDirection direction = AnimationDirection::FROM_RIGHT;
    bool autoDestroy = false;
    bool readyOnActive = true;
};

// A world with the screen stack's resources, an event system that outlives every screen, and the
// scene manager from its resource. Test screens are scenes named by their key: a root of that name
// with an own event system and canvases "Canvas0", "Canvas1", ...; the first holds "Panel" (the
// sliding panel) with a button "Button" that writes "Tap" into the journal.
class ScreenTest : public Engine::Testing::WorldTest {
protected:
    static constexpr const char* kIdle = "s_idle_menu";
    static constexpr const char* kBase = "s_base_menu";
    static constexpr const char* kMode = "s_mode_menu";

    ScreenTest() {
        Brennic::Rpg::SceneManager::RegisterSceneResources(world());
        Engine::GameObject& system = world().CreateObject("EventSystem");
        system.AddComponent<Engine::UI::EventSystem>();
        world().DontDestroyOnLoad(system);
    }

    // Makes the manager and runs its start (one frame).
    Manager& StartManager(float fadeTime = 0, float animationTime = 0.5f) {
        Engine::GameObject& object =
            Engine::Instantiate(world().resources().LoadTemplate("Setting/SceneManager"));
        Manager& made = *object.GetComponent<Manager>();
        made.SceneFadeTime = fadeTime;
        made.SceneAnimationTime = animationTime;
        RunFrames(1);
        return made;
    }

    // The usual start: the manager, then the idle tab shown as the HUD shows it when it wakes.
    Manager& StartWithIdleTab(float fadeTime = 0) {
        AddScreen(kIdle);
        Manager& made = StartManager(fadeTime);
        Run(made.AsyncView(kIdle, true));
        journal->Clear();
        return made;
    }

    // A probe screen under `key`; it stands in for the screen registered there, if any.
    void AddScreen(const std::string& key, ScreenSetup setup = {}) {
        std::shared_ptr<Journal> shared = journal;
        world().UnregisterScene(key);
        world().RegisterScene(key, [key, setup, shared] {
            Engine::GameObject& root = Engine::GameObject::CreateUI(key);
            Engine::GameObject& systemObject = Engine::GameObject::Create("EventSystem", &root.transform());
            auto& system = systemObject.AddComponent<Engine::UI::EventSystem>();
            std::vector<Engine::Ref<Engine::UI::Canvas>> canvases;
            Engine::RectTransform* panel = nullptr;
            for (size_t i = 0; i < setup.canvasOrders.size(); ++i) {
                Engine::GameObject& canvasObject =
                    Engine::GameObject::CreateUI("Canvas" + std::to_string(i), &root.transform());
                auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
                canvas.sortingOrder = setup.canvasOrders[i];
                canvases.emplace_back(&canvas);
                if (i == 0) {
                    Engine::GameObject& panelObject =
                        Engine::GameObject::CreateUI("Panel", &canvasObject.transform());
                    panelObject.AddComponent<Engine::UI::Image>();
                    panel = static_cast<Engine::RectTransform*>(&panelObject.transform());
                    Engine::GameObject& buttonObject =
                        Engine::GameObject::CreateUI("Button", &panelObject.transform());
                    buttonObject.AddComponent<Engine::UI::Image>();
                    buttonObject.AddComponent<Engine::UI::Button>().onClick.AddListener(
                        [key, shared] { shared->Add(key, "Tap"); });
                }
            }
            auto& screen = root.AddComponent<ProbeScreen>();
            screen.key = key;
            screen.journal = shared;
            screen.readyOnActive = setup.readyOnActive;
            screen.canvasArray = canvases;
            screen.eventSystem = &system;
            screen.hasTransition = setup.hasTransition;
            screen.IsAutoDestroy = setup.autoDestroy;
            screen.transitionAnim.animationDirection = setup.direction;
            screen.transitionAnim.movingPanel = panel;
            if (!canvases.empty())
                screen.transitionAnim.travelCanvas = canvases.front();
        });
    }

    Manager& manager() { return *Manager::Instance(); }
    ProbeScreen* Screen(const std::string& key) {
        return dynamic_cast<ProbeScreen*>(manager().RegisteredController(key));
    }
    std::vector<std::string> StackKeys() {
        std::vector<std::string> keys;
        for (Controller* screen : manager().Stack())
            keys.push_back(screen->SceneName());
        return keys;
    }
    Engine::GameObject* ButtonOf(const std::string& key) { return FindByPath(key + "/Canvas0/Panel/Button"); }
    SceneTransition& transition() { return *manager().sceneTransition(); }

    // Runs frames until the task completes (failing the test after `maxFrames`) and rethrows its error.
    template <class T>
    T Run(Engine::Task<T>&& task, int maxFrames = 120) {
        RunUntil([&] { return task.IsCompleted(); }, maxFrames, "the task");
        EXPECT_TRUE(task.IsCompleted());
        if constexpr (std::is_void_v<T>) {
            if (task.IsCompleted())
                task.Result();
        } else {
            return task.IsCompleted() ? task.Result() : T{};
        }
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

}  // namespace Screens::Testing
