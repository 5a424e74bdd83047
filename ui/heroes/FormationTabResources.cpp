/*
 * Builds the object trees for four scenes in code and hands their parts to the screen controllers.
 * Registering stores one builder callback per scene. When a callback runs, it makes a frame,
 * creates the children under it, attaches the controller and then writes pointers to those
 * children into the controller's public fields. Those fields and the templates taken from
 * Resources are the link between layout and behaviour, so a renamed or moved node must still end
 * up in the same field. The cost-row template has to be registered before the level-up builder
 * runs, because that builder loads it by name.
 */
#include "ui/heroes/FormationTabResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "framework/widgets/ButtonLongPress.h"
#include "framework/widgets/ToolTip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/heroes/EquipmentInfoScene.h"
#include "ui/heroes/FormationScene.h"
#include "ui/heroes/LevelUpCharacterScene.h"
#include "ui/herowidgets/EquipmentCardView.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/herowidgets/PopupExpandSlot.h"
#include "ui/hud/ISquadFormationPanel.h"
#include "ui/widgets/RewardItems.h"

namespace Brennic::Ui::InGame {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using Screen::AddButton;
using Screen::AddImage;
using Screen::AddText;
using Screen::AttachController;
using Screen::BuildPopupFrame;
using Screen::PopupFrame;

// Puts the Image and the Toggle on the same object, so a caller that needs the graphic can get it
// from the toggle's own object. The toggle is returned without a group; BuildFormation assigns one
// to its tabs, while the level-up screen's HeadToggle stays on its own.
Engine::UI::Toggle& AddToggle(const std::string& name, Engine::Transform& parent) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    return object.AddComponent<Engine::UI::Toggle>();
}

// Makes a ScrollRect with one child named "Content" and returns both: the ScrollRect as the
// result, the child through the out parameter. Rows belong under that child, because it is the one
// assigned to scroll.content. The content pointer is written unconditionally, so callers must pass
// a valid address.
Engine::UI::ScrollRect& AddScroll(const std::string& name, Engine::Transform& parent,
                                  Engine::Transform** content) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    auto& scroll = object.AddComponent<Engine::UI::ScrollRect>();
    GameObject& inner = GameObject::CreateUI("Content", &object.transform());
    scroll.content = &Screen::Rect(inner);
    *content = &inner.transform();
    return scroll;
}

// Uses Create where the neighbouring helpers use CreateUI, so the effect sits on an ordinary
// object even when its parent is a UI node.
Engine::ParticleSystem& AddParticle(const std::string& name, Engine::Transform& parent) {
    return GameObject::Create(name, &parent).AddComponent<Engine::ParticleSystem>();
}

// "s_formation": Canvas/Tabs/Squad, Companion, Library (toggles); Squad (the squad panel), Companion
// with List/Content, Slots, Expand and Filter; Library with List/Content/Legendary, Elite, Common;
// Library dot "Tabs/Library/Dot"; the preview "Preview".
void BuildFormation(Engine::Resources& resources) {
    // The two full screens pass false and build on frame.canvas; the two popups leave that
    // argument at its default and build inside frame.box.
    PopupFrame frame = BuildPopupFrame(Global::SceneName::Formation, false);
    Engine::Transform& at = frame.canvas->transform();
    GameObject& tabs = GameObject::CreateUI("Tabs", &at);
    auto& group = tabs.AddComponent<Engine::UI::ToggleGroup>();
    std::vector<Engine::Ref<Engine::UI::Toggle>> toggles;
    // The order here fixes the indices of listToggle: 0 is Squad, 1 is Companion, 2 is Library.
    // The dot below relies on index 2, and the controller receives the vector in the same order,
    // so reordering the names changes which tab an index means.
    for (const char* name : {"Squad", "Companion", "Library"}) {
        Engine::UI::Toggle& toggle = AddToggle(name, tabs.transform());
        toggle.SetGroup(&group);
        toggles.emplace_back(&toggle);
    }
    // Parented to the Library toggle rather than to the library panel, so it can show while that
    // panel is inactive.
    GameObject& dot = AddImage("Dot", toggles[2]->transform()).gameObject();
    dot.SetActive(false);
    // The preview hangs from the frame's root, beside the canvas branch and not inside it, so
    // switching tab panels leaves it alone.
    GameObject& preview =
        Engine::Instantiate(resources.LoadTemplate("Character3DViewUI"), &frame.root->transform());
    preview.SetName("Preview");
    // Stays null when the squad template cannot be loaded. The scene is still built in that case,
    // with no Squad panel object and a null panelSquadFormation, so code using that field has to
    // allow for it.
    ISquadFormationPanel* squad = nullptr;
    if (const Engine::TemplatePtr squadTemplate = resources.LoadTemplate("PanelSquadFormation")) {
        GameObject& panel = Engine::Instantiate(squadTemplate, &at);
        panel.SetName("Squad");
        panel.SetActive(false);
        squad = panel.GetComponent<ISquadFormationPanel>();
    }
    // Slots, Expand and Filter are children of this panel next to the list, not inside its
    // scrolling content, so they stay put while the cards scroll and disappear with the panel.
    GameObject& companion = GameObject::CreateUI("Companion", &at);
    Engine::Transform* companionContent = nullptr;
    Engine::UI::ScrollRect& companionScroll = AddScroll("List", companion.transform(), &companionContent);
    Engine::UI::Text& slots = AddText("Slots", companion.transform());
    Engine::UI::Button& expand = AddButton("Expand", companion.transform());
    GameObject& filter =
        Engine::Instantiate(resources.LoadTemplate("FilterCharacterBar"), &companion.transform());
    filter.SetName("Filter");
    companion.SetActive(false);
    GameObject& library = GameObject::CreateUI("Library", &at);
    Engine::Transform* libraryContent = nullptr;
    Engine::UI::ScrollRect& libraryScroll = AddScroll("List", library.transform(), &libraryContent);
    // The three groups share one scroll content, so the library scrolls as a single list. Cards
    // are not created here; the controller gets the group transforms as parents and the card
    // template separately.
    Engine::Transform& legendary = GameObject::CreateUI("Legendary", libraryContent).transform();
    Engine::Transform& elite = GameObject::CreateUI("Elite", libraryContent).transform();
    Engine::Transform& common = GameObject::CreateUI("Common", libraryContent).transform();
    // With this, the squad, companion and library panels have all been built inactive. The builder
    // picks no tab, so nothing from them shows until the controller activates one.
    library.SetActive(false);

    // Attached once the hierarchy is complete; the fields are filled through the returned
    // reference, so they are still unset while AttachController itself runs. Initialisation that
    // reads them must come later than that call.
    auto& screen = AttachController<FormationScene>(frame);
    screen.listToggle = toggles;
    screen.panelSquadFormation = squad;
    screen.panelCompanion = &companion;
    screen.panelLibrary = &library;
    screen.libraryRedDot = &dot;
    screen.companionScrollRect = &companionScroll;
    // Handed over as a template, not an instance: the companion list starts empty and its cards
    // are to be created under companionParent.
    screen.companionTemplate = resources.LoadTemplate("CharacterCardViewItem");
    screen.companionParent = companionContent;
    screen.txtSlotCharacter = &slots;
    screen.btnExpandSlot = &expand;
    screen.filterCharacterBar = filter.GetComponent<FilterCharacterBar>();
    screen.libraryScrollRect = &libraryScroll;
    screen.libCardView = resources.LoadTemplate("CharacterBigCardView");
    screen.lengendaryGroup = &legendary;
    screen.eliteGroup = &elite;
    screen.commonGroup = &common;
}

// "s_levelup": Canvas with Name, Level, Race, Error, Power, Atk, CritRate, Hp, CritDamage, Def,
// AttackSpeed, Next, Previous, Back, Info, Costs/Cost (Icon, Tip), LevelUp, Story (Lock), Skill1,
// Skill2 (buttons), Equipment/Weapon, Armor, Headgear, Trinket, HeadToggle, Fx/Text, Particle,
// Root3D, the drag surface View, and StoryPanel with Text, Reward (Cell, Claim) and the Dot of the
// story button.
void BuildLevelUp(Engine::Resources& resources) {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::LevelUp, false);
    Engine::Transform& at = frame.canvas->transform();
    Engine::Instantiate(resources.LoadTemplate("Character3DViewImage"), &at).SetName("View");
    // A plain object under the frame's root rather than a UI node under the canvas, which keeps
    // the 3D content outside the UI layout. The View instance above is the canvas-side
    // counterpart.
    Engine::Transform& root3D = GameObject::Create("Root3D", &frame.root->transform()).transform();
    GameObject& costs = GameObject::CreateUI("Costs", &at);
    const Engine::TemplatePtr costRow = resources.LoadTemplate("LevelUpCostRow");
    // The first cost row is created up front, and the same template is passed on as
    // costRowTemplate for further rows. The dereference relies on the Text being on the template's
    // root object, which is how RegisterFormationTabScenes builds it.
    Engine::UI::Text& cost =
        *Engine::Instantiate(costRow, &costs.transform()).GetComponent<Engine::UI::Text>();
    GameObject& equipment = GameObject::CreateUI("Equipment", &at);
    const Engine::TemplatePtr equipmentCard = resources.LoadTemplate("EquipmentCardView");
    std::vector<Engine::Ref<EquipmentCardView>> views;
    std::vector<Engine::Ref<Engine::UI::Button>> buttons;
    // Fills two parallel vectors: the button and the card view at one index belong to the same
    // slot, with 0 Weapon, 1 Armor, 2 Headgear and 3 Trinket. Adding or reordering slots must keep
    // both in step and match the indices the controller uses.
    for (const char* slot : {"Weapon", "Armor", "Headgear", "Trinket"}) {
        Engine::UI::Button& button = AddButton(slot, equipment.transform());
        GameObject& view = Engine::Instantiate(equipmentCard, &button.transform());
        buttons.emplace_back(&button);
        views.emplace_back(view.GetComponent<EquipmentCardView>());
    }
    GameObject& fx = GameObject::CreateUI("Fx", &at);
    auto& fxGroup = fx.AddComponent<Engine::UI::CanvasGroup>();
    // Hidden by transparency instead of SetActive(false): the object stays active, and raising
    // alpha on this one group reveals the effect text below it.
    fxGroup.alpha = 0;
    Engine::UI::Text& fxText = AddText("Text", fx.transform());
    Engine::UI::Button& story = AddButton("Story", at);
    GameObject& lock = AddImage("Lock", story.transform()).gameObject();
    GameObject& storyDot = AddImage("Dot", story.transform()).gameObject();
    storyDot.SetActive(false);
    GameObject& storyPanel = GameObject::CreateUI("StoryPanel", &at);
    Engine::UI::Text& storyText = AddText("Text", storyPanel.transform());
    GameObject& reward = GameObject::CreateUI("Reward", &storyPanel.transform());
    GameObject& cell = Engine::Instantiate(resources.LoadTemplate("RewardItems"), &reward.transform());
    cell.SetName("Cell");
    Engine::UI::Button& claim = AddButton("Claim", reward.transform());
    // Deactivating the panel hides the story text, the reward cell and the claim button together.
    // The lock and the dot are children of the Story button, so they are unaffected.
    storyPanel.SetActive(false);

    auto& screen = AttachController<LevelUpCharacterScene>(frame);
    // The Add helpers return references to components held by their game objects, so taking the
    // address here outlasts this function.
    screen.characterNameText = &AddText("Name", at);
    screen.characterLevelText = &AddText("Level", at);
    screen.characterRaceImage = &AddImage("Race", at);
    screen.errorText = &AddText("Error", at);
    screen.powerText = &AddText("Power", at);
    screen.atkText = &AddText("Atk", at);
    screen.critRText = &AddText("CritRate", at);
    screen.hpText = &AddText("Hp", at);
    screen.critDText = &AddText("CritDamage", at);
    screen.defText = &AddText("Def", at);
    screen.asText = &AddText("AttackSpeed", at);
    screen.nextButton = &AddButton("Next", at);
    screen.previousButton = &AddButton("Previous", at);
    screen.backButton = &AddButton("Back", at);
    screen.infoButton = &AddButton("Info", at);
    screen.costText = &cost;
    screen.costRowTemplate = costRow;
    screen.requirementResources = &costs;
    screen.levelUpButton = &AddButton("LevelUp", at);
    screen.storyButton = &story;
    screen.storyLockImage = &lock;
    screen.storyRedDot = &storyDot;
    // The skill icon is the button's own Image, found on the object AddButton made, not a separate
    // child. Changing its sprite therefore changes the button's face.
    screen.skill1stImage = AddButton("Skill1", at).gameObject().GetComponent<Engine::UI::Image>();
    screen.skill2ndImage = AddButton("Skill2", at).gameObject().GetComponent<Engine::UI::Image>();
    screen.equipmentsParentTrans = &equipment;
    screen.equipmentCardViews = views;
    screen.equipmentButtons = buttons;
    // Placed under Equipment, so hiding equipmentsParentTrans hides this toggle along with the
    // four slots.
    screen.showHeadToggle = &AddToggle("HeadToggle", equipment.transform());
    screen.fxRoot = &fxGroup;
    screen.effectText = &fxText;
    screen.levelUpParticle = &AddParticle("Particle", at);
    screen.root3DView = &root3D;
    screen.libraryInfoObject = &storyPanel;
    screen.storyText = &storyText;
    screen.rewardLibraryPanel = &reward;
    screen.rewardLibraryItem = cell.GetComponent<RewardItems>();
    screen.claimLibraryButton = &claim;
}

// "s_equipmentInfo": Canvas/Box with Card, Name, RarityType, Stats, Description, Skill (Icon button,
// Name, Description, Levels), Cost (Icon), LevelUp (a long-press button with its Text), Equip,
// Slots, Expand, Back, Fx/Text, the particles Front and Back, and Items/Content (the owned list).
void BuildEquipmentInfo(Engine::Resources& resources) {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::EquipmentInfo);
    Engine::Transform& box = frame.box->transform();
    GameObject& card = Engine::Instantiate(resources.LoadTemplate("EquipmentCardView"), &box);
    card.SetName("Card");
    GameObject& skill = GameObject::CreateUI("Skill", &box);
    Engine::UI::Button& skillButton = AddButton("Icon", skill.transform());
    Engine::Transform* skillContent = nullptr;
    Engine::UI::ScrollRect& skillScroll = AddScroll("Levels", skill.transform(), &skillContent);
    Engine::UI::Text& costLabel = AddText("Cost", box);
    // A child of the cost label, so the icon moves and hides with the text.
    Engine::UI::Image& costIcon = AddImage("Icon", costLabel.transform());
    // Assembled by hand because the controller needs a ButtonLongPress here, which AddButton does
    // not supply; the Image and the label are added to match.
    GameObject& levelUp = GameObject::CreateUI("LevelUp", &box);
    levelUp.AddComponent<Engine::UI::Image>();
    auto& longPress = levelUp.AddComponent<Helper::ButtonLongPress>();
    longPress.intervalHolding = true;
    Engine::UI::Text& levelUpText = AddText("Text", levelUp.transform());
    GameObject& fx = GameObject::CreateUI("Fx", &box);
    auto& fxGroup = fx.AddComponent<Engine::UI::CanvasGroup>();
    fxGroup.alpha = 0;
    Engine::UI::Text& fxText = AddText("Text", fx.transform());
    Engine::Transform* items = nullptr;
    Engine::UI::ScrollRect& itemsScroll = AddScroll("Items", box, &items);

    auto& screen = AttachController<EquipmentInfoScene>(frame);
    screen.equipmentCardView = card.GetComponent<EquipmentCardView>();
    screen.equipmentNameText = &AddText("Name", box);
    screen.equipmentRarityTypeText = &AddText("RarityType", box);
    screen.equipmentStatText = &AddText("Stats", box);
    screen.equipmentDescriptionText = &AddText("Description", box);
    screen.skillGroup = &skill;
    screen.btnSkill = &skillButton;
    screen.skillIconImage = skillButton.gameObject().GetComponent<Engine::UI::Image>();
    // Name and Description exist twice in this popup, once directly under the box for the item and
    // once under Skill. The parent tells them apart, and hiding skillGroup removes just the skill
    // pair.
    screen.skillNameText = &AddText("Name", skill.transform());
    screen.skillDescriptionText = &AddText("Description", skill.transform());
    screen.skillStatScroll = &skillScroll;
    // Created inside the scroll's content, so a long list of level stats scrolls instead of
    // overrunning the skill area.
    screen.skillStatsText = &AddText("Text", *skillContent);
    screen.levelUpCostText = &costLabel;
    screen.costImage = &costIcon;
    screen.levelUpButton = &longPress;
    screen.levelUpButtonText = &levelUpText;
    screen.btnEquip = &AddButton("Equip", box);
    screen.txtSlotEquipment = &AddText("Slots", box);
    screen.btnExpandSlot = &AddButton("Expand", box);
    screen.btnBack = &AddButton("Back", box);
    screen.fxRoot = &fxGroup;
    screen.effectText = &fxText;
    screen.fxLevelUpFront = &AddParticle("Front", box);
    screen.fxLevelUpBack = &AddParticle("Back", box);
    screen.itemsScrollRect = &itemsScroll;
    // The same template as the large card above and the four slots of the level-up screen, so
    // editing it changes all three places.
    screen.itemTemplate = resources.LoadTemplate("EquipmentCardView");
    screen.itemParent = items;
}

// "s_popupExpandSlot": Canvas/Box with Slider, Minus, Add, Confirm, Close, Currency, Cost, Current
// and New.
void BuildExpandSlot() {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::PopupExpandSlot);
    Engine::Transform& box = frame.box->transform();
    GameObject& sliderObject = GameObject::CreateUI("Slider", &box);
    sliderObject.AddComponent<Engine::UI::Image>();
    auto& slider = sliderObject.AddComponent<Engine::UI::Slider>();
    // Restricts the slider to integers, since it stands for a count of slots. Its minimum and
    // maximum are not set here and have to come from the popup.
    slider.SetWholeNumbers(true);
    auto& popup = AttachController<PopupExpandSlot>(frame);
    popup.amountSlider = &slider;
    popup.buttonMinus = &AddButton("Minus", box);
    popup.buttonAdd = &AddButton("Add", box);
    popup.buttonConfirm = &AddButton("Confirm", box);
    popup.buttonClose = &AddButton("Close", box);
    popup.imgCur = &AddImage("Currency", box);
    popup.txtCost = &AddText("Cost", box);
    popup.txtcurrentMaxSlot = &AddText("Current", box);
    popup.txtnewMaxSlot = &AddText("New", box);
}

}  // namespace

// Makes the four scenes known to the world without building them; the callbacks do that work
// later. Resources is held as a pointer because the lambdas capture by value, and capturing a
// reference that way would copy the object it refers to. The Resources object must therefore
// outlive the registered callbacks.
void RegisterFormationTabScenes(Engine::World& world) {
    Engine::Resources* resources = &world.resources();
    // A cost row of the level-up screen: the label with its item icon "Icon" and tooltip "Tip".
    resources->AddTemplate("LevelUpCostRow", Engine::MakeUITemplate("Cost", [](GameObject& root) {
                               // The label is on the root itself, which lets BuildLevelUp fetch it
                               // with GetComponent on the new instance. Moving it to a child would
                               // break that lookup.
                               root.AddComponent<Engine::UI::Text>();
                               AddImage("Icon", root.transform());
                               GameObject::CreateUI("Tip", &root.transform()).AddComponent<Ui::ToolTip>();
                           }));
    world.RegisterScene(std::string(Global::SceneName::Formation),
                        [resources] { BuildFormation(*resources); });
    world.RegisterScene(std::string(Global::SceneName::LevelUp), [resources] { BuildLevelUp(*resources); });
    world.RegisterScene(std::string(Global::SceneName::EquipmentInfo),
                        [resources] { BuildEquipmentInfo(*resources); });
    // Captures nothing, because this popup is made entirely from the Add helpers and loads no
    // template.
    world.RegisterScene(std::string(Global::SceneName::PopupExpandSlot), [] { BuildExpandSlot(); });
}

}  // namespace Brennic::Ui::InGame
