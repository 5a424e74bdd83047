/*
 * Builds the HUD overlay's object tree in code and makes it reachable for the rest of the game.
 * RegisterHudScenes hands BuildOverlayMenu to the world as the scene's builder and fills hooks
 * that look up the live OverlayMenu at the moment of the call, so they can be set before a HUD
 * exists. The builder first creates the objects, part by part, and then attaches the controller
 * and gives it references to them. OverlayMenu reads those references in OnAwake, so a new part
 * has to be both built and assigned here.
 */
#include "ui/hud/HudResources.h"

#include <memory>
#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "framework/ui/ToastMessageController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Screen;

// Returns the rect so that a caller can size an object and keep its rect in one expression, as the
// dropdown builder below does.
Engine::RectTransform& Sized(GameObject& object, float width, float height) {
    Engine::RectTransform& rect = Rect(object);
    rect.sizeDelta = Engine::Vector2(width, height);
    return rect;
}

// The effect's controller: one state and the float "Blend" the HUD sets before each play.
std::shared_ptr<const Engine::AnimatorController> GoldEffectController() {
    auto controller = std::make_shared<Engine::AnimatorController>("CollectGold");
    // The parameter's name must stay the same as the one CollectGoldRoutine passes to SetFloat.
    controller->AddParameter("Blend", Engine::AnimatorControllerParameterType::Float);
    controller->AddState("Collect");
    return controller;
}

// One trigger-offer button: a 120 x 100 button; the HUD clones it once per offer shown.
void BuildTriggerOfferButton(GameObject& root) {
    root.AddComponent<Engine::UI::Image>();
    root.AddComponent<Engine::UI::Button>();
    AddText("Text", root.transform());
    Sized(root, 120, 100);
}

// A hidden red dot "RedDot" on `parent`.
GameObject& AddRedDot(Engine::Transform& parent) {
    GameObject& dot = AddImage("RedDot", parent).gameObject();
    dot.SetActive(false);
    return dot;
}

// "s_overlay_menu": Canvas with Top (Avatar, NickName, Level, ExpBar/Fill and ExpBar/Touch,
// MaxLevel, Power, Gold/Icon and Gold/Count, Ore/Icon, Ore/Count and Ore/Add), Bottom (Tabs/Base,
// Mode, Battle, Formation: toggles with Disabled and Active images and a RedDot; LockCamp, LockMode,
// BossButton), Right (Minimize/Icon, Hidden/List with Quest, Inventory, Mail, Friend), Left
// (Minimize/Icon, Hidden/List with Trader, SevenDays and the hidden TriggerOffer template), Toast
// (the dropdowns' Minimize, Quest, Inventory, Mail, Trader and SevenDays each carry a RedDot),
// (Frame/Text), SubLoading and GoldEffect, the last two hidden.
void BuildOverlayMenu() {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::OverlayMainMenu);
    GameObject& canvasObject = frame.canvas->gameObject();
    Engine::Transform& canvas = canvasObject.transform();
    // This group sits on the canvas root and becomes inputGroup, through which
    // SetButtonsInteractable switches the input of the whole HUD at once.
    auto& group = canvasObject.AddComponent<Engine::UI::CanvasGroup>();

    GameObject& top = AddPanel("Top", canvas);
    Engine::UI::Button& avatar = AddButton("Avatar", top.transform());
    Engine::UI::Text& nick = AddText("NickName", top.transform());
    Engine::UI::Text& level = AddText("Level", top.transform());
    GameObject& bar = AddPanel("ExpBar", top.transform());
    Engine::UI::Image& fill = AddImage("Fill", bar.transform());
    Engine::UI::Button& barTouch = AddButton("Touch", bar.transform());
    GameObject& maxLevel = AddImage("MaxLevel", top.transform()).gameObject();
    // Hidden until UpdateLvlChange finds the account at its last level.
    maxLevel.SetActive(false);
    Engine::UI::Text& power = AddText("Power", top.transform());
    GameObject& gold = AddPanel("Gold", top.transform());
    Engine::UI::Image& goldIcon = AddImage("Icon", gold.transform());
    Engine::UI::Text& goldCount = AddText("Count", gold.transform());
    GameObject& ore = AddPanel("Ore", top.transform());
    Engine::UI::Image& oreIcon = AddImage("Icon", ore.transform());
    Engine::UI::Text& oreCount = AddText("Count", ore.transform());
    Engine::UI::Button& oreAdd = AddButton("Add", ore.transform(), "+");

    GameObject& bottom = AddPanel("Bottom", canvas);
    GameObject& tabs = AddPanel("Tabs", bottom.transform());
    auto& tabGroup = tabs.AddComponent<Engine::UI::ToggleGroup>();
    std::vector<OverlayMenu::ToggleDetail> details;
    std::vector<GameObject*> tabDots;
    Engine::UI::Text* battleLabel = nullptr;
    std::vector<Engine::Ref<Engine::UI::Image>> battleImages;
    // The order of the names fixes the tab indices: 0 Base, 1 Mode, 2 Battle, 3 Formation. The
    // toggle listeners pass these numbers on and the HUD compares them with literals (2 for
    // Battle), so a tab inserted in the middle would shift their meaning.
    for (const char* name : {"Base", "Mode", "Battle", "Formation"}) {
        GameObject& tab = AddPanel(name, tabs.transform());
        Engine::UI::Image& disabled = AddImage("Disabled", tab.transform());
        Engine::UI::Image& active = AddImage("Active", tab.transform());
        Engine::UI::Text& label = AddText("Label", tab.transform(), name);
        GameObject& dot = AddImage("RedDot", tab.transform()).gameObject();
        dot.SetActive(false);
        tabDots.push_back(&dot);
        auto& toggle = tab.AddComponent<Engine::UI::Toggle>();
        const bool battle = std::string_view(name) == "Battle";
        // Battle starts as the chosen tab and the other three start off, without a value-change
        // event being raised.
        toggle.SetIsOnWithoutNotify(battle);
        toggle.SetGroup(&tabGroup);
        OverlayMenu::ToggleDetail detail;
        detail.ToggleTarget = &toggle;
        detail.ImageDisable = &disabled;
        detail.ImageActive = &active;
        detail.TextActive = &label;
        // ToggleDetail::SetActive walks this list and does not look at ImageActive, so the active
        // picture has to be listed here as well to be switched.
        detail.ImagesActive = {Engine::Ref<Engine::UI::Image>(&active)};
        // Comes after the image fields are filled, because it works on them: Battle shows its
        // Active image, and the other tabs show Disabled.
        detail.SetActive(battle);
        details.push_back(std::move(detail));
        if (battle) {
            // The Battle tab's label and its two images are remembered separately because the HUD
            // also gets them outside the list of tabs.
            battleLabel = &label;
            battleImages = {Engine::Ref<Engine::UI::Image>(&disabled),
                            Engine::Ref<Engine::UI::Image>(&active)};
        }
    }
    Engine::UI::Button& lockCamp = AddButton("LockCamp", bottom.transform());
    Engine::UI::Button& lockMode = AddButton("LockMode", bottom.transform());
    auto& bossAnimator =
        AddImage("BossButton", bottom.transform()).gameObject().AddComponent<Engine::Animator>();
    // The boss button's two resting and two moving states.
    bossAnimator.SetRuntimeAnimatorController(TriggerStates(
        "BossButton",
        {"boss_button_open_idle", "boss_button_idle", "boss_button_open", "boss_button_close"}));

    // Plain pointers to the parts of one dropdown; the objects themselves belong to the scene, so
    // the struct may vanish when the builder returns.
    struct Dropdown {
        GameObject* root;
        Engine::UI::Button* minimize;
        Engine::Transform* icon;
        Engine::RectTransform* hidden;
        Engine::RectTransform* list;
    };
    auto dropdown = [&canvas](const char* name, float height) {
        GameObject& root = AddPanel(name, canvas);
        Engine::UI::Button& minimize = AddButton("Minimize", root.transform());
        Engine::UI::Image& icon = AddImage("Icon", minimize.transform());
        GameObject& hidden = AddPanel("Hidden", root.transform());
        GameObject& list = AddPanel("List", hidden.transform());
        // These are the sizes of the open dropdown. The list is 60 taller than the hidden area:
        // height 480 gives an area of 140 x 480 and a list of 160 x 540. CollapseDropdown takes
        // the area's height off the list, so that difference is what remains of it when closed.
        return Dropdown{&root, &minimize, &icon.transform(), &Sized(hidden, 140, height),
                        &Sized(list, 160, height + 60)};
    };
    // The entries below are added to the list and not to the root, so they move and resize with
    // the part that collapses.
    Dropdown right = dropdown("Right", 480);
    Engine::UI::Button& quest = AddButton("Quest", right.list->transform());
    Engine::UI::Button& inventory = AddButton("Inventory", right.list->transform());
    Engine::UI::Button& mail = AddButton("Mail", right.list->transform());
    Engine::UI::Button& friends = AddButton("Friend", right.list->transform());
    Dropdown left = dropdown("Left", 240);
    Engine::UI::Button& trader = AddButton("Trader", left.list->transform());
    Engine::UI::Button& sevenDays = AddButton("SevenDays", left.list->transform());
    Sized(sevenDays.gameObject(), 120, 100);
    // The HUD receives both the template and one instance made from it. The instance stays
    // inactive in the left list, and it is sized by hand to match the SevenDays button beside it.
    auto offerPrefab = Engine::MakeUITemplate("TriggerOffer", BuildTriggerOfferButton);
    GameObject& offer = Engine::Instantiate(offerPrefab, &left.list->transform());
    Sized(offer, 120, 100);
    offer.SetActive(false);

    GameObject& toastRoot = AddPanel("Toast", canvas);
    auto& toastGroup = toastRoot.AddComponent<Engine::UI::CanvasGroup>();
    // The toast lies over the HUD, so its group lets taps through and starts fully transparent.
    toastGroup.blocksRaycasts = false;
    toastGroup.alpha = 0;
    GameObject& toastFrame = AddImage("Frame", toastRoot.transform()).gameObject();
    Engine::UI::Text& toastText = AddText("Text", toastFrame.transform());
    toastFrame.SetActive(false);
    // The presenter sits on the root, which stays active, while the frame below it is the part
    // that starts hidden.
    auto& toast = toastRoot.AddComponent<ToastMessageController>();
    toast.canvasGroup = &toastGroup;
    toast.textMessage = &toastText;
    toast.borderFrame = &Rect(toastFrame);

    GameObject& subLoading = AddImage("SubLoading", canvas).gameObject();
    // Stretched over the canvas so that it covers the whole HUD while SetSubLoadingState shows it.
    Stretch(subLoading);
    subLoading.SetActive(false);
    GameObject& goldEffect = AddPanel("GoldEffect", canvas);
    goldEffect.AddComponent<Engine::Animator>().SetRuntimeAnimatorController(GoldEffectController());
    // The inactive state also means "not playing": PlayAnimCollectGold starts the effect only from
    // here, so an effect left active at the start would block it.
    goldEffect.SetActive(false);

    // From here on the finished parts are handed to the controller. OverlayMenu tests most
    // references before use, so a forgotten assignment tends to show up as a part that silently
    // stays still, not as an error.
    auto& hud = AttachController<OverlayMenu>(frame);
    hud.topRoot = &top;
    hud.botRoot = &bottom;
    hud.popupRightRoot = right.root;
    hud.popupLeftRoot = left.root;
    hud.nickNameText = &nick;
    hud.lvlText = &level;
    hud.powerText = &power;
    hud.metalShardText = &goldCount;
    hud.shinyOreText = &oreCount;
    // The avatar picture is drawn on the button's own image, not on a child.
    hud.avatarImage = avatar.GetComponent<Engine::UI::Image>();
    hud.metalShardIcon = &goldIcon;
    hud.shinyOreIcon = &oreIcon;
    hud.maxLvlNotice = &maxLevel;
    // UpdateTotalExp scales this transform along x, so the fill is handed over as a transform and
    // not as an image.
    hud.expBar = &fill.transform();
    hud.expBarTouch = &barTouch;
    // The details are moved out and must not be read from the local vector after this.
    hud.listToggleDetails = std::move(details);
    hud.btnAvatar = &avatar;
    hud.btnAddShinyOre = &oreAdd;
    hud.btnQuest = &quest;
    hud.btnInventory = &inventory;
    hud.btnMail = &mail;
    hud.btnFriend = &friends;
    hud.btnRightMinimize = right.minimize;
    hud.rightMinimizeIcon = right.icon;
    hud.rightHiddenArea = right.hidden;
    hud.rightDropDownList = right.list;
    hud.traderButton = &trader;
    hud.btnSevenDaysLogin = &sevenDays;
    hud.btnLeftMinimize = left.minimize;
    hud.leftMinimizeIcon = left.icon;
    hud.leftHiddenArea = left.hidden;
    hud.leftDropDownList = left.list;
    hud.triggerOfferButtonTemplate = &offer;
    // This is the template itself, whereas the line above hands over the hidden instance.
    hud.triggerOfferButtonPrefab = offerPrefab;
    // The dots follow the tab order of the loop above, hence 0 for Base, 1 for Mode and 3 for
    // Formation.
    hud.baseTabRedDot = tabDots[0];
    hud.modeTabRedDot = tabDots[1];
    hud.formationTabRedDot = tabDots[3];
    // These dots are created as children of their buttons, so they are hidden together with the
    // button or the dropdown around it.
    hud.questRedDot = &AddRedDot(quest.transform());
    hud.inventoryRedDot = &AddRedDot(inventory.transform());
    hud.mailRedDot = &AddRedDot(mail.transform());
    hud.rightDropdownRedDot = &AddRedDot(right.minimize->transform());
    hud.iapShopRedDot = &AddRedDot(trader.transform());
    hud.eventRedDot = &AddRedDot(sevenDays.transform());
    hud.leftDropdownRedDot = &AddRedDot(left.minimize->transform());
    hud.collectGoldEffect = &goldEffect;
    hud.bossButtonAnimator = &bossAnimator;
    hud.btnUnlockCamp = &lockCamp;
    hud.btnUnlockMode = &lockMode;
    hud.txtToggleBattle = battleLabel;
    hud.arrImgBattle = std::move(battleImages);
    hud.toastMessage = &toast;
    hud.subLoadingCanvas = &subLoading;
    hud.inputGroup = &group;
}

}  // namespace

void RegisterHudScenes(Engine::World& world) {
    // Registering stores the builder under the scene's name; the same constant is returned by
    // OverlayMenu::SceneName, and the two must agree.
    world.RegisterScene(std::string(Global::SceneName::OverlayMainMenu), BuildOverlayMenu);
    Game::GameFlowSeams& flow = world.Get<Game::GameFlowSeams>();
    flow.overlayMenu = []() -> Engine::GameObject* {
        OverlayMenu* hud = OverlayMenu::Instance();
        // Without a HUD the caller gets null and has to test for it.
        return hud ? &hud->gameObject() : nullptr;
    };
    flow.changeOverlayShowSetting = [](OverlayShowSetting setting) {
        if (OverlayMenu* hud = OverlayMenu::Instance())
            hud->ChangeShowSetting(setting);
    };
    // A message sent while no HUD is live is dropped, not kept for later.
    flow.popupToastMessage = [](const std::string& message) {
        if (OverlayMenu* hud = OverlayMenu::Instance())
            hud->PopupToastMessage(message);
    };
}

}  // namespace Brennic::Ui::MainMenu
