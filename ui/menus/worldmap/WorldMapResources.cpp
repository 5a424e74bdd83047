/*
 * Builds the area popup and the area marker in code and registers them in a world together with
 * the map scene's own parts. The popup builder is registered as a scene and the marker builder as
 * a template. Each builder creates its objects and then fills the references through which the
 * controller or component later reaches them.
 */
#include "ui/menus/worldmap/WorldMapResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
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
    Screen::PopupFrame frame = Screen::BuildPopupFrame(Global::SceneName::PopupAreaInfo);
    Engine::Transform& box = frame.box->transform();
    // The controller is attached before its texts exist, which works because it first uses them in
    // OnActive.
    auto& popup = Screen::AttachController<PopupAreaInfo>(frame);
    popup.txtTitle = &Screen::AddText("Title", box);
    popup.txtDescription = &Screen::AddText("Description", box);
    popup.txtState = &Screen::AddText("State", box);
}

// The area marker: a button with Flag (an animated image) and Area (the number).
void BuildAreaPoint(GameObject& root) {
    // The image is fully transparent: it gives the button an area the size of the root while only
    // the flag and the number are seen.
    root.AddComponent<Engine::UI::Image>().color = Engine::Color(1, 1, 1, 0);
    root.AddComponent<Engine::UI::Button>();
    GameObject& flag = GameObject::CreateUI("Flag", &root.transform());
    auto& image = flag.AddComponent<Engine::UI::Image>();
    auto& animator = flag.AddComponent<Engine::Animator>();
    auto& label = GameObject::CreateUI("Area", &root.transform()).AddComponent<Engine::UI::Text>();
    // Added after the button, because AreaPoint::Awake looks for one on the same object. Awake
    // uses none of the three references below, so they can be filled in afterwards.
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
