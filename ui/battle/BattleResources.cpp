/*
 * Builds the widget trees of two battle popups and of the formation editor in code, and registers
 * them with the world under their names. Each builder creates named nodes, attaches the controller
 * component and stores the nodes in its fields, so the controller does not have to search for
 * them. RegisterBattleWidgets ties this together: it loads the shared card and cell templates and
 * hands them to the builders through callbacks. Several controller lists are filled in parallel,
 * so the order of creation is part of the contract.
 */
#include "ui/battle/BattleResources.h"

#include <memory>
#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/battle/FormationEditor.h"
#include "ui/battle/PopupStageInfo.h"
#include "ui/battle/PopupTeamBuff.h"
#include "ui/battle/TowerResources.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/EquipmentCardView.h"
#include "ui/herowidgets/FilterCharacterBar.h"

namespace Brennic::Ui::InGame {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;

using Screen::AddButton;
using Screen::AddImage;
using Screen::AddText;
using Screen::AttachController;
using Screen::BuildPopupFrame;
using Screen::NamedSprite;
using Screen::PopupFrame;
using Screen::Rect;

// "s_teamBuff": Canvas/Box with Close, Text0..Text4, Icons/Group0..Group3 (each an image with a
// child image), Immortal and Transcended.
void BuildTeamBuff() {
    // The frame brings the canvas and the box; every widget below hangs under the box, and the
    // controller is attached to the frame itself.
    PopupFrame frame = BuildPopupFrame(Global::SceneName::TeamBuff);
    GameObject& box = *frame.box;
    Engine::UI::Button& close = AddButton("Close", box.transform());
    auto& popup = AttachController<PopupTeamBuff>(frame);
    popup.btnClose = &close;
    // Filled in order, so entry i of arrTextBuff is the node "Text" plus i.
    for (int i = 0; i < 5; ++i)
        popup.arrTextBuff.emplace_back(&AddText("Text" + std::to_string(i), box.transform()));
    GameObject& icons = GameObject::CreateUI("Icons", &box.transform());
    for (int i = 0; i < 4; ++i) {
        Engine::UI::Image& group = AddImage("Group" + std::to_string(i), icons.transform());
        // No field keeps this inner image; it is reached as the child of the group transform
        // stored on the next line.
        AddImage("Icon", group.transform());
        popup.buffIconTransforms.emplace_back(&group.transform());
    }
    // Given by name; no material is loaded here.
    popup.greyscaleMaterial = "UI_Greyscale";
    popup.immortalIcon = &AddImage("Immortal", box.transform());
    popup.transcendedIcon = &AddImage("Transcended", box.transform());
}

// "s_popupStageInfo": Canvas/Box with Title, Close, Battle, CombatPower, Enemies (five hero cards)
// and Rewards (the item cells).
void BuildStageInfo(const Engine::TemplatePtr& card, const Engine::TemplatePtr& cell) {
    // Only the containers are made here, and both start empty. The popup receives the two
    // templates to fill them with, cards under characterParent and item cells under
    // inventoryParent.
    PopupFrame frame = BuildPopupFrame(Global::SceneName::PopupStageInfo);
    GameObject& box = *frame.box;
    auto& popup = AttachController<PopupStageInfo>(frame);
    popup.txtTitle = &AddText("Title", box.transform());
    popup.btnClose = &AddButton("Close", box.transform());
    popup.btnBattle = &AddButton("Battle", box.transform());
    popup.txtCombatPower = &AddText("CombatPower", box.transform());
    popup.characterParent = &GameObject::CreateUI("Enemies", &box.transform()).transform();
    popup.inventoryParent = &GameObject::CreateUI("Rewards", &box.transform()).transform();
    popup.characterTemplate = card;
    popup.inventoryTemplate = cell;
}

// The formation editor: Slots/Slot0..Slot4 (anchors 200 apart, each with its hero card), the drop
// area DropZone (1100 x 400 around the slots), Pool/Content (the pool cards), Filter (the race
// filter bar), RaceButton, RacePanel (hidden) with Close and five race icons, Equipment/Weapon,
// Armor, Headgear, Trinket (buttons around equipment cards), Cp, Buffs/Buff0..Buff4 and ShowBuff.
void BuildFormationEditor(GameObject& root, const Engine::Resources& resources) {
    // The component is added first and its fields are filled step by step, so the editor is
    // complete only when this function returns.
    auto& editor = root.AddComponent<FormationEditor>();
    Engine::Transform& at = root.transform();
    GameObject& zone = GameObject::CreateUI("DropZone", &at);
    // Half the width is 550 while the outer slot anchors lie at -400 and 400, so a zone centred on
    // the slots reaches 150 beyond them on each side.
    Rect(zone).sizeDelta = Engine::Vector2(1100, 400);
    editor.rectDraggableZone = &Rect(zone);
    GameObject& slots = GameObject::CreateUI("Slots", &at);
    // One template serves both the five slot cards made here and the pool cards, for which the
    // editor keeps it in poolCardTemplate.
    const Engine::TemplatePtr card = resources.LoadTemplate("CharacterCardViewItem");
    for (int i = 0; i < FormationModel::SlotCount; ++i) {
        GameObject& anchor = GameObject::CreateUI("Slot" + std::to_string(i), &slots.transform());
        // Slot 0 lands at -400, slot 2 at 0 and slot 4 at 400. The row is centred only for five
        // slots, so a change of SlotCount needs a new start value.
        anchor.transform().localPosition = Engine::Vector3(static_cast<float>(-400 + 200 * i), 0, 0);
        GameObject& slotCard = Engine::Instantiate(card, &anchor.transform());
        slotCard.SetName("Card");
        // The two lists run in parallel: entry i of arrSlotPlayerItems is the anchor, entry i of
        // listPlayerItems the card lying on it.
        editor.arrSlotPlayerItems.emplace_back(&anchor.transform());
        editor.listPlayerItems.emplace_back(slotCard.GetComponent<CharacterCardViewItem>());
    }
    GameObject& pool = GameObject::CreateUI("Pool", &at);
    auto& scroll = pool.AddComponent<Engine::UI::ScrollRect>();
    GameObject& content = GameObject::CreateUI("Content", &pool.transform());
    // The scroll view and the editor refer to the same Content node, one through its rect and the
    // other through its transform; cards added under it are therefore what scrolls.
    scroll.content = &Rect(content);
    editor.poolCharacterScrollRect = &scroll;
    editor.contentInventoryCharacter = &content.transform();
    editor.poolCardTemplate = card;
    GameObject& filter = Engine::Instantiate(resources.LoadTemplate("FilterCharacterBar"), &at);
    filter.SetName("Filter");
    editor.filterCharacterBar = filter.GetComponent<FilterCharacterBar>();
    // The toggles are gathered from the instantiated bar, so listToggles follows what the template
    // contains instead of a fixed count.
    for (auto* toggle : filter.GetComponentsInChildren<Engine::UI::Toggle>(true))
        editor.listToggles.emplace_back(toggle);
    editor.btnRace = &AddButton("RaceButton", at);
    GameObject& panel = GameObject::CreateUI("RacePanel", &at);
    editor.btnCloseRacePanel = &AddButton("Close", panel.transform());
    // The order fixes the indices of raceIcons: 0 is Human, 4 is Transcended.
    for (const char* race : {"Human", "Beast", "Machine", "Immortal", "Transcended"})
        editor.raceIcons.emplace_back(&AddImage(race, panel.transform()));
    // Hidden after its children are made; the stored references to them stay usable while the
    // panel is inactive.
    panel.SetActive(false);
    editor.panelRace = &panel;
    GameObject& equipment = GameObject::CreateUI("Equipment", &at);
    const Engine::TemplatePtr equipmentCard = resources.LoadTemplate("EquipmentCardView");
    // Button and card share an index: 0 is Weapon, 1 Armor, 2 Headgear, 3 Trinket. Each card is a
    // child of its button, so the two move together.
    for (const char* slot : {"Weapon", "Armor", "Headgear", "Trinket"}) {
        Engine::UI::Button& button = AddButton(slot, equipment.transform());
        GameObject& view = Engine::Instantiate(equipmentCard, &button.transform());
        editor.equipmentButtons.emplace_back(&button);
        editor.equipmentCardViews.emplace_back(view.GetComponent<EquipmentCardView>());
    }
    editor.txtPlayerCp = &AddText("Cp", at);
    GameObject& buffs = GameObject::CreateUI("Buffs", &at);
    for (int i = 0; i < 5; ++i)
        editor.playerBuffImages.emplace_back(&AddImage("Buff" + std::to_string(i), buffs.transform()));
    // Both sprites are handed over at build time, so the editor can switch a buff image between
    // blue and red without a lookup.
    editor.blueBuffSprite = NamedSprite("BuffBlue");
    editor.redBuffSprite = NamedSprite("BuffRed");
    editor.btnShowBuffPlayer = &AddButton("ShowBuff", at);
}

}  // namespace

// The card and cell templates are loaded during this call and not when a popup opens, which is why
// they must already be registered.
void RegisterBattleWidgets(Engine::World& world) {
    Engine::Resources& resources = world.resources();
    const Engine::TemplatePtr card = resources.LoadTemplate("CharacterCardViewItem");
    const Engine::TemplatePtr cell = resources.LoadTemplate("InventoryItem");
    world.RegisterScene(std::string(Global::SceneName::TeamBuff), [] { BuildTeamBuff(); });
    // The callback captures both templates by value, so it keeps its own handles after this
    // function has returned.
    world.RegisterScene(std::string(Global::SceneName::PopupStageInfo),
                        [card, cell] { BuildStageInfo(card, cell); });
    // The editor's callback looks up its templates through this pointer, so the world's resources
    // must live for as long as the callback can run.
    Engine::Resources* shared = &resources;
    resources.AddTemplate("FormationEditor",
                          Engine::MakeUITemplate("FormationEditor", [shared](GameObject& root) {
                              BuildFormationEditor(root, *shared);
                          }));
    RegisterTowerScenes(world);
}

}  // namespace Brennic::Ui::InGame
