#include "ui/menus/worldmap/WorldMapResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menus/worldmap/AreaPoint.h"
#include "ui/menus/worldmap/WorldMap3dScene.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;

// "s_popupAreaInfo": Canvas/Box with Title, Description and State.
void BuildAreaInfo() {
    GameObject& root = GameObject::CreateUI(std::string(Global::SceneName::PopupAreaInfo));
    auto& system =
        GameObject::Create("EventSystem", &root.transform()).AddComponent<Engine::UI::EventSystem>();
    auto& canvas = GameObject::CreateUI("Canvas", &root.transform()).AddComponent<Engine::UI::Canvas>();
    GameObject& box = GameObject::CreateUI("Box", &canvas.transform());
    auto text = [&](const char* name) -> Engine::UI::Text& {
        return GameObject::CreateUI(name, &box.transform()).AddComponent<Engine::UI::Text>();
    };
    Engine::UI::Text& title = text("Title");
    Engine::UI::Text& description = text("Description");
    Engine::UI::Text& state = text("State");
    auto& popup = root.AddComponent<PopupAreaInfo>();
    popup.canvasArray = {Engine::Ref<Engine::UI::Canvas>(&canvas)};
    popup.eventSystem = &system;
    popup.txtTitle = &title;
    popup.txtDescription = &description;
    popup.txtState = &state;
}

// The area marker: a button with Flag (an animated image) and Area (the number).
void BuildAreaPoint(GameObject& root) {
    root.AddComponent<Engine::UI::Image>().color = Engine::Color(1, 1, 1, 0);
    root.AddComponent<Engine::UI::Button>();
    GameObject& flag = GameObject::CreateUI("Flag", &root.transform());
    auto& image = flag.AddComponent<Engine::UI::Image>();
    auto& animator = flag.AddComponent<Engine::Animator>();
    auto& label = GameObject::CreateUI("Area", &root.transform()).AddComponent<Engine::UI::Text>();
    auto& point = root.AddComponent<AreaPoint>();
    point.sprtArea = &image;
    point.flagAnimator = &animator;
    point.txtArea = &label;
}

}  // namespace

void RegisterWorldMapScenes(Engine::World& world) {
    WorldMap3dScene::Register(world);
    world.RegisterScene(std::string(Global::SceneName::PopupAreaInfo), BuildAreaInfo);
    world.resources().AddTemplate("AreaPoint", Engine::MakeUITemplate("AreaPoint", BuildAreaPoint));
}

}  // namespace Brennic::Ui::MainMenu
