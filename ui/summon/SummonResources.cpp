/*
 * Builds the object trees of the two summon scenes in code and wires them to their controllers.
 * RegisterSummonScenes stores two templates and two scene builders in the world, and the trees are
 * made when a builder runs. A builder starts with BuildFrame, adds objects and components, hides
 * the parts that start closed, and attaches the controller last, handing it references to what was
 * built. Tab data for the summon scene is filled through unique_ptrs and then moved into the
 * controller. Button listeners hold an Engine::Ref to their target and test it on each call.
 */
#include "ui/summon/SummonResources.h"

#include <memory>
#include <string>

#include "battle/view/CharacterAnimation.h"
#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "framework/widgets/ProgressBarUI.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/BoxCollider.h"
#include "platform/media/Camera.h"
#include "platform/media/Material.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/summon/GachaCharacter.h"
#include "ui/summon/GachaCinamatic.h"
#include "ui/summon/GachaData.h"
#include "ui/summon/GachaScene.h"
#include "ui/summon/GachaWishListItem.h"
#include "ui/summon/ResetData.h"
#include "ui/summon/RetireData.h"

namespace Brennic::Ui::Gacha {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;

constexpr int kWishListSlots = 3;
constexpr int kRateLabels = 5;
constexpr int kShowcaseStars = 10;
constexpr int kRetireSlots = 5;

using Screen::Rect;
using Screen::Stretch;

// The shared screen parts, placed under an object.
GameObject& Node(const std::string& name, GameObject& parent) {
    return Screen::AddPanel(name, parent.transform());
}
Engine::UI::Image& AddImage(const std::string& name, GameObject& parent) {
    return Screen::AddImage(name, parent.transform());
}
Engine::UI::Text& AddText(const std::string& name, GameObject& parent) {
    return Screen::AddText(name, parent.transform());
}
Engine::UI::Button& AddButton(const std::string& name, GameObject& parent) {
    return Screen::AddButton(name, parent.transform());
}

// Joining the group at creation is what makes the tabs exclude one another, so a new tab must be
// given the same group.
Engine::UI::Toggle& AddToggle(const std::string& name, GameObject& parent, Engine::UI::ToggleGroup& group) {
    GameObject& object = Node(name, parent);
    object.AddComponent<Engine::UI::Image>();
    auto& toggle = object.AddComponent<Engine::UI::Toggle>();
    toggle.SetGroup(&group);
    return toggle;
}

// An animator playing a controller of the named states and triggers.
Engine::Animator& AddAnimator(GameObject& object, const std::string& name, std::vector<std::string> states,
                              std::vector<std::string> triggers, std::vector<std::string> floats = {}) {
    // A fresh controller is made on each call, so two objects given the same name, such as the
    // three boxes, still have separate controllers. Parameters and states are added before the
    // animator receives it.
    auto controller = std::make_shared<Engine::AnimatorController>(name);
    for (const std::string& trigger : triggers)
        controller->AddParameter(trigger, Engine::AnimatorControllerParameterType::Trigger);
    for (const std::string& value : floats)
        controller->AddParameter(value, Engine::AnimatorControllerParameterType::Float);
    // Each state gets its own clip of length 1.0 named after controller and state: "CardFlip" with
    // state "back" yields "CardFlip_back".
    for (const std::string& state : states)
        controller->AddState(state, Engine::MakeClip(name + "_" + state, 1.0f));
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    return animator;
}

// What BuildFrame hands to the rest of a builder: the scene root, the canvases in the order of
// their names, and the event system. AttachController later copies the last two into the
// controller.
struct Frame {
    GameObject* root = nullptr;
    std::vector<Engine::Ref<Engine::UI::Canvas>> canvases;
    Engine::UI::EventSystem* eventSystem = nullptr;
};

// The position of a name in `canvases` decides both its index for CanvasObject and its sorting
// order, so reordering the names changes which canvas is on top.
Frame BuildFrame(std::string_view key, std::vector<std::string> canvases) {
    Frame frame;
    frame.root = &GameObject::CreateUI(std::string(key));
    frame.eventSystem =
        &GameObject::Create("EventSystem", &frame.root->transform()).AddComponent<Engine::UI::EventSystem>();
    int order = 0;
    for (const std::string& name : canvases) {
        auto& canvas =
            GameObject::CreateUI(name, &frame.root->transform()).AddComponent<Engine::UI::Canvas>();
        // The order counts up from 0: with {"Canvas", "Tooltips"} the first gets 0 and the second
        // 1, which draws tooltips over the screen.
        canvas.sortingOrder = order++;
        frame.canvases.emplace_back(&canvas);
    }
    return frame;
}

// The index is not checked; it must be below the number of names given to BuildFrame.
GameObject& CanvasObject(const Frame& frame, size_t index) {
    return frame.canvases[index]->gameObject();
}

// T needs the members canvasArray and eventSystem. Both scenes call this after their tree is
// complete, then assign the remaining fields on the returned reference.
template <class T>
T& AttachController(const Frame& frame) {
    auto& controller = frame.root->AddComponent<T>();
    controller.canvasArray = frame.canvases;
    controller.eventSystem = frame.eventSystem;
    return controller;
}

// A wish list row: a toggle (the row) over Icon, Name, Slots/Slot0.. (each a button over Empty and
// Card) and Block, the tap catcher shown while the row is closed.
void BuildWishListRow(GameObject& root) {
    // The toggle, its image and the row component share the root object, so the instance of this
    // template is itself the thing to tap.
    root.AddComponent<Engine::UI::Image>();
    auto& toggle = root.AddComponent<Engine::UI::Toggle>();
    auto& row = root.AddComponent<GachaWishListItem>();
    row.CurrentToggle = &toggle;
    row.raceIcon = &AddImage("Icon", root);
    row.raceText = &AddText("Name", root);
    GameObject& slots = Node("Slots", root);
    for (int i = 0; i < kWishListSlots; ++i) {
        Engine::UI::Button& button = AddButton("Slot" + std::to_string(i), slots);
        auto& slot = button.gameObject().AddComponent<GachaSelectWishlist>();
        slot.baseButton = &button;
        slot.defaultSpriteData = &Node("Empty", button.gameObject());
        GameObject& card = Node("Card", button.gameObject());
        auto& view = card.AddComponent<WishListCard>();
        view.avatarImage = &card.AddComponent<Engine::UI::Image>();
        // The card picture lies over the slot's button; not being a raycast target, it lets taps
        // through to that button.
        view.avatarImage->raycastTarget = false;
        // A slot starts empty: Card is hidden and Empty stays visible.
        card.SetActive(false);
        slot.characterCardViewItem = &view;
        // Slots are appended in creation order, so heroButtons[i] is the object named Slot
        // followed by i.
        row.heroButtons.emplace_back(&slot);
    }
    // Made after Slots so that it comes later among the siblings and covers the slot buttons,
    // which is how it can catch their taps.
    Engine::UI::Image& block = AddImage("Block", root);
    Stretch(block.gameObject());
    row.blockRaycaster = &block;
    // The listener holds a Ref rather than the reference itself, so a toggle change that arrives
    // after the row is gone does nothing.
    Engine::Ref<GachaWishListItem> bound(&row);
    toggle.onValueChanged.AddListener([bound](bool isOn) {
        if (bound)
            bound->OnWishListToggleChanged(isOn);
    });
}

// A hero card of the wish list grid: a button over Avatar and Highlight.
void BuildWishListCard(GameObject& root) {
    root.AddComponent<Engine::UI::Image>();
    auto& button = root.AddComponent<Engine::UI::Button>();
    auto& card = root.AddComponent<WishListCard>();
    card.button = &button;
    card.avatarImage = &AddImage("Avatar", root);
    // As in the row's slots, the picture must not take the tap meant for the button on the root.
    card.avatarImage->raycastTarget = false;
    GameObject& highlight = Node("Highlight", root);
    // A card starts unpicked, with its highlight hidden.
    highlight.SetActive(false);
    card.highlightFrame = &highlight;
    Engine::Ref<WishListCard> bound(&card);
    // The tap goes to the component on the same object, and OnClicked takes no argument, so the
    // card itself has to know which hero it shows.
    button.onClick.AddListener([bound] {
        if (bound)
            bound->OnClicked();
    });
}

// An instance of `source` named `name` under `parent`; none, logged, when the template is missing.
GameObject* Place(const Engine::TemplatePtr& source, GameObject& parent, const std::string& name) {
    // A missing template costs one widget and not the scene: callers test the result and leave the
    // matching reference empty.
    if (!source) {
        Engine::Log::Error("GachaScene: no template for " + name + " is registered");
        return nullptr;
    }
    GameObject& made = Engine::Instantiate(source, &parent.transform());
    // Renamed after instantiation, so the object carries the name of its place in the tree and not
    // the template's.
    made.SetName(name);
    return &made;
}

// A hero list: Filter (the race filter), Scroll/Content (the cards) and NoMaterial (hidden).
struct HeroList {
    Engine::Ref<InGame::FilterCharacterBar> filter;
    Engine::Ref<Engine::UI::ScrollRect> scroll;
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<GameObject> noMaterial;
};
// Shared by the reset and retire tabs. The filter may come back empty when its template is not
// registered; the other three references are set regardless.
HeroList BuildHeroList(GameObject& panel, const Engine::Resources& resources) {
    HeroList list;
    if (GameObject* filter = Place(resources.LoadTemplate("FilterCharacterBar"), panel, "Filter"))
        list.filter = filter->GetComponent<InGame::FilterCharacterBar>();
    GameObject& scrollObject = Node("Scroll", panel);
    auto& scroll = scrollObject.AddComponent<Engine::UI::ScrollRect>();
    // The list scrolls up and down only.
    scroll.horizontal = false;
    GameObject& content = Node("Content", scrollObject);
    content.AddComponent<Engine::UI::GridLayoutGroup>().constraintCount = 5;
    // The same object is both the rectangle being scrolled and the parent handed out as `content`,
    // so cards instantiated under it scroll and are laid out by the grid.
    scroll.content = &Rect(content);
    list.scroll = &scroll;
    list.content = &content.transform();
    GameObject& empty = Node("NoMaterial", panel);
    AddText("Text", empty);
    // Hidden at first; the tab receives the reference and can show it when the list has nothing to
    // offer.
    empty.SetActive(false);
    list.noMaterial = &empty;
    return list;
}

// The reset tab: the hero list, Selected (Card, the picked hero, and None), Refund (the cells),
// Shop, and ResetButton with the price's Icon and Amount.
void BuildResetTab(GachaScene::ResetData& tab, GameObject& panel, const Engine::Resources& resources) {
    const HeroList list = BuildHeroList(panel, resources);
    tab.filterCharacterBar = list.filter;
    tab.resetScrollRect = list.scroll;
    tab.cardParent = list.content;
    tab.noMaterial = list.noMaterial;
    // Kept on the tab as well as used just below for the Selected card, so the list cards and the
    // picked card come from one template. It must be loaded before Place is called.
    tab.cardTemplate = resources.LoadTemplate("CharacterCardViewItem");
    GameObject& selected = Node("Selected", panel);
    if (GameObject* card = Place(tab.cardTemplate, selected, "Card")) {
        // Card is hidden and None stays visible, which is the state with no hero picked.
        card->SetActive(false);
        tab.selectCharacterCard = card->GetComponent<InGame::CharacterCardViewItem>();
    }
    tab.selectCharacterCardNone = &Node("None", selected);
    GameObject& refund = Node("Refund", panel);
    // The refund area is left without cells; the tab gets the cell template and the parent to put
    // them under.
    tab.itemCellTemplate = resources.LoadTemplate("InventoryItem");
    tab.itemCellParent = &refund.transform();
    tab.buttonShop = &AddButton("Shop", panel);
    Engine::UI::Button& reset = AddButton("ResetButton", panel);
    tab.buttonReset = &reset;
    // Icon and Amount are children of the button, so the price moves and hides together with it.
    tab.iconCurReset = &AddImage("Icon", reset.gameObject());
    tab.txtCur = &AddText("Amount", reset.gameObject());
}

// The retire tab: the hero list, Slots/Slot0.. (each a None object and a Card, hidden), Shop,
// RetireButton, AutoSelect and AutoRetire (the switch).
void BuildRetireTab(GachaScene::RetireData& tab, GameObject& panel, const Engine::Resources& resources) {
    const HeroList list = BuildHeroList(panel, resources);
    tab.filterCharacterBar = list.filter;
    tab.retireScrollRect = list.scroll;
    tab.cardParent = list.content;
    tab.noMaterial = list.noMaterial;
    tab.cardTemplate = resources.LoadTemplate("CharacterCardViewItem");
    GameObject& slots = Node("Slots", panel);
    // An entry is pushed even when the card template is missing, with CharacterCardView left
    // empty. That keeps listSelectHero at five entries, with index i matching the object named
    // Slot followed by i.
    for (int i = 0; i < kRetireSlots; ++i) {
        GameObject& slot = Node("Slot" + std::to_string(i), slots);
        SelectHeroView view;
        view.CharacterNone = &Node("None", slot);
        if (GameObject* card = Place(tab.cardTemplate, slot, "Card")) {
            card->SetActive(false);
            view.CharacterCardView = card->GetComponent<InGame::CharacterCardViewItem>();
        }
        // The view is copied into the list, so its fields have to be filled before this line.
        tab.listSelectHero.push_back(view);
    }
    tab.buttonShop = &AddButton("Shop", panel);
    tab.buttonRetire = &AddButton("RetireButton", panel);
    tab.buttonAutoSelect = &AddButton("AutoSelect", panel);
    GameObject& toggle = Node("AutoRetire", panel);
    toggle.AddComponent<Engine::UI::Image>();
    // Unlike the tab toggles this one joins no group, so it switches on and off independently.
    tab.toggleAuto = &toggle.AddComponent<Engine::UI::Toggle>();
}

// "s_gacha": Canvas/Header/Slot0..3 (Icon, Count), Canvas/Tabs/Summon|Reset|Retire (toggles of one
// group), Canvas/Summon (the summon tab: Types/Type0..2 with Icon, BackGround and Box, Summon1 and
// Summon10 with Icon and Amount, Rates with RatePanel/Rate0..4, Chest with Bar, WishListButton,
// WishList with Rows, HeroList/Scroll/Grid and Close, Figure), Canvas/Reset and Canvas/Retire (the
// two tabs above), and
// Tooltips (the tooltip layer on a canvas of its own).
void BuildGachaScene(const Engine::TemplatePtr& rowTemplate, const Engine::TemplatePtr& cardTemplate,
                     const Engine::TemplatePtr& tooltipLayer, const Engine::Resources& resources) {
    // The order of the names fixes the indexes used below: 0 is the screen, 1 the tooltip canvas.
    Frame frame = BuildFrame(Global::SceneName::Gacha, {"Canvas", "Tooltips"});
    GameObject& canvas = CanvasObject(frame, 0);
    // Without a registered tooltip layer the second canvas simply stays empty, and nothing is
    // logged.
    if (tooltipLayer)
        Engine::Instantiate(*tooltipLayer, &CanvasObject(frame, 1).transform());

    // Three parallel lists: index i in each refers to the same header slot, so they must be filled
    // together.
    std::vector<Engine::Ref<GameObject>> slots;
    std::vector<Engine::Ref<Engine::UI::Image>> icons;
    std::vector<Engine::Ref<Engine::UI::Text>> counts;
    GameObject& header = Node("Header", canvas);
    for (size_t i = 0; i < GachaScene::HeaderSlots; ++i) {
        GameObject& slot = Node("Slot" + std::to_string(i), header);
        slots.emplace_back(&slot);
        icons.emplace_back(&AddImage("Icon", slot));
        counts.emplace_back(&AddText("Count", slot));
    }

    GameObject& tabs = Node("Tabs", canvas);
    // One group for the three tab toggles, so that switching one on switches the others off.
    auto& group = tabs.AddComponent<Engine::UI::ToggleGroup>();
    Engine::UI::Toggle& summonToggle = AddToggle("Summon", tabs, group);
    Engine::UI::Toggle& resetToggle = AddToggle("Reset", tabs, group);
    Engine::UI::Toggle& retireToggle = AddToggle("Retire", tabs, group);

    // Owned here until it is moved into the controller near the end; after that move `tab` is null
    // and must not be used.
    auto tab = std::make_unique<GachaScene::GachaData>();
    GameObject& summon = Node("Summon", canvas);
    tab->GroupButton = &summonToggle;
    tab->MainPanel = &summon;

    GameObject& types = Node("Types", summon);
    for (int i = 0; i < 3; ++i) {
        Engine::UI::Button& button = AddButton("Type" + std::to_string(i), types);
        GachaTypeView view;
        view.Button = &button;
        view.GachaIcon = &AddImage("Icon", button.gameObject());
        Engine::UI::Image& background = AddImage("BackGround", button.gameObject());
        // The background sits on top of the type's button and would otherwise take its taps.
        background.raycastTarget = false;
        // Each type starts at the unselected height, so that selecting one means changing the
        // height of the stored BackGround rectangle.
        Rect(background.gameObject()).sizeDelta =
            Engine::Vector2(300, GachaScene::GachaData::UnselectedHeight);
        view.BackGround = &Rect(background.gameObject());
        GameObject& box = Node("Box", button.gameObject());
        // The box of a type starts hidden, in step with the unselected height.
        box.SetActive(false);
        view.gachaBox = &box;
        // Pushed last because the list stores a copy; index i belongs to the button named Type
        // followed by i.
        tab->gachaTypeViews.push_back(view);
    }
    // Takes the three tab fields by reference and fills them, so the single and tenfold summon
    // buttons cannot drift apart in structure.
    auto summonButton = [&](const std::string& name, Engine::Ref<Engine::UI::Button>& button,
                            Engine::Ref<Engine::UI::Image>& icon, Engine::Ref<Engine::UI::Text>& amount) {
        Engine::UI::Button& made = AddButton(name, summon);
        button = &made;
        icon = &AddImage("Icon", made.gameObject());
        amount = &AddText("Amount", made.gameObject());
    };
    summonButton("Summon1", tab->summon1Button, tab->summon1IconImage, tab->itemUse1Text);
    summonButton("Summon10", tab->summon10Button, tab->summon10IconImage, tab->itemUse2Text);

    GameObject& rates = Node("Rates", summon);
    tab->gachaRateButton = &AddButton("RateButton", rates);
    GameObject& ratePanel = Node("RatePanel", rates);
    // rateTexts[i] is the label named Rate followed by i, five in all, so whatever fills them
    // relies on this order.
    for (int i = 0; i < kRateLabels; ++i)
        tab->rateTexts.emplace_back(&AddText("Rate" + std::to_string(i), ratePanel));
    // The rates start closed; RateButton stays outside the panel and therefore remains reachable.
    ratePanel.SetActive(false);
    tab->ratePanel = &ratePanel;

    Engine::UI::Button& chest = AddButton("Chest", summon);
    tab->rewardButton = &chest;
    // The chest's controller has two states and no parameters, so there is no trigger to set: a
    // change of state has to name the state.
    tab->rewardAnim =
        &AddAnimator(chest.gameObject(), "Chest", {"treasure_chest", "treasure_chest_small_open"}, {});
    GameObject& bar = Node("Bar", chest.gameObject());
    auto& progress = bar.AddComponent<ProgressBarUI>();
    // The bar needs both its fill rectangle and its text before use, and both are children of Bar.
    progress.barFill = &Rect(Node("Fill", bar));
    progress.progressText = &AddText("Text", bar);
    tab->rewardProgressBar = &progress;

    tab->buttonWishList = &AddButton("WishListButton", summon);
    GameObject& wishList = Node("WishList", summon);
    Stretch(wishList);
    // Black at 60 percent opacity, stretched over the tab: the screen behind stays visible but
    // dimmed.
    wishList.AddComponent<Engine::UI::Image>().color = Engine::Color(0, 0, 0, 0.6f);
    GameObject& rows = Node("Rows", wishList);
    // Lets the group have no toggle on, so an open row can be closed without opening another.
    rows.AddComponent<Engine::UI::ToggleGroup>().allowSwitchOff = true;
    tab->popupWishList = &wishList;
    // The template and its parent are stored, not instances: Rows is empty when the scene is
    // built.
    tab->wishListItemTemplate = rowTemplate;
    tab->wishListItemParent = &rows.transform();
    tab->raceColors = {Engine::Color(0.95f, 0.8f, 0.4f, 1), Engine::Color(0.5f, 0.9f, 0.4f, 1),
                       Engine::Color(0.4f, 0.8f, 1, 1)};
    GameObject& heroList = Node("HeroList", wishList);
    GameObject& scrollObject = Node("Scroll", heroList);
    auto& scroll = scrollObject.AddComponent<Engine::UI::ScrollRect>();
    scroll.horizontal = false;
    GameObject& grid = Node("Grid", scrollObject);
    grid.AddComponent<Engine::UI::GridLayoutGroup>().constraintCount = 5;
    // Grid is both the scrolled content and the parent of the hero cards, as in BuildHeroList, but
    // here without a filter or an empty notice.
    scroll.content = &Rect(grid);
    tab->panelHeroList = &heroList;
    tab->heroCardTemplate = cardTemplate;
    tab->selectHeroTransformParent = &grid.transform();
    tab->wishListScrollRect = &scroll;
    Engine::UI::Button& close = AddButton("Close", wishList);
    // The popup is hidden as a whole once its children exist; opening it needs just this one
    // object activated.
    wishList.SetActive(false);

    GameObject& figure = Node("Figure", summon);
    // The trigger names are the contract with GachaCharacter: a trigger set under another name
    // would find no parameter on this controller.
    figure.AddComponent<GachaCharacter>().animator =
        &AddAnimator(figure, "Figure", {"idle", "action1", "action2"}, {"TriggerAction1", "TriggerAction2"});

    auto reset = std::make_unique<GachaScene::ResetData>();
    GameObject& resetPanel = Node("Reset", canvas);
    reset->GroupButton = &resetToggle;
    reset->MainPanel = &resetPanel;
    BuildResetTab(*reset, resetPanel, resources);
    // Reset and Retire are built in full and then hidden, while the Summon panel is left active,
    // so the scene starts on the summon tab.
    resetPanel.SetActive(false);
    auto retire = std::make_unique<GachaScene::RetireData>();
    GameObject& retirePanel = Node("Retire", canvas);
    retire->GroupButton = &retireToggle;
    retire->MainPanel = &retirePanel;
    BuildRetireTab(*retire, retirePanel, resources);
    retirePanel.SetActive(false);

    // The controller is added only now, so everything it is given already exists.
    auto& screen = AttachController<GachaScene>(frame);
    screen.currenyObjects = slots;
    screen.currencyIcons = icons;
    screen.currencyTexts = counts;
    // Ownership of the three tabs passes to the screen. The widget references inside them stay
    // valid because the moves carry the pointers and not the objects.
    screen.gachaData = std::move(tab);
    screen.resetData = std::move(reset);
    screen.retireData = std::move(retire);
    Engine::Ref<GachaScene> bound(&screen);
    // The close button shares the summon tab's back handler. It reaches the tab through the screen
    // at tap time, since the local pointer was moved away above.
    close.onClick.AddListener([bound] {
        if (bound)
            bound->gachaData->OnKeyBack();
    });
}

// One card of the reveal, named `name`, at `position` in front of the card camera: a box collider
// tagged as a card, a renderer, the flip and idle animators and the three glows.
GachaCinematicCard& BuildCard(const std::string& name, GameObject& parent, const Engine::Vector3& position,
                              const Engine::MaterialPtr& material) {
    GameObject& object = GameObject::Create(name, &parent.transform());
    // The tag marks the object as a card for hit tests, apart from anything else a ray might meet.
    object.SetTag(GachaCinamatic::CardTag);
    object.transform().localPosition = position;
    auto& collider = object.AddComponent<Engine::BoxCollider>();
    collider.size = Engine::Vector3(1.6f, 2.4f, 0.1f);
    // The card cannot be hit until its collider is enabled, which keeps taps from landing on it
    // before it is ready.
    collider.SetEnabled(false);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    // The material is shared: the ten cards and the single card use one object, so a change to the
    // material itself would show on all eleven.
    renderer.SetSharedMaterial(material);
    auto& card = object.AddComponent<GachaCinematicCard>();
    card.boxCollider = &collider;
    card.cardRenderer = &renderer;
    // The flip and idle animators live on separate child objects, so each runs its own controller
    // and neither replaces the other.
    card.flipAnimator = &AddAnimator(GameObject::Create("Flip", &object.transform()), "CardFlip",
                                     {"back", "flip"}, {"TriggerCardFlip"});
    // Idle is driven by a float, passed in the last list, where the flip uses a trigger.
    card.idleAnimator = &AddAnimator(GameObject::Create("Idle", &object.transform()), "CardIdle", {"idle"},
                                     {}, {"IdleBlend"});
    // Three empty objects, one for each rarity glow. They are left active here, so showing one
    // alone means switching the others off.
    card.commonCardEffect = &GameObject::Create("CommonEffect", &object.transform());
    card.eliteCardEffect = &GameObject::Create("EliteEffect", &object.transform());
    card.legendCardEffect = &GameObject::Create("LegendEffect", &object.transform());
    return card;
}

// "s_gacha_cinematic": the 3D stage (World: CardCamera looking along +z from z = -10, OpenBox, the
// three Box0..2, Cards/0..9 in two rows of five, Single/Card, Showcase/Rotation/Character) and
// Canvas/CardPhase (a group: TapArea, OpenAll, Confirm) and Canvas/ViewHero (Fade, Name, Race,
// Stars/Star0..9, ActiveSkill, PassiveSkill, Continue).
void BuildGachaCinematic() {
    Frame frame = BuildFrame(Global::SceneName::GachaCinematic, {"Canvas"});
    GameObject& canvas = CanvasObject(frame, 0);
    // The stage hangs under the scene root, beside the canvas, so both belong to one tree.
    GameObject& stage = GameObject::Create("World", &frame.root->transform());
    GameObject& cameraObject = GameObject::Create("CardCamera", &stage.transform());
    // The cards lie at z = 0, which puts them ten units in front of the camera.
    cameraObject.transform().localPosition = Engine::Vector3(0, 0, -10);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();

    auto& screenAnimator = AddAnimator(GameObject::Create("OpenBox", &stage.transform()), "OpenBox",
                                       {"idle", "drop"}, {"TriggerDropbox"});
    std::vector<Engine::Ref<Engine::Animator>> boxes;
    for (int i = 0; i < 3; ++i) {
        GameObject& box = GameObject::Create("Box" + std::to_string(i), &stage.transform());
        boxes.emplace_back(
            &AddAnimator(box, "Box", {"idle", "normal", "legend"}, {"NormalDrop", "LegendDrop"}));
        // The three boxes start hidden; the drop that is shown activates the one it needs.
        box.SetActive(false);
    }

    auto material = std::make_shared<Engine::Material>("GachaCard", "Card");
    GameObject& cards = GameObject::Create("Cards", &stage.transform());
    std::vector<Engine::Ref<GachaCinematicCard>> listCards;
    // A card is named with its plain index, the form SummonRules::TappedCardIndex can parse back
    // into a position in listCards.
    for (int i = 0; i < static_cast<int>(GachaCinamatic::MaxCards); ++i) {
        // Columns run from -2 to 2 and are spaced 2 apart: card 0 is at (-4, 1.5), card 7 at (0,
        // -1.5), since 7 % 5 - 2 is 0, and card 9 at (4, -1.5). With colliders 1.6 wide and 2.4
        // high, neighbours never overlap. `i` must stay signed, or the subtraction would wrap.
        const Engine::Vector3 position(static_cast<float>(i % 5 - 2) * 2.0f, i < 5 ? 1.5f : -1.5f, 0);
        listCards.emplace_back(&BuildCard(std::to_string(i), cards, position, material));
    }
    // The parent is hidden and the cards are left active, so one call shows the whole set.
    cards.SetActive(false);
    GameObject& single = GameObject::Create("Single", &stage.transform());
    // Its name is not a number, which works because TappedCardIndex answers 0 without reading the
    // name when a single card is in use.
    GachaCinematicCard& singleCard = BuildCard("Card", single, Engine::Vector3(0, 0, 0), material);
    single.SetActive(false);

    GameObject& showcase = GameObject::Create("Showcase", &stage.transform());
    GameObject& rotation = GameObject::Create("Rotation", &showcase.transform());
    GameObject& character = GameObject::Create("Character", &rotation.transform());
    auto& animation = character.AddComponent<Game::View::CharacterAnimation>();

    GameObject& phase = Node("CardPhase", canvas);
    Stretch(phase);
    auto& phaseGroup = phase.AddComponent<Engine::UI::CanvasGroup>();
    // Added before the two buttons so that they come later among the siblings and receive their
    // own taps.
    GameObject& tapArea = Node("TapArea", phase);
    Stretch(tapArea);
    // Fully transparent but still an image, so it can be hit by the pointer and feed the event
    // trigger.
    tapArea.AddComponent<Engine::UI::Image>().color = Engine::Color(0, 0, 0, 0);
    auto& trigger = tapArea.AddComponent<Engine::UI::EventTrigger>();
    Engine::UI::Button& openAll = AddButton("OpenAll", phase);
    Engine::UI::Button& confirm = AddButton("Confirm", phase);
    phase.SetActive(false);

    GameObject& viewHero = Node("ViewHero", canvas);
    Stretch(viewHero);
    Engine::UI::Image& fade = AddImage("Fade", viewHero);
    Stretch(fade.gameObject());
    // The fade covers the whole view; were it a raycast target, it could swallow taps meant for
    // what lies under it.
    fade.raycastTarget = false;
    Engine::UI::Text& name = AddText("Name", viewHero);
    Engine::UI::Image& race = AddImage("Race", viewHero);
    GameObject& stars = Node("Stars", viewHero);
    std::vector<Engine::Ref<Engine::UI::Image>> starImages;
    // Ten stars are made up front and stored in order, so showing a star count means toggling or
    // recolouring the images, not creating them.
    for (int i = 0; i < kShowcaseStars; ++i)
        starImages.emplace_back(&AddImage("Star" + std::to_string(i), stars));
    Engine::UI::Button& activeSkill = AddButton("ActiveSkill", viewHero);
    Engine::UI::Button& passiveSkill = AddButton("PassiveSkill", viewHero);
    GameObject& continueObject = Node("Continue", viewHero);
    Stretch(continueObject);
    auto& continueGroup = continueObject.AddComponent<Engine::UI::CanvasGroup>();
    Engine::UI::Button& continueButton = AddButton("Button", continueObject);
    // The button fills the view, so a tap almost anywhere continues. The group object around it
    // starts hidden, which blocks that tap until it is shown.
    Stretch(continueButton.gameObject());
    continueObject.SetActive(false);
    viewHero.SetActive(false);

    // Attached while the card phase, the hero view, the boxes and both card parents are hidden, so
    // the controller decides what appears first.
    auto& screen = AttachController<GachaCinamatic>(frame);
    screen.canvasGroupOpenCard = &phaseGroup;
    screen.boxGachaAnimator = boxes;
    screen.openBoxAnimator = &screenAnimator;
    screen.openBoxCamera = &camera;
    screen.cardTransformParent = &cards;
    screen.listCards = listCards;
    screen.cardSummon1TransformParent = &single;
    screen.cardSummon1 = &singleCard;
    // The order common, elite, legendary must match the indexes 0, 1 and 2 returned by
    // SummonRules::CardBorderIndex.
    screen.cardBorders = {Engine::MakeTexture("card_border_common"), Engine::MakeTexture("card_border_elite"),
                          Engine::MakeTexture("card_border_legendary")};
    screen.buttonConfirm = &confirm;
    screen.buttonOpenAll = &openAll;
    screen.transitionEffect = &fade;
    screen.viewHeroBase = &viewHero;
    // This group belongs to Continue, not to the whole hero view, so fading it leaves the name,
    // stars and skills as they are.
    screen.canvasGroupViewHero = &continueGroup;
    screen.heroNameText = &name;
    screen.raceIconImage = &race;
    screen.listStartImages = starImages;
    // The controller wants the picture of each skill button, so the Image is fetched from the
    // button's own object.
    screen.activeSkillImage = activeSkill.gameObject().GetComponent<Engine::UI::Image>();
    screen.passiveSkillImage = passiveSkill.gameObject().GetComponent<Engine::UI::Image>();
    screen.characterBaseTransform = &character.transform();
    screen.characterAnimation = &animation;
    // The parent of Character: turning it rotates the figure while the character's own transform
    // stays untouched.
    screen.dragRotation = &rotation.transform();

    // Shared by the four listeners below. OpenAll and Confirm get none here; the controller
    // receives those two buttons as fields.
    Engine::Ref<GachaCinamatic> bound(&screen);
    // The pointer event is passed on because the handler needs the tap's position to work out what
    // was hit.
    trigger.onPointerClick.AddListener([bound](Engine::UI::PointerEventData& data) {
        if (bound)
            bound->OnClickOutUi(data);
    });
    continueButton.onClick.AddListener([bound] {
        if (bound)
            bound->OnTapViewHeroComplete();
    });
    activeSkill.onClick.AddListener([bound] {
        if (bound)
            bound->OnActiveSkillClicked();
    });
    passiveSkill.onClick.AddListener([bound] {
        if (bound)
            bound->OnPassiveSkillClicked();
    });
}

}  // namespace

// Templates are made and registered first, then the scene builders that depend on them. The scenes
// themselves are not built here.
void RegisterSummonScenes(Engine::World& world) {
    Engine::TemplatePtr row = Engine::MakeUITemplate("GachaWishListItem", BuildWishListRow);
    Engine::TemplatePtr card = Engine::MakeUITemplate("WishListCard", BuildWishListCard);
    Engine::Resources& resources = world.resources();
    resources.AddTemplate("GachaWishListItem", row);
    resources.AddTemplate("WishListCard", card);
    // A plain pointer for the builder to capture. The builder is stored in this same world, which
    // has to be alive when the scene is built.
    Engine::World* target = &world;
    // The row and card templates are captured by value and so stay alive with the builder.
    // ToolTipLayer and the widget templates are looked up when the scene is built, so they may be
    // registered after this call.
    world.RegisterScene(std::string(Global::SceneName::Gacha), [row, card, target] {
        BuildGachaScene(row, card, target->resources().LoadTemplate("ToolTipLayer"), target->resources());
    });
    world.RegisterScene(std::string(Global::SceneName::GachaCinematic), [] { BuildGachaCinematic(); });
}

}  // namespace Brennic::Ui::Gacha
