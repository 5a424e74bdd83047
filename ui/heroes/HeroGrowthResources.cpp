/*
 * Builds the object trees of four hero screens in code and connects the made widgets to their
 * controllers' fields. Registration loads the shared templates once, wraps them in small templates
 * for the repeated cells (list entries, popup rows, forge cards, totem slots, picker buttons), and
 * gives the world one builder closure per scene. A builder makes the frame, adds named children,
 * attaches the controller and fills its fields, then adds the few listeners that the builder
 * itself owns. Lists are left without entries: the controller receives a template and a parent
 * instead. Child names and the order in which list fields are filled are part of the contract with
 * the controllers.
 */
#include "ui/heroes/HeroGrowthResources.h"

#include <memory>
#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/heroes/AutoStarUpItem.h"
#include "ui/heroes/BlackSmithScene.h"
#include "ui/heroes/CharacterStarUpgradeViewItem.h"
#include "ui/heroes/ChoosingHeroScene.h"
#include "ui/heroes/StarUpgradeScene.h"
#include "ui/heroes/TotemScene.h"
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
using Screen::NamedSprite;

// The shared widgets the screens are made of.
struct Widgets {
    // The struct is copied into each builder closure below, so the templates are looked up once,
    // at registration, and then shared.
    Engine::TemplatePtr card;
    Engine::TemplatePtr equipmentCard;
    Engine::TemplatePtr filterBar;
    Engine::TemplatePtr preview;
};

// A bare UI object: the caller adds whatever components it needs, and many panels stay plain
// containers or anchors.
GameObject& Panel(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent);
}

// The panel is switched off before it has any children. The builders go on filling it as usual,
// and its content stays hidden until the panel itself is activated.
GameObject& HiddenPanel(const std::string& name, Engine::Transform& parent) {
    GameObject& panel = Panel(name, parent);
    panel.SetActive(false);
    return panel;
}

// The card template must carry a CharacterCardViewItem on its root object, because the result is
// dereferenced at once. The copy is renamed so that several cards under one parent can be told
// apart.
CharacterCardViewItem& AddCard(const Widgets& widgets, const std::string& name, Engine::Transform& parent) {
    GameObject& card = Engine::Instantiate(widgets.card, &parent);
    card.SetName(name);
    return *card.GetComponent<CharacterCardViewItem>();
}

// Makes two nested objects: the view with the ScrollRect, and "Content" inside it. The view comes
// back as the return value and the inner transform through `content`, which is where callers
// parent the entries.
Engine::UI::ScrollRect& AddScroll(const std::string& name, Engine::Transform& parent,
                                  Engine::Transform*& content) {
    GameObject& view = Panel(name, parent);
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    GameObject& inner = Panel("Content", view.transform());
    // The cast relies on objects made by CreateUI having a RectTransform as their transform.
    scroll.content = &static_cast<Engine::RectTransform&>(inner.transform());
    content = &inner.transform();
    return scroll;
}

// Five star images under a row.
Engine::Transform& AddStarRow(const std::string& name, Engine::Transform& parent) {
    GameObject& row = Panel(name, parent);
    for (int i = 0; i < 5; ++i)
        AddImage("Star" + std::to_string(i), row.transform());
    return row.transform();
}

// Used for parts whose alpha should be controlled as one: the group covers everything later placed
// under the panel.
Engine::UI::CanvasGroup& AddGroup(const std::string& name, Engine::Transform& parent) {
    return Panel(name, parent).AddComponent<Engine::UI::CanvasGroup>();
}

// A list entry or selection slot: the card view, Suggest (Image, Plus) hidden, Notify hidden.
void BuildStarEntry(const Widgets& widgets, GameObject& root) {
    auto& item = root.AddComponent<CharacterStarUpgradeViewItem>();
    item.characterCardView = &AddCard(widgets, "Card", root.transform());
    GameObject& suggest = HiddenPanel("Suggest", root.transform());
    // The Suggest panel doubles as the item's default view, so the two images below are shown or
    // hidden together with it.
    item.defaultView = &suggest;
    item.suggestImage = &AddImage("Image", suggest.transform());
    item.plusIconImage = &AddImage("Plus", suggest.transform());
    item.blueSuggestIconSprite = NamedSprite("SuggestBlue");
    item.yellowSuggestIconSprite = NamedSprite("SuggestYellow");
    Engine::UI::Image& notify = AddImage("Notify", root.transform());
    // The whole object is deactivated here, while the forge card's Notify only has its image
    // component disabled. Code that shows either one must undo the matching switch.
    notify.gameObject().SetActive(false);
    item.notifyIcon = &notify;
}

// An auto popup row: Main, Materials/Material0..2, Result and the Tick toggle.
void BuildAutoRow(const Widgets& widgets, GameObject& root) {
    auto& row = root.AddComponent<AutoStarUpItem>();
    row.mainCard = &AddCard(widgets, "Main", root.transform());
    GameObject& materials = Panel("Materials", root.transform());
    // The count comes from the scene's own limit, so a row has as many material cards as the
    // confirm popup built further down.
    for (int i = 0; i < StarUpgradeScene::MaxMaterials; ++i)
        row.requiredCards.emplace_back(
            &AddCard(widgets, "Material" + std::to_string(i), materials.transform()));
    row.resultCard = &AddCard(widgets, "Result", root.transform());
    GameObject& tick = Panel("Tick", root.transform());
    tick.AddComponent<Engine::UI::Image>();
    auto& toggle = tick.AddComponent<Engine::UI::Toggle>();
    // The row starts ticked, and setting it this way raises no value-changed event.
    toggle.SetIsOnWithoutNotify(true);
    row.toggle = &toggle;
}

// "s_starUpgrade": Canvas with Filter, List/Content (entries), Slots/Slot0..3, Name, Stars
// (Current, Upgraded), Confirm, Auto, Model (the preview's anchor), Info (the stat panel: Power,
// MaxLevel, Hp, Atk, Def rows of Current and Upgraded), ConfirmPopup (Stars, Info parent,
// Materials/Material0..2, Yes, Close), ResultPopup (Title, Stars, Line, Stats, Info parent, Effect,
// Close, Skip) and AutoPopup (Rows/Content, Confirm, Close).
void BuildStarUpgradeScene(const Widgets& widgets, const Engine::TemplatePtr& entry,
                           const Engine::TemplatePtr& row) {
    // Screens that pass false here are laid out directly on the frame's canvas. The hero picker
    // leaves the argument out and builds inside the frame's box instead.
    Screen::PopupFrame frame = Screen::BuildPopupFrame(Global::SceneName::StarUpgrade, false);
    Engine::Transform& canvas = frame.canvas->transform();
    // The fields are filled step by step after this call, so the controller cannot rely on them in
    // its constructor.
    auto& screen = AttachController<StarUpgradeScene>(frame);
    // The preview goes under the frame's root rather than the canvas, and no field keeps it. The
    // screen only gets the "Model" anchor made below.
    Engine::Instantiate(widgets.preview, &frame.root->transform());
    GameObject& filter = Engine::Instantiate(widgets.filterBar, &canvas);
    filter.SetName("Filter");
    screen.filterCharacterBar = filter.GetComponent<FilterCharacterBar>();
    Engine::Transform* content = nullptr;
    screen.companionScrollRect = &AddScroll("List", canvas, content);
    screen.entryTemplate = entry;
    screen.entryParent = content;
    GameObject& slots = Panel("Slots", canvas);
    // The bound is inclusive, giving one slot more than there are materials: with a limit of 3, i
    // runs from 0 to 3 and makes Slot0 to Slot3.
    for (int i = 0; i <= StarUpgradeScene::MaxMaterials; ++i) {
        GameObject& slot = Engine::Instantiate(entry, &slots.transform());
        slot.SetName("Slot" + std::to_string(i));
        // The component is found because the entry template's builder puts it on the root, so the
        // slots behave like the list entries.
        screen.selectedCardsView.emplace_back(slot.GetComponent<CharacterStarUpgradeViewItem>());
    }
    screen.characterNameText = &AddText("Name", canvas);
    GameObject& stars = Panel("Stars", canvas);
    screen.parentCurrentStar = &AddStarRow("Current", stars.transform());
    screen.parentUpgradedStar = &AddStarRow("Upgraded", stars.transform());
    screen.yellowStarSprite = NamedSprite("StarYellow");
    screen.pinkStarSprite = NamedSprite("StarPink");
    screen.confirmButton = &AddButton("Confirm", canvas);
    screen.autoButton = &AddButton("Auto", canvas);
    // An empty object: only its transform matters, as the place for the 3D model.
    screen.root3DChar = &Panel("Model", canvas).transform();

    GameObject& info = Panel("Info", canvas);
    screen.infoTransform = &info.transform();
    // Ties a row name to the addresses of the two controller fields that receive its texts, so a
    // single loop can both build the row and fill the fields.
    struct Stat {
        const char* name;
        Engine::Ref<Engine::UI::Text>* current;
        Engine::Ref<Engine::UI::Text>* upgraded;
    };
    // This order also fixes the indexes in statCanvasGroups: Power 0, MaxLevel 1, Hp 2, Atk 3, Def
    // 4. Moving or inserting a row shifts the groups after it.
    for (const Stat& stat : {Stat{"Power", &screen.currentPowerText, &screen.upgradedPowerText},
                             Stat{"MaxLevel", &screen.currentMaxLevelText, &screen.upgradedMaxLevelText},
                             Stat{"Hp", &screen.currentHpText, &screen.upgradedHpText},
                             Stat{"Atk", &screen.currentAtkText, &screen.upgradedAtkText},
                             Stat{"Def", &screen.currentDefText, &screen.upgradedDefText}}) {
        auto& line = AddGroup(stat.name, info.transform());
        screen.statCanvasGroups.emplace_back(&line);
        *stat.current = &AddText("Current", line.transform());
        *stat.upgraded = &AddText("Upgraded", line.transform());
    }

    GameObject& confirm = HiddenPanel("ConfirmPopup", canvas);
    screen.confirmUpgradePopup = &confirm;
    GameObject& popupStars = Panel("Stars", confirm.transform());
    // Names such as "Current" and "Upgraded" repeat across the screen; they are unique only within
    // their own parent.
    screen.parentCurrentStarPopup = &AddStarRow("Current", popupStars.transform());
    screen.parentUpgradedStarPopup = &AddStarRow("Upgraded", popupStars.transform());
    // Left empty, like its counterpart in the result popup: the stat rows exist once, under Info,
    // and are not built again for the popups.
    screen.confirmInfoParent = &Panel("InfoParent", confirm.transform()).transform();
    GameObject& materials = Panel("Materials", confirm.transform());
    for (int i = 0; i < StarUpgradeScene::MaxMaterials; ++i)
        screen.requireCardViews.emplace_back(
            &AddCard(widgets, "Material" + std::to_string(i), materials.transform()));
    // Yes and the Close and Skip buttons are not stored in controller fields. Their listeners are
    // added at the end of this function, so the references are needed only until then.
    Engine::UI::Button& yes = AddButton("Yes", confirm.transform());
    Engine::UI::Button& closeConfirm = AddButton("Close", confirm.transform());

    GameObject& result = HiddenPanel("ResultPopup", canvas);
    screen.resultPopup = &result;
    screen.tittleUpgradeComplete = &AddGroup("Title", result.transform());
    screen.starsGoup = &AddGroup("Stars", result.transform());
    screen.imageLine = &AddGroup("Line", result.transform());
    screen.resultInfoParent = &Panel("InfoParent", result.transform()).transform();
    screen.animEffectObject = &HiddenPanel("Effect", result.transform());
    Engine::UI::Button& closeResult = AddButton("Close", result.transform());
    Engine::UI::Button& skip = AddButton("Skip", result.transform());

    GameObject& autoPopup = HiddenPanel("AutoPopup", canvas);
    screen.autoStarUpPopup = &autoPopup;
    Engine::Transform* rows = nullptr;
    // The returned scroll view is not needed; only its content transform is passed on, as the
    // parent of the auto rows.
    AddScroll("Rows", autoPopup.transform(), rows);
    screen.autoRowTemplate = row;
    screen.autoRowParent = rows;
    screen.autoConfirmButton = &AddButton("Confirm", autoPopup.transform());
    Engine::UI::Button& closeAuto = AddButton("Close", autoPopup.transform());

    // The listeners hold a checked reference instead of a raw pointer, so a click that arrives
    // after the controller is gone does nothing.
    Engine::Ref<StarUpgradeScene> self(&screen);
    // Accepts parameterless member functions of the scene and adds the liveness check around the
    // call, which keeps the three bindings below uniform.
    auto on = [self](Engine::UI::Button& button, void (StarUpgradeScene::*handler)()) {
        button.onClick.AddListener([self, handler] {
            if (self)
                (self.Get()->*handler)();
        });
    };
    on(yes, &StarUpgradeScene::OnConfirmYesClicked);
    on(closeResult, &StarUpgradeScene::OnClosePanelResultButtonClicked);
    on(skip, &StarUpgradeScene::ResultPopupSkip);
    // Closing this popup is only a matter of hiding the panel, so the listener holds the panel
    // itself and the controller is not told.
    Engine::Ref<GameObject> confirmPanel(&confirm);
    closeConfirm.onClick.AddListener([confirmPanel] {
        if (confirmPanel)
            confirmPanel->SetActive(false);
    });
    // Same arrangement for the auto popup: its Close hides the panel without calling the
    // controller.
    Engine::Ref<GameObject> autoPanel(&autoPopup);
    closeAuto.onClick.AddListener([autoPanel] {
        if (autoPanel)
            autoPanel->SetActive(false);
    });
}

// A blacksmith card: a button over the equipment card, Block (hidden), Selected (hidden), Notify.
void BuildForgeCard(const Widgets& widgets, GameObject& root) {
    // The image, the button and the controller share the root object, with the equipment card as a
    // child. The controller's fields then point to these parts, so a copy made from this template
    // is already wired.
    root.AddComponent<Engine::UI::Image>();
    auto& button = root.AddComponent<Engine::UI::Button>();
    auto& controller = root.AddComponent<EquipmentCardController>();
    controller.mainButton = &button;
    GameObject& card = Engine::Instantiate(widgets.equipmentCard, &root.transform());
    card.SetName("Card");
    controller.cardView = card.GetComponent<EquipmentCardView>();
    controller.blockImage = &HiddenPanel("Block", root.transform());
    controller.selectedImage = &HiddenPanel("Selected", root.transform());
    Engine::UI::Image& notify = AddImage("Notify", root.transform());
    // Only the image component is switched off; the object stays active.
    notify.SetEnabled(false);
    controller.notifyIcon = &notify;
}

// Gives the object an animator whose controller holds exactly one state. The clip is named from
// both arguments: "BlacksmithFx" with "equipment_result" gives "BlacksmithFx_equipment_result",
// while the state keeps the plain second name.
Engine::Animator& AddStateAnimator(GameObject& object, const std::string& name, const std::string& state) {
    auto controller = std::make_shared<Engine::AnimatorController>(name);
    controller->AddState(state, Engine::MakeClip(name + "_" + state, 1.0f));
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    return animator;
}

// "s_blacksmith": Canvas with Filters (All, Weapon, Armor, Headgear, Trinket), List/Content, Slots
// (Slot0..2, Preview), Back, Confirm, Effect and ResultPanel (Top, Card, MaxLevel (Current, Next),
// Skill (Current, Next), SkillInfo (Icon, Descriptions/Content/Grade1..5), Stats/Line0..2).
void BuildBlacksmithScene(const Widgets& widgets, const Engine::TemplatePtr& card) {
    Screen::PopupFrame frame = Screen::BuildPopupFrame(Global::SceneName::Blacksmith, false);
    Engine::Transform& canvas = frame.canvas->transform();
    GameObject& filters = Panel("Filters", canvas);
    // Returns the address of the component. It stays usable after the lambda ends because the
    // toggle belongs to the object made under Filters.
    auto toggle = [&](const char* name, bool on) {
        GameObject& object = Panel(name, filters.transform());
        object.AddComponent<Engine::UI::Image>();
        auto& made = object.AddComponent<Engine::UI::Toggle>();
        made.SetIsOnWithoutNotify(on);
        return &made;
    };
    // Only All starts on. Nothing in this builder ties the five toggles together, so keeping them
    // exclusive is not done at this level.
    Engine::UI::Toggle* all = toggle("All", true);
    Engine::UI::Toggle* weapon = toggle("Weapon", false);
    Engine::UI::Toggle* armor = toggle("Armor", false);
    Engine::UI::Toggle* headgear = toggle("Headgear", false);
    Engine::UI::Toggle* trinket = toggle("Trinket", false);
    Engine::Transform* content = nullptr;
    Engine::UI::ScrollRect& scroll = AddScroll("List", canvas, content);
    GameObject& slots = Panel("Slots", canvas);
    // The preview is made from the same template as the three slots, so it too has a button, a
    // block panel and a notify icon.
    auto slot = [&](const std::string& name) {
        GameObject& made = Engine::Instantiate(card, &slots.transform());
        made.SetName(name);
        return made.GetComponent<EquipmentCardController>();
    };
    // Object names count from 0 but the controller's fields count from 1: Slot0 becomes
    // equipmentCardSlot1, Slot2 becomes equipmentCardSlot3.
    EquipmentCardController* slot0 = slot("Slot0");
    EquipmentCardController* slot1 = slot("Slot1");
    EquipmentCardController* slot2 = slot("Slot2");
    EquipmentCardController* preview = slot("Preview");
    Engine::UI::Button& back = AddButton("Back", canvas);
    Engine::UI::Button& confirm = AddButton("Confirm", canvas);
    GameObject& effect = Panel("Effect", canvas);
    Engine::Animator& fx = AddStateAnimator(effect, "BlacksmithFx", "equipment_result");

    GameObject& panel = HiddenPanel("ResultPanel", canvas);
    GameObject& top = Panel("Top", panel.transform());
    auto& topGroup = top.AddComponent<Engine::UI::CanvasGroup>();
    Engine::Animator& topAnimator = AddStateAnimator(top, "BlacksmithTop", "equipment_result_panel_top");
    // This is the plain equipment card, not the forge card, so it has no surrounding button, block
    // or selection panel and is stored as an EquipmentCardView.
    GameObject& resultCard = Engine::Instantiate(widgets.equipmentCard, &panel.transform());
    resultCard.SetName("Card");
    GameObject& maxLevel = Panel("MaxLevel", panel.transform());
    GameObject& skill = Panel("Skill", panel.transform());
    auto& skillInfo = AddGroup("SkillInfo", panel.transform());
    Engine::UI::Image& icon = AddImage("Icon", skillInfo.transform());
    Engine::Transform* descriptions = nullptr;
    Engine::UI::ScrollRect& descriptionScroll =
        AddScroll("Descriptions", skillInfo.transform(), descriptions);
    GameObject& stats = Panel("Stats", panel.transform());

    // Here the controller is attached after most of the widgets exist, and the locals above carry
    // them until the fields can be set. The texts and stat lines are created while the fields are
    // filled.
    auto& screen = AttachController<BlackSmithScene>(frame);
    screen.equipmentCardSlot1 = slot0;
    screen.equipmentCardSlot2 = slot1;
    screen.equipmentCardSlot3 = slot2;
    screen.equipmentCardSlotResult = preview;
    screen.cardTemplate = card;
    screen.cardParent = content;
    screen.filterAllToggle = all;
    screen.filterWeaponToggle = weapon;
    screen.filterArmorToggle = armor;
    screen.filterHeadgearToggle = headgear;
    screen.filterTrinketToggle = trinket;
    screen.backButton = &back;
    screen.confirmButton = &confirm;
    screen.scrollView = &scroll;
    screen.fxAnim = &fx;
    screen.resultPanel = &panel;
    screen.topPanel = &topGroup;
    screen.topPanelAnimator = &topAnimator;
    screen.resultCardView = resultCard.GetComponent<EquipmentCardView>();
    screen.currentMaxLevelText = &AddText("Current", maxLevel.transform());
    screen.nextMaxLevelText = &AddText("Next", maxLevel.transform());
    screen.skillGroup = &skill;
    screen.currentSkillLevelText = &AddText("Current", skill.transform());
    screen.nextSkillLevelText = &AddText("Next", skill.transform());
    screen.skillInfoGroup = &skillInfo;
    screen.skillIconImage = &icon;
    screen.skillDescriptionScroll = &descriptionScroll;
    // Grades count from 1 while the list counts from 0, so the text of grade g sits at index g -
    // 1: Grade1 at 0, Grade5 at 4.
    for (int g = 1; g <= BlackSmithScene::MaxEquipmentLevel; ++g)
        screen.skillDescriptionTexts.emplace_back(&AddText("Grade" + std::to_string(g), *descriptions));
    for (int i = 0; i < 3; ++i)
        screen.statLines.emplace_back(&AddGroup("Line" + std::to_string(i), stats.transform()));
}

// A totem slot: a button over Frame, Lock, Countdown/Label (hidden), Plus and Card (holding a
// hidden hero card).
void BuildTotemSlot(const Widgets& widgets, GameObject& root) {
    // No component records the children of a slot, so code that uses one has to look them up among
    // the children. Renaming or reordering them changes what such a lookup finds.
    root.AddComponent<Engine::UI::Image>();
    root.AddComponent<Engine::UI::Button>();
    AddImage("Frame", root.transform());
    AddImage("Lock", root.transform()).gameObject().SetActive(false);
    GameObject& countdown = HiddenPanel("Countdown", root.transform());
    AddText("Label", countdown.transform());
    AddImage("Plus", root.transform());
    GameObject& holder = Panel("Card", root.transform());
    CharacterCardViewItem& view = AddCard(widgets, "View", holder.transform());
    // With the inner card not interactable, taps are left to the button on the slot's root.
    view.SetButtonInteractable(false);
    // Only the card view is hidden; its "Card" holder stays active, so showing a hero means
    // activating the view.
    view.gameObject().SetActive(false);
}

// "s_totem": Canvas with Main (Level, Model), Heroes/Hero0..4 (Level, Model), Costs (First,
// Second), Slots/Content (the slot items and NewSlot) and RemovePanel (Current, Next, Time, Remove,
// Close).
void BuildTotemScene(const Widgets& widgets, const Engine::TemplatePtr& slot) {
    Screen::PopupFrame frame = Screen::BuildPopupFrame(Global::SceneName::Totem, false);
    Engine::Transform& canvas = frame.canvas->transform();
    auto& screen = AttachController<TotemScene>(frame);
    Engine::Instantiate(widgets.preview, &frame.root->transform());
    GameObject& main = Panel("Main", canvas);
    screen.mainCharLevelText = &AddText("Level", main.transform());
    screen.mainCharPosition = &Panel("Model", main.transform()).transform();
    GameObject& heroes = Panel("Heroes", canvas);
    // Each pass adds one level text and one model anchor, so the same index in both lists belongs
    // to the same hero place.
    for (int i = 0; i < 5; ++i) {
        GameObject& hero = Panel("Hero" + std::to_string(i), heroes.transform());
        screen.followerCharLevelTexts.emplace_back(&AddText("Level", hero.transform()));
        screen.heroPositions.emplace_back(&Panel("Model", hero.transform()).transform());
    }
    GameObject& costs = Panel("Costs", canvas);
    screen.firstCostIcon = &AddImage("First", costs.transform());
    screen.secondCostIcon = &AddImage("Second", costs.transform());
    Engine::Transform* content = nullptr;
    screen.scrollView = &AddScroll("Slots", canvas, content);
    screen.slotTemplate = slot;
    screen.slotParent = content;
    // The button lives inside the scroll content, next to the slot items. It is made first, so
    // slots added later come after it unless they are reordered.
    screen.newSlotButton = &AddButton("NewSlot", *content);
    GameObject& remove = HiddenPanel("RemovePanel", canvas);
    screen.removeHeroPanel = &remove;
    screen.currentHeroView = &AddCard(widgets, "Current", remove.transform());
    screen.nextHeroView = &AddCard(widgets, "Next", remove.transform());
    screen.addOtherText = &AddText("Time", remove.transform());
    screen.removeConfirmButton = &AddButton("Remove", remove.transform());
    Engine::UI::Button& close = AddButton("Close", remove.transform());
    // Close runs the same method as the back key, so both ways out of the remove panel follow one
    // path in the controller.
    Engine::Ref<TotemScene> self(&screen);
    close.onClick.AddListener([self] {
        if (self)
            self->OnKeyBack();
    });
}

// A picker button: a button over Card (a hero card that does not take taps itself).
void BuildHeroButton(const Widgets& widgets, GameObject& root) {
    // As with the totem slot, no controller is attached here; the picker works with the button and
    // the card view that it finds on the copy.
    root.AddComponent<Engine::UI::Image>();
    root.AddComponent<Engine::UI::Button>();
    CharacterCardViewItem& view = AddCard(widgets, "Card", root.transform());
    view.SetButtonInteractable(false);
}

// "s_popupChoosingHero": Canvas with Box holding Filter, List/Content (None first, then the hero
// buttons) and Close.
void BuildChoosingHeroScene(const Widgets& widgets, const Engine::TemplatePtr& heroButton) {
    Screen::PopupFrame frame = Screen::BuildPopupFrame(Global::SceneName::ChoosingHero);
    Engine::Transform& box = frame.box->transform();
    auto& popup = AttachController<ChoosingHeroScene>(frame);
    GameObject& filter = Engine::Instantiate(widgets.filterBar, &box);
    filter.SetName("Filter");
    popup.filterCharacterBar = filter.GetComponent<FilterCharacterBar>();
    Engine::Transform* content = nullptr;
    popup.scrollView = &AddScroll("List", box, content);
    // Created before any hero button exists, which is what puts None first in the content. It
    // starts hidden.
    Engine::UI::Button& none = AddButton("None", *content);
    none.gameObject().SetActive(false);
    popup.noneHeroButton = &none;
    popup.heroButtonTemplate = heroButton;
    popup.heroButtonParent = content;
    Engine::UI::Button& close = AddButton("Close", box);
    // Here too Close goes through OnKeyBack, so the popup ends the same way by button or by key.
    Engine::Ref<ChoosingHeroScene> self(&popup);
    close.onClick.AddListener([self] {
        if (self)
            self->OnKeyBack();
    });
}

}  // namespace

// The templates are loaded during this call and not when a scene is built, which is why the hero
// widgets have to be registered beforehand. The cell templates are made here as well, so each
// screen gets them ready to copy.
void RegisterHeroGrowthScenes(Engine::World& world) {
    Engine::Resources& resources = world.resources();
    Widgets widgets{resources.LoadTemplate("CharacterCardViewItem"),
                    resources.LoadTemplate("EquipmentCardView"), resources.LoadTemplate("FilterCharacterBar"),
                    resources.LoadTemplate("Character3DViewUI")};
    // The closures capture `widgets` by value: they stay in use after this function returns and
    // its locals are gone.
    auto entry = Engine::MakeUITemplate("StarUpgradeEntry",
                                        [widgets](GameObject& root) { BuildStarEntry(widgets, root); });
    auto row =
        Engine::MakeUITemplate("AutoStarUpRow", [widgets](GameObject& root) { BuildAutoRow(widgets, root); });
    auto card =
        Engine::MakeUITemplate("ForgeCard", [widgets](GameObject& root) { BuildForgeCard(widgets, root); });
    auto slot =
        Engine::MakeUITemplate("TotemSlot", [widgets](GameObject& root) { BuildTotemSlot(widgets, root); });
    auto heroButton = Engine::MakeUITemplate("ChoosingHeroButton",
                                             [widgets](GameObject& root) { BuildHeroButton(widgets, root); });
    // The scene closures likewise keep their own copies of the template pointers, so the cell
    // templates live as long as the registered scenes.
    world.RegisterScene(std::string(Global::SceneName::StarUpgrade),
                        [widgets, entry, row] { BuildStarUpgradeScene(widgets, entry, row); });
    world.RegisterScene(std::string(Global::SceneName::Blacksmith),
                        [widgets, card] { BuildBlacksmithScene(widgets, card); });
    world.RegisterScene(std::string(Global::SceneName::Totem),
                        [widgets, slot] { BuildTotemScene(widgets, slot); });
    world.RegisterScene(std::string(Global::SceneName::ChoosingHero),
                        [widgets, heroButton] { BuildChoosingHeroScene(widgets, heroButton); });
}

}  // namespace Brennic::Ui::InGame
