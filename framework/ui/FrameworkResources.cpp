/*
 * Builds the object trees of the shared popups and of the overlay message box in code, and
 * registers the builders with the world under their scene or template names. The popup builders
 * follow one path: BuildPopupFrame gives the frame, labels and buttons go under its box, and
 * AttachController adds the controller, whose references are then filled with the parts just made.
 * The controllers reach their parts only through these references, and a label or button left
 * unset is silently skipped by their null checks. A part added here therefore has no effect until
 * it is also assigned to its controller.
 */
#include "framework/ui/FrameworkResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneResources.h"
#include "framework/ui/InfoScene.h"
#include "framework/ui/OverlayMessageBox.h"
#include "framework/ui/PopupInfoUnlock.h"
#include "framework/ui/PopupLanguageData.h"
#include "framework/ui/PopupLanguageScene.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/ScreenParts.h"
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
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace Brennic::Ui {

namespace {

using Global = Game::Constant::Global;
using Engine::GameObject;

// Above every screen and above the transition shield, so that a box is seen and tapped always.
constexpr int kOverlayBoxSortingOrder = 32000;

using Screen::AddButton;
using Screen::AttachController;
using Screen::BuildPopupFrame;
using Screen::PopupFrame;
using Screen::Stretch;

Engine::UI::Text& AddLabel(const std::string& name, Engine::Transform& parent) {
    return Screen::AddText(name, parent);
}

// Both buttons are built for every message box; PopupMessage::OnActive hides "No" again when the
// message carries no text key for it.
void BuildPopupMessage() {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::PopupMessage);
    Engine::Transform& box = frame.box->transform();
    Engine::UI::Text& title = AddLabel("Title", box);
    Engine::UI::Text& message = AddLabel("Message", box);
    // AddButton hands the caption labels back through these pointers. They are kept because the
    // popup writes new captions at each opening.
    Engine::UI::Text* yesLabel = nullptr;
    Engine::UI::Text* noLabel = nullptr;
    Engine::UI::Button& yes = AddButton("Yes", box, &yesLabel);
    Engine::UI::Button& no = AddButton("No", box, &noLabel);

    auto& popup = AttachController<PopupMessage>(frame);
    popup.titleText = &title;
    popup.messageText = &message;
    popup.yesButton = &yes;
    popup.yesText = yesLabel;
    popup.noButton = &no;
    popup.noText = noLabel;
    // The cast is unchecked and relies on the frame's box being a UI object whose transform is a
    // RectTransform. PopupMessage marks this root for a layout rebuild one frame after it is
    // shown.
    popup.boxLayoutRoot = static_cast<Engine::RectTransform*>(&box);
}

void BuildPopupInfo() {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::PopupInfo);
    Engine::UI::Text& content = AddLabel("Content", frame.box->transform());
    auto& info = AttachController<InfoScene>(frame);
    info.contentText = &content;
    // InfoScene never writes this flag itself, so it is set once while building. PopupMessage
    // needs no such line, because its OnActive clears and sets the flag at each opening.
    info.IsAsyncComplete = true;
}

void BuildPopupInfoUnlock() {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::PopupInfoUnlock);
    Engine::Transform& box = frame.box->transform();
    Engine::UI::Text& title = AddLabel("Title", box);
    Engine::UI::Text& content = AddLabel("Content", box);
    Engine::UI::Text& require = AddLabel("Require", box);
    // The null argument says that the caption label is not wanted: PopupInfoUnlock never rewrites
    // the text of its close button.
    Engine::UI::Button& close = AddButton("Close", box, nullptr);
    auto& info = AttachController<PopupInfoUnlock>(frame);
    info.txtTitle = &title;
    info.txtContent = &content;
    info.txtRequire = &require;
    info.btnClose = &close;
    info.IsAsyncComplete = true;
}

// One row of the language popup: a toggle with its label "Label".
void BuildLanguageRow(GameObject& root) {
    root.AddComponent<Engine::UI::Image>();
    auto& toggle = root.AddComponent<Engine::UI::Toggle>();
    Engine::UI::Text& label = AddLabel("Label", root.transform());
    auto& row = root.AddComponent<PopupLanguageData>();
    // The row works only through these two references: with ToggleData unset,
    // PopupLanguageData::Init would add no listener and the row could never be chosen.
    row.ToggleData = &toggle;
    row.textData = &label;
}

void BuildPopupLanguage(const Engine::TemplatePtr& rowTemplate) {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::PopupLanguage);
    Engine::Transform& box = frame.box->transform();
    GameObject& list = GameObject::CreateUI("List", &box);
    auto& group = list.AddComponent<Engine::UI::ToggleGroup>();
    // A saved language whose row is hidden stays ticked with no visible row on.
    group.allowSwitchOff = true;
    // This row stands for no language. PopupLanguageScene::OnAwake hides it and uses its parent,
    // the list, as the place for the real rows.
    GameObject& row = Engine::Instantiate(*rowTemplate, &list.transform());
    row.SetName("Row");
    Engine::UI::Button& confirm = AddButton("Confirm", box, nullptr);
    Engine::UI::Button& close = AddButton("Close", box, nullptr);
    auto& popup = AttachController<PopupLanguageScene>(frame);
    popup.confirmButton = &confirm;
    popup.closeButton = &close;
    // Both the row and its template are needed: the row tells where the copies go, the template is
    // what they are made from. With either one missing, OnAwake logs an error and lists no
    // language.
    popup.rowTemplate = row.GetComponent<PopupLanguageData>();
    popup.rowTemplateSource = rowTemplate;
    popup.toggleGroup = &group;
    popup.IsAsyncComplete = true;
}

// The canvas and the OverlayMessageBox component sit on the root, while everything visible hangs
// below "Box", so showing and hiding touches that one child only.
void BuildOverlayMessageBox(GameObject& root) {
    root.SetLayer("UI");
    root.AddComponent<Engine::UI::Canvas>().sortingOrder = kOverlayBoxSortingOrder;
    // A dimmed layer over the whole screen: while the box is up nothing below can be tapped.
    GameObject& box = GameObject::CreateUI("Box", &root.transform());
    Stretch(box);
    box.AddComponent<Engine::UI::Image>().color = Engine::Color(0, 0, 0, 0.6f);
    GameObject& panel = GameObject::CreateUI("Panel", &box.transform());
    panel.AddComponent<Engine::UI::Image>();
    Engine::UI::Text& title = AddLabel("Title", panel.transform());
    Engine::UI::Text& body = AddLabel("Body", panel.transform());
    Engine::UI::Text* confirmLabel = nullptr;
    Engine::UI::Button& confirm = AddButton("Confirm", panel.transform(), &confirmLabel);
    // Starts hidden, in step with the idle initState of -1; Show switches this child on and the
    // last released caller switches it off.
    box.SetActive(false);

    auto& overlay = root.AddComponent<OverlayMessageBox>();
    overlay.boxObject = &box;
    overlay.titleText = &title;
    overlay.bodyText = &body;
    // OnSingletonAwake hooks the tap through this reference, so it has to be set before the
    // component awakes; otherwise no tap would release the callers of Show.
    overlay.confirmButton = &confirm;
    overlay.confirmText = confirmLabel;
}

}  // namespace

void RegisterFrameworkResources(Engine::World& world) {
    Rpg::SceneManager::RegisterSceneResources(world);
    world.resources().AddTemplate("OverlayMessageBox",
                                  Engine::MakeUITemplate("OverlayMessageBox", BuildOverlayMessageBox));
    // Each scene is registered under the same constant that its controller returns from SceneName,
    // so a renamed scene stays in step on both sides.
    world.RegisterScene(std::string(Global::SceneName::PopupMessage), BuildPopupMessage);
    world.RegisterScene(std::string(Global::SceneName::PopupInfo), BuildPopupInfo);
    world.RegisterScene(std::string(Global::SceneName::PopupInfoUnlock), BuildPopupInfoUnlock);
    // The row template is made once and captured by value, so the scene builder still holds it
    // after this function has returned, and each build of the popup uses the same template.
    Engine::TemplatePtr languageRow = Engine::MakeUITemplate("LanguageRow", BuildLanguageRow);
    world.RegisterScene(std::string(Global::SceneName::PopupLanguage),
                        [languageRow] { BuildPopupLanguage(languageRow); });
}

}  // namespace Brennic::Ui
