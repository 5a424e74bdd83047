/*
 * Connects one screen to the SceneManager: it registers on waking, and reports back when it has
 * been shown or hidden, either at once or when its transition ends. The screen's canvases live in
 * one list, which is sorted, numbered, given a camera and fitted with click shields here. The
 * event system is held by reference and can be handed from one controller to another. Calls to the
 * manager are skipped when no instance exists.
 */
#include "framework/scenes/Controller.h"

#include <utility>

#include "framework/scenes/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace Brennic::Rpg::SceneManager {

Controller::Controller() {
    transitionAnim.animationDirection = AnimationDirection::FROM_RIGHT;
}

// The order matters: registration can open the screen straight away, so the transition and the
// screen's own OnAwake work have to be finished by then.
void Controller::Awake() {
    if (hasTransition)
        transitionAnim.Init();
    OnAwake();
    if (SceneManager* manager = SceneManager::Instance()) {
        // Registration applies the waiting opening, and with it the screen's OnActive; a failure
        // there (a wrong argument class) must not leave the frame loop.
        Engine::Guarded([this] { return "SceneManager: opening \"" + SceneName() + "\""; },
                        [&] { manager->OnLoaded(*this); });
    }
}

// Closes whatever the manager has on top, which need not be this controller.
void Controller::OnKeyBack() {
    if (SceneManager* manager = SceneManager::Instance())
        manager->Close();
}

Engine::Task<std::shared_ptr<ReturnedData>> Controller::OnDataReturned() {
    co_return nullptr;
}

void Controller::Show() {
    IsClosePopup = false;
    if (!hasTransition) {
        // Without a transition the manager is told inside this call, so its OnShown work is done
        // before Show returns.
        if (SceneManager* manager = SceneManager::Instance())
            manager->OnShown(*this);
        return;
    }
    Engine::Ref<Controller> self(this);
    // Set before the animation starts, so even one that ends immediately is reported. The
    // controller may be gone by the end, hence the test of `self` before it is used.
    transitionAnim.OnShowComplete = [self] {
        SceneManager* manager = SceneManager::Instance();
        if (self && manager)
            manager->OnShown(*self);
    };
    transitionAnim.Show();
}

void Controller::Hide() {
    // Set before either path reports back, so the manager's OnHidden already finds it true.
    IsClosePopup = true;
    if (!hasTransition) {
        if (SceneManager* manager = SceneManager::Instance())
            manager->OnHidden(*this);
        return;
    }
    Engine::Ref<Controller> self(this);
    transitionAnim.OnHiddenComplete = [self] {
        SceneManager* manager = SceneManager::Instance();
        if (self && manager)
            manager->OnHidden(*self);
    };
    transitionAnim.Hide();
}

// A bubble sort, lowest order first. Only a strictly smaller neighbour is swapped, so canvases
// with equal orders keep their relative places; an empty reference counts as order 0.
void Controller::Sort(std::vector<Engine::Ref<Engine::UI::Canvas>>& canvases) {
    auto order = [](const Engine::Ref<Engine::UI::Canvas>& canvas) {
        return canvas ? canvas->sortingOrder : 0;
    };
    // Written as pass + 1 < size because size - 1 would wrap round to a huge number for an empty
    // list.
    for (size_t pass = 0; pass + 1 < canvases.size(); ++pass) {
        for (size_t i = 0; i + 1 < canvases.size() - pass; ++i) {
            if (order(canvases[i + 1]) < order(canvases[i]))
                std::swap(canvases[i], canvases[i + 1]);
        }
    }
}

// Keeps the relative order but makes the numbers consecutive: orders 5, 0, 9 with min 10 become
// 11, 10, 12. An empty reference still uses up its number.
void Controller::ResortCanvasList(int min) {
    Sort(canvasArray);
    for (size_t i = 0; i < canvasArray.size(); ++i) {
        if (Engine::UI::Canvas* canvas = canvasArray[i].Get())
            canvas->sortingOrder = min + static_cast<int>(i);
    }
}

// Looks only at the last entry, so the answer is the highest just when the list is sorted, as
// ResortCanvasList leaves it. An empty list or an empty last reference gives 0.
int Controller::HighestSortingOrder() const {
    if (canvasArray.empty() || !canvasArray.back())
        return 0;
    return canvasArray.back()->sortingOrder;
}

void Controller::AssignCameraUi(const Engine::Ref<Engine::Camera>& camera) {
    if (!camera)
        return;
    for (auto& entry : canvasArray) {
        if (Engine::UI::Canvas* canvas = entry.Get()) {
            canvas->worldCamera = camera;
            canvas->planeDistance = 10;
        }
    }
}

void Controller::CreateShields() {
    // Makes repeated calls harmless, as a second pass would stack another shield on each canvas.
    // The flag is set only at the end, so a missing template leaves a later call free to try
    // again.
    if (createdShields)
        return;
    Engine::TemplatePtr shield = GetWorld().resources().LoadTemplate("Shield");
    if (!shield) {
        Engine::Log::Error("Controller \"" + SceneName() + "\": the built-in resource \"Shield\" is missing");
        return;
    }
    const SceneManager* manager = SceneManager::Instance();
    // Falls back to half-transparent black when there is no manager to give a colour.
    const Engine::Color color = manager ? manager->ShieldColor : Engine::Color(0, 0, 0, 0.5f);
    for (auto& entry : canvasArray) {
        Engine::UI::Canvas* canvas = entry.Get();
        if (!canvas)
            continue;
        Engine::GameObject& instance = Engine::Instantiate(*shield, &canvas->transform());
        instance.SetName("Shield");
        instance.SetLayer("UI");
        if (auto* image = instance.GetComponent<Engine::UI::Image>())
            image->color = color;
        if (auto* button = instance.GetComponent<Engine::UI::Button>()) {
            // Closes the top of the stack, as the back key does.
            button->onClick.AddListener([] {
                // The manager is looked up at the click rather than captured, since it may have
                // changed or gone since the shield was made.
                if (SceneManager* current = SceneManager::Instance())
                    current->Close();
            });
        }
        Engine::Transform& transform = instance.transform();
        // As the first child the shield lies behind the canvas's other content.
        transform.SetAsFirstSibling();
        transform.localScale = Engine::Vector3(1, 1, 1);
        transform.localPosition.z = 0;
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&transform)) {
            // Anchors at opposite corners stretch the shield with its parent, and the offsets push
            // it two units past each edge: a 1920 by 1080 canvas gets a shield of 1924 by 1084.
            rect->anchorMin = Engine::Vector2(0, 0);
            rect->anchorMax = Engine::Vector2(1, 1);
            rect->pivot = Engine::Vector2(0.5f, 0.5f);
            rect->SetOffsetMin(Engine::Vector2(-2, -2));
            rect->SetOffsetMax(Engine::Vector2(2, 2));
        }
    }
    createdShields = true;
}

void Controller::DestroyEventSystem() {
    // Removes the whole object that carries the event system, not just the component.
    if (Engine::UI::EventSystem* system = eventSystem.Get())
        GetWorld().Destroy(system->gameObject());
    eventSystem = nullptr;
}

void Controller::ActiveEventSystem(bool active) {
    Engine::UI::EventSystem* system = eventSystem.Get();
    if (!system)
        return;
    system->SetEnabled(active);
    // Moved to the top level when switched on, so it no longer depends on its former parent;
    // switching it off leaves the parent as it is.
    if (active)
        system->transform().SetParent(nullptr);
}

void Controller::ReplaceEventSystem(Controller* other) {
    if (!other)
        return;
    eventSystem = other->eventSystem;
    // Clearing the other side leaves a single holder, so a later DestroyEventSystem on `other`
    // cannot remove the system now held here.
    other->eventSystem = nullptr;
}

}  // namespace Brennic::Rpg::SceneManager
