/*
 * Builds the store's screens, popups and tiles as object trees in code and registers them with the
 * world. RegisterStoreScenes loads the shared cell templates, makes the tile and slot templates
 * from them, and registers one builder per scene that holds the templates it needs. A scene
 * builder makes the frame first, then the children under the canvas, and last attaches the
 * controller to the root and fills in its references. Some builders also connect button clicks to
 * the controller; other controllers get the bare buttons. The last step fills the hooks through
 * which the game flow and the server reach the store.
 */
#include "ui/store/StoreResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/widgets/ToolTip.h"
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
#include "server/manager/ServerSeams.h"
#include "ui/store/BundleItem.h"
#include "ui/store/IAPManager.h"
#include "ui/store/OffersResources.h"
#include "ui/store/PopupBundleInfo.h"
#include "ui/store/PurchasingItemScene.h"
#include "ui/store/SceneIAP.h"
#include "ui/store/StoreScene.h"
#include "ui/widgets/GameFlowSeams.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupConfirmPurchase.h"
#include "ui/widgets/RewardItems.h"

namespace Brennic::Ui {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;

Engine::UI::Text& AddText(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Text>();
}

Engine::UI::Image& AddImage(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Image>();
}

// The Image is added before the Button and sits on the same object; callers get only the Button
// and reach the object through it.
Engine::UI::Button& AddButton(const std::string& name, Engine::Transform& parent) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    return object.AddComponent<Engine::UI::Button>();
}

GameObject& AddPanel(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent);
}

// Plain pointers into the tree that BuildFrame made, owning nothing. at() is the parent for a
// screen's content and dereferences canvas, so it may be used only once BuildFrame has filled the
// frame.
struct Frame {
    GameObject* root = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::EventSystem* eventSystem = nullptr;
    Engine::Transform& at() const { return canvas->transform(); }
};

// A screen's root named by its key, with its own event system and one canvas.
Frame BuildFrame(std::string_view key) {
    Frame frame;
    frame.root = &GameObject::CreateUI(std::string(key));
    frame.eventSystem =
        &GameObject::Create("EventSystem", &frame.root->transform()).AddComponent<Engine::UI::EventSystem>();
    frame.canvas =
        &GameObject::CreateUI("Canvas", &frame.root->transform()).AddComponent<Engine::UI::Canvas>();
    return frame;
}

// Puts the controller on the root, not on the canvas, and gives it the frame's one canvas and
// event system. T must therefore have canvasArray and eventSystem members; the screen's own
// references are left for the caller to set.
template <class T>
T& Attach(const Frame& frame) {
    auto& controller = frame.root->AddComponent<T>();
    controller.canvasArray = {Engine::Ref<Engine::UI::Canvas>(frame.canvas)};
    controller.eventSystem = frame.eventSystem;
    return controller;
}

// "s_iap": Canvas/Back, Canvas/Tabs/Tab0..Tab2 (with RedDot on tabs 0 and 2) in one group, and the
// three panels PanelBattlePass, PanelMonthlyCard and PanelSpecialOffer, hidden, with their contents.
void BuildSceneIAP(const Engine::TemplatePtr& tile) {
    Frame frame = BuildFrame(Global::SceneName::IAP);
    Engine::UI::Button& back = AddButton("Back", frame.at());
    GameObject& tabs = AddPanel("Tabs", frame.at());
    auto& group = tabs.AddComponent<Engine::UI::ToggleGroup>();
    group.allowSwitchOff = true;  // all off at load, so the first opening's tab raises its event
    // Filled in tab order, since SceneIAP uses the position as the tab number: 0 battle pass, 1
    // monthly card, 2 special offers.
    std::vector<Engine::Ref<Engine::UI::Toggle>> toggles;
    std::vector<GameObject*> dots;
    for (int i = 0; i < 3; ++i) {
        GameObject& tab = AddPanel("Tab" + std::to_string(i), tabs.transform());
        tab.AddComponent<Engine::UI::Image>();
        auto& toggle = tab.AddComponent<Engine::UI::Toggle>();
        toggle.SetGroup(&group);
        toggles.emplace_back(&toggle);
        // All three tabs get a hidden dot, which keeps dots[i] in step with tab i; only dots 0 and
        // 2 are handed on below.
        GameObject& dot = AddImage("RedDot", tab.transform()).gameObject();
        dot.SetActive(false);
        dots.push_back(&dot);
    }
    GameObject& battlePass = AddPanel("PanelBattlePass", frame.at());
    GameObject& monthlyCard = AddPanel("PanelMonthlyCard", frame.at());
    GameObject& specialOffer = AddPanel("PanelSpecialOffer", frame.at());
    // With all panels hidden and no toggle on, nothing is shown until the first OnToggleChange
    // activates the panel of the chosen tab.
    for (GameObject* panel : {&battlePass, &monthlyCard, &specialOffer})
        panel->SetActive(false);
    // The panel's builder and the screen below receive the same dot object, so a change made
    // through either reference shows on the tab. The same holds for the special offers and dot 2.
    BuildPanelBattlePass(battlePass, *dots[0]);
    BuildPanelMonthlyCard(monthlyCard);
    BuildPanelSpecialOffer(specialOffer, tile, *dots[2]);
    auto& screen = Attach<SceneIAP>(frame);
    // SceneIAP::OnAwake adds its listeners to btnBack and to the entries of listToggle, so both
    // must be filled before it runs.
    screen.btnBack = &back;
    screen.listToggle = toggles;
    screen.panelBattlePass = &battlePass;
    screen.panelMonthlyCard = &monthlyCard;
    screen.panelSpecialOffer = &specialOffer;
    screen.battlePassRedDot = dots[0];
    screen.offerRedDot = dots[2];
}

// A bundle tile: a button with Icon, Price, Badge/Text, Value, BonusValue, Cells (the reward cells),
// PurchaseTime and SoldOut (hidden).
void BuildBundleItem(GameObject& root, const Engine::TemplatePtr& cell) {
    root.AddComponent<Engine::UI::Image>();
    // The button sits on the tile's root, so the whole tile is the purchase button and no separate
    // child is made for it.
    auto& button = root.AddComponent<Engine::UI::Button>();
    Engine::Transform& at = root.transform();
    auto& tile = root.AddComponent<BundleItem>();
    tile.btnPurchase = &button;
    tile.imgIcon = &AddImage("Icon", at);
    tile.txtPrice = &AddText("Price", at);
    GameObject& badge = AddPanel("Badge", at);
    // The tile is given the text inside the badge, not the badge object, so code that must reach
    // the badge has to go through the text's parent.
    tile.txtBonusFirstTime = &AddText("Text", badge.transform());
    tile.txtValue = &AddText("Value", at);
    tile.txtBonusValue = &AddText("BonusValue", at);
    GameObject& cells = AddPanel("Cells", at);
    tile.content = &cells.transform();
    // No reward cell is made here: the tile only keeps the template, with Cells as the parent to
    // put them under.
    tile.cellTemplate = cell;
    tile.txtPurchaseTime = &AddText("PurchaseTime", at);
    GameObject& soldOut = AddImage("SoldOut", at).gameObject();
    soldOut.SetActive(false);
    tile.soldOut = &soldOut;
}

// "s_popupBundleInfo": Canvas/Box with Content, Rewards (the cells), Buy and Close.
void BuildPopupBundleInfo(const Engine::TemplatePtr& cell) {
    Frame frame = BuildFrame(Global::SceneName::PopupBundleInfo);
    GameObject& box = AddPanel("Box", frame.at());
    Engine::UI::Text& content = AddText("Content", box.transform());
    GameObject& rewards = AddPanel("Rewards", box.transform());
    Engine::UI::Button& buy = AddButton("Buy", box.transform());
    Engine::UI::Button& close = AddButton("Close", box.transform());
    auto& popup = Attach<InGame::PopupBundleInfo>(frame);
    // The popup receives references only and no click is connected here, unlike in
    // BuildPurchasingItem; the reward cells are likewise left to the popup, through
    // inventoryParent and cellTemplate.
    popup.txtContent = &content;
    popup.inventoryParent = &rewards.transform();
    popup.cellTemplate = cell;
    popup.btnPurchase = &buy;
    popup.btnClose = &close;
}

// "s_popupPurchasingItem": Canvas/Box with Reward (a reward cell), Name, Description, Cost/Icon,
// Cost/Value, Buy and Close.
void BuildPurchasingItem(const Engine::TemplatePtr& reward) {
    Frame frame = BuildFrame(Global::SceneName::PopupPurchasingItem);
    GameObject& box = AddPanel("Box", frame.at());
    // This popup shows a single item, so its one reward cell is made right here and reused, where
    // the bundle popup keeps a template. The rename gives it the fixed path Box/Reward.
    GameObject& cell = Engine::Instantiate(*reward, &box.transform());
    cell.SetName("Reward");
    Engine::UI::Text& name = AddText("Name", box.transform());
    Engine::UI::Text& description = AddText("Description", box.transform());
    GameObject& cost = AddPanel("Cost", box.transform());
    Engine::UI::Image& icon = AddImage("Icon", cost.transform());
    // The tooltip shares the object of the cost icon, so it belongs to the icon alone and not to
    // the price text beside it.
    auto& tooltip = icon.gameObject().AddComponent<ToolTip>();
    Engine::UI::Text& value = AddText("Value", cost.transform());
    Engine::UI::Button& buy = AddButton("Buy", box.transform());
    Engine::UI::Button& close = AddButton("Close", box.transform());
    auto& popup = Attach<PurchasingItemScene>(frame);
    // The component comes from the loaded template, so it is looked up and not added; a template
    // without RewardItems would leave this reference empty.
    popup.rewardItem = cell.GetComponent<InGame::RewardItems>();
    popup.nameText = &name;
    popup.descriptionText = &description;
    popup.costItemImage = &icon;
    popup.costItemTooltip = &tooltip;
    popup.costItemText = &value;
    // The reference is copied into both listeners and tested at each click, so a click that finds
    // it empty does nothing.
    Engine::Ref<PurchasingItemScene> bound(&popup);
    buy.onClick.AddListener([bound] {
        if (bound)
            bound->OnPurchaseButtonClicked();
    });
    // PurchasingItemScene declares no OnKeyBack of its own, so Close takes the path it inherits
    // from Controller.
    close.onClick.AddListener([bound] {
        if (bound)
            bound->OnKeyBack();
    });
}

// "s_popupConfirmPurchase": Canvas/Box with Message, Cost/Icon, Cost/Value, Current/Icon,
// Current/Value, Confirm and Cancel.
void BuildConfirmPurchase() {
    Frame frame = BuildFrame(Global::SceneName::PopupConfirmPurchase);
    GameObject& box = AddPanel("Box", frame.at());
    Engine::UI::Text& message = AddText("Message", box.transform());
    GameObject& cost = AddPanel("Cost", box.transform());
    Engine::UI::Image& costIcon = AddImage("Icon", cost.transform());
    // Only the cost icon gets a tooltip; the icon for the current amount further down has none.
    auto& tooltip = costIcon.gameObject().AddComponent<ToolTip>();
    Engine::UI::Text& costValue = AddText("Value", cost.transform());
    GameObject& current = AddPanel("Current", box.transform());
    Engine::UI::Image& currentIcon = AddImage("Icon", current.transform());
    Engine::UI::Text& currentValue = AddText("Value", current.transform());
    Engine::UI::Button& confirm = AddButton("Confirm", box.transform());
    Engine::UI::Button& cancel = AddButton("Cancel", box.transform());
    auto& popup = Attach<PopupConfirmPurchase>(frame);
    popup.messageText = &message;
    popup.costText = &costValue;
    popup.currentText = &currentValue;
    popup.costImageIcon = &costIcon;
    popup.currentImageIcon = &currentIcon;
    popup.toolTipIcon = &tooltip;
    // Tested at each click, as in BuildPurchasingItem. Cancel goes to the popup's own
    // OnTapButtonCancel here, not to OnKeyBack.
    Engine::Ref<PopupConfirmPurchase> bound(&popup);
    confirm.onClick.AddListener([bound] {
        if (bound)
            bound->OnConfirmClicked();
    });
    cancel.onClick.AddListener([bound] {
        if (bound)
            bound->OnTapButtonCancel();
    });
}

// A store slot: a button over Item (an item cell), Price/Icon, Price/Value and Unavailable (hidden).
void BuildStoreItemView(GameObject& root, const Engine::TemplatePtr& cell) {
    root.AddComponent<Engine::UI::Image>();
    auto& button = root.AddComponent<Engine::UI::Button>();
    Engine::Transform& at = root.transform();
    // The item cell is a copy of the shared template, so the rename and the tooltip setting below
    // affect this slot only and not the other users of the template.
    GameObject& item = Engine::Instantiate(*cell, &at);
    item.SetName("Item");
    auto* itemCell = item.GetComponent<InGame::InventoryItem>();
    GameObject& price = AddPanel("Price", at);
    Engine::UI::Image& icon = AddImage("Icon", price.transform());
    Engine::UI::Text& value = AddText("Value", price.transform());
    GameObject& cover = AddImage("Unavailable", at).gameObject();
    cover.SetActive(false);
    auto& view = root.AddComponent<StoreItemView>();
    view.itemView = itemCell;
    // The lookup above gives a null pointer when the cell has no InventoryItem, so the field is
    // set only after this test, while the view simply takes over the null.
    if (itemCell)
        itemCell->HideDefaultTooltip = true;
    view.priceIcon = &icon;
    view.priceValueText = &value;
    view.unavailablePanel = &cover;
    view.button = &button;
}

// "s_store": Canvas/Header (Hard/Icon, Hard/Value, Other/Icon, Other/Value), Canvas/Tabs/Tab0..Tab3
// in one group (each shows its panel, then tells the screen), Canvas/Panels/Shop0..Shop3,
// LockDungeon/Text and LockHero/Text, Refresh (the countdown), RefreshButton and Back.
void BuildStoreScene(const Engine::TemplatePtr& slot) {
    Frame frame = BuildFrame(Global::SceneName::Store);
    GameObject& header = AddPanel("Header", frame.at());
    GameObject& hard = AddPanel("Hard", header.transform());
    Engine::UI::Image& hardIcon = AddImage("Icon", hard.transform());
    Engine::UI::Text& hardValue = AddText("Value", hard.transform());
    GameObject& other = AddPanel("Other", header.transform());
    Engine::UI::Image& otherIcon = AddImage("Icon", other.transform());
    auto& otherTooltip = otherIcon.gameObject().AddComponent<ToolTip>();
    Engine::UI::Text& otherValue = AddText("Value", other.transform());
    GameObject& tabs = AddPanel("Tabs", frame.at());
    auto& group = tabs.AddComponent<Engine::UI::ToggleGroup>();
    GameObject& panels = AddPanel("Panels", frame.at());
    // Panels and toggles share one index. Shops 1 and 2 are addressed by number further down, so
    // ShopAmount must be at least 3 and their order must not change.
    std::array<GameObject*, StoreScene::ShopAmount> shops{};
    std::array<Engine::UI::Toggle*, StoreScene::ShopAmount> toggles{};
    for (int i = 0; i < StoreScene::ShopAmount; ++i) {
        shops[i] = &AddPanel("Shop" + std::to_string(i), panels.transform());
        shops[i]->SetActive(i == 0);
        GameObject& tab = AddPanel("Tab" + std::to_string(i), tabs.transform());
        tab.AddComponent<Engine::UI::Image>();
        toggles[i] = &tab.AddComponent<Engine::UI::Toggle>();
        // Tab 0 starts switched on to match the panel shown above, and it does so without an
        // event. The toggle gets its state before it joins the group, so the group receives
        // exactly one that is on.
        toggles[i]->SetIsOnWithoutNotify(i == 0);
        toggles[i]->SetGroup(&group);
    }
    // Each lock is a child of the shop panel it covers, so it disappears with that panel when
    // another tab is chosen.
    GameObject& lockDungeon = AddImage("LockDungeon", shops[1]->transform()).gameObject();
    Engine::UI::Text& lockDungeonText = AddText("Text", lockDungeon.transform());
    GameObject& lockHero = AddImage("LockHero", shops[2]->transform()).gameObject();
    Engine::UI::Text& lockHeroText = AddText("Text", lockHero.transform());
    Engine::UI::Text& refresh = AddText("Refresh", frame.at());
    Engine::UI::Button& refreshButton = AddButton("RefreshButton", frame.at());
    Engine::UI::Button& back = AddButton("Back", frame.at());

    auto& screen = Attach<StoreScene>(frame);
    screen.hardCurrencyText = &hardValue;
    screen.mainCurrencyImage = &hardIcon;
    screen.otherCurrencyImage = &otherIcon;
    screen.otherCurrencyTooltip = &otherTooltip;
    screen.otherCurrencyText = &otherValue;
    screen.itemViewTemplate = slot;
    for (int i = 0; i < StoreScene::ShopAmount; ++i)
        screen.contentPanels[i] = &shops[i]->transform();
    screen.refreshText = &refresh;
    screen.panelLockDungeon = &lockDungeon;
    screen.panelLockHero = &lockHero;
    screen.txtLockDungeon = &lockDungeonText;
    screen.txtLockHero = &lockHeroText;
    screen.dungeonToggle = toggles[1];
    Engine::Ref<StoreScene> bound(&screen);
    // Each listener gets its own copy of this list of references, because shops is a local array
    // that ends with this function.
    std::vector<Engine::Ref<GameObject>> allPanels(shops.begin(), shops.end());
    for (int i = 0; i < StoreScene::ShopAmount; ++i) {
        toggles[i]->onValueChanged.AddListener([bound, allPanels, i](bool isOn) {
            // The tab's own panel alone is shown before the screen hears of the switch.
            for (int j = 0; j < static_cast<int>(allPanels.size()); ++j) {
                // Switching on sets every panel, switching off touches only the tab's own. Going
                // from tab 0 to tab 2, the off event hides Shop0 and the on event shows Shop2 and
                // hides the rest; in either order of the two events only Shop2 is left showing.
                if (allPanels[j] && (j == i || isOn))
                    allPanels[j]->SetActive(isOn && j == i);
            }
            // The screen hears of switching off as well as on and is given no tab number, so it
            // has to find the current tab by other means; the panels already have their new state.
            if (bound)
                bound->OnTabChanged(isOn);
        });
    }
    refreshButton.onClick.AddListener([bound] {
        if (bound)
            bound->OnRefreshStoreButtonClicked();
    });
    back.onClick.AddListener([bound] {
        if (bound)
            bound->OnKeyBack();
    });
}

}  // namespace

// Only registers: the scene trees are built when the world runs the stored builders. The templates
// must be loaded first, because the builders capture them by value and go on using them after this
// function has returned.
void RegisterStoreScenes(Engine::World& world) {
    Engine::Resources& resources = world.resources();
    // This one template serves three users: the reward cells of the bundle tile, those of the
    // bundle popup, and the item inside a store slot.
    Engine::TemplatePtr cell = resources.LoadTemplate("InventoryItem");
    Engine::TemplatePtr reward = resources.LoadTemplate("RewardItems");
    Engine::TemplatePtr tile =
        Engine::MakeUITemplate("BundleItem", [cell](GameObject& root) { BuildBundleItem(root, cell); });
    Engine::TemplatePtr slot =
        Engine::MakeUITemplate("StoreItemView", [cell](GameObject& root) { BuildStoreItemView(root, cell); });
    // Adding both under a name opens them to lookups through the resources; the scene builders
    // here use the captured pointers and do not depend on the names.
    resources.AddTemplate("BundleItem", tile);
    resources.AddTemplate("StoreItemView", slot);
    world.RegisterScene(std::string(Global::SceneName::IAP), [tile] { BuildSceneIAP(tile); });
    RegisterOfferScenes(world);
    world.RegisterScene(std::string(Global::SceneName::PopupBundleInfo),
                        [cell] { BuildPopupBundleInfo(cell); });
    world.RegisterScene(std::string(Global::SceneName::PopupPurchasingItem),
                        [reward] { BuildPurchasingItem(reward); });
    // This popup needs no template, so its builder is passed directly without a lambda.
    world.RegisterScene(std::string(Global::SceneName::PopupConfirmPurchase), BuildConfirmPurchase);
    world.RegisterScene(std::string(Global::SceneName::Store), [slot] { BuildStoreScene(slot); });

    // A second call finds the existing manager and creates no other, but Init runs on every call
    // and so has to cope with being repeated.
    world.Get<Game::GameFlowSeams>().initStoreBilling = [] {
        if (!IAPManager::Instance())
            GameObject::Create("IAPManager").AddComponent<IAPManager>();
        // Used without a null test, so adding the component must already have set Instance() by
        // the time AddComponent returns.
        IAPManager::Instance()->Init();
    };
    Server::ServerSeams& seams = world.Get<Server::ServerSeams>();
    // Both hooks capture nothing and work on flags kept in the world, so the server can call them
    // while the purchase screen does not exist.
    seams.checkBattlePassNotification = [] { SceneIAP::CheckBattlePassNotification(); };
    // This hook can only raise the flag; lowering it takes a separate call of the setter with
    // false.
    seams.raiseVipNotification = [] { SceneIAP::HasVIPNotification(true); };
}

}  // namespace Brennic::Ui
