/*
 * Builds the object trees of the offer panels and popups in code and hands the created parts to
 * the controllers' fields. The three popups are registered as scene builders that share one item
 * cell template, while the three panel builders fill a panel their caller has already made.
 * Repeated parts, such as battle pass rows and benefit lines, are prepared as templates and passed
 * on with the parent meant for them. The order of tabs, views and cards matters, because the lists
 * are matched by position, and parts that start hidden are switched off here.
 */
#include "ui/store/OffersResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "framework/widgets/ProgressBarUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/store/BattlePassItem.h"
#include "ui/store/MonthlyCardItems.h"
#include "ui/store/PanelBattlePass.h"
#include "ui/store/PanelMonthlyCard.h"
#include "ui/store/PanelSpecialOffer.h"
#include "ui/store/PopupPurchaseBattlePass.h"
#include "ui/store/PopupSpecialOffer.h"
#include "ui/store/PopupVipInfo.h"
#include "ui/store/PopupWatchAds.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Screen;

// A toggle "Tab<i>" with a hidden "RedDot", in `group`.
Engine::UI::Toggle& AddTab(int index, Engine::Transform& parent, Engine::UI::ToggleGroup& group,
                           GameObject** dot) {
    // The tab's position becomes part of its name, so index 2 gives "Tab2".
    GameObject& tab = AddPanel("Tab" + std::to_string(index), parent);
    tab.AddComponent<Engine::UI::Image>();
    auto& toggle = tab.AddComponent<Engine::UI::Toggle>();
    toggle.SetGroup(&group);
    GameObject& red = AddImage("RedDot", tab.transform()).gameObject();
    // Built dark; whoever holds the dot has to light it.
    red.SetActive(false);
    // The out parameter is optional: a caller that does not drive the dot passes null, and the dot
    // then stays a hidden child of the tab.
    if (dot)
        *dot = &red;
    return toggle;
}

// Makes a bar with its Fill and Text children and returns the component, so the caller can store
// it directly. The fill is handed over as a rectangle, not as an image.
ProgressBarUI& AddBar(const std::string& name, Engine::Transform& parent) {
    GameObject& bar = AddPanel(name, parent);
    auto& progress = bar.AddComponent<ProgressBarUI>();
    progress.barFill = &Rect(AddPanel("Fill", bar.transform()));
    progress.progressText = &AddText("Text", bar.transform());
    return progress;
}

// "s_popupSpecialOffer": Canvas/Box with Title, Description, Price, TimeLimit, Rewards (the cells),
// Anim, Buy and Close.
void BuildPopupSpecialOffer(const Engine::TemplatePtr& cell) {
    // The frame comes first: its canvas is the root of the whole layout, and the controller is
    // attached to it.
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupSpecialOffer);
    GameObject& box = AddPanel("Box", frame.canvas->transform());
    // The controller exists before its fields are set, so nothing it does while being attached can
    // rely on them.
    auto& popup = AttachController<InGame::PopupSpecialOffer>(frame);
    popup.txtTitle = &AddText("Title", box.transform());
    popup.txtDescription = &AddText("Description", box.transform());
    popup.txtPrice = &AddText("Price", box.transform());
    popup.txtTimeLimit = &AddText("TimeLimit", box.transform());
    // Rewards is left empty here; the controller receives this parent together with the cell
    // template, because the number of rewards depends on the offer shown.
    popup.cellParent = &AddPanel("Rewards", box.transform()).transform();
    popup.cellTemplate = cell;
    GameObject& anim = AddImage("Anim", box.transform()).gameObject();
    anim.SetActive(false);
    // The field keeps the object rather than its image, so the whole animation can be switched on
    // and off.
    popup.animObj = &anim;
    popup.btnPurchase = &AddButton("Buy", box.transform());
    popup.btnClose = &AddButton("Close", box.transform());
}

// "s_popupVipInfo": Canvas/Box with Title, Rewards (the cells), Benefits, Prev, Next and Close.
void BuildPopupVipInfo(const Engine::TemplatePtr& cell) {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupVipInfo);
    GameObject& box = AddPanel("Box", frame.canvas->transform());
    auto& popup = AttachController<InGame::PopupVipInfo>(frame);
    popup.txtVipReward = &AddText("Title", box.transform());
    // As in the special offer popup, the reward cells are not created here: the controller gets an
    // empty parent and the template to fill it from.
    popup.cellParent = &AddPanel("Rewards", box.transform()).transform();
    popup.inventoryItemTemplate = cell;
    popup.txtContentBenefit = &AddText("Benefits", box.transform());
    popup.btnPrev = &AddButton("Prev", box.transform());
    popup.btnNext = &AddButton("Next", box.transform());
    popup.btnClose = &AddButton("Close", box.transform());
}

// "s_popupwatchads": Canvas/Box with Reward (an item cell), Count, Watch, Close and Back.
void BuildPopupWatchAds(const Engine::TemplatePtr& cell) {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupWatchAds);
    GameObject& box = AddPanel("Box", frame.canvas->transform());
    auto& popup = AttachController<InGame::PopupWatchAds>(frame);
    // This popup shows a single item, so its cell is created at once instead of handing the
    // controller a template and a parent.
    GameObject& reward = Engine::Instantiate(*cell, &box.transform());
    // The copy is renamed so that its path is Box/Reward, whatever the template is called.
    reward.SetName("Reward");
    // The lookup is on the root of the copy, so the cell template must carry its InventoryItem
    // there and not on a child.
    popup.inventoryItem = reward.GetComponent<InGame::InventoryItem>();
    popup.remainCountText = &AddText("Count", box.transform());
    popup.watchAdsButton = &AddButton("Watch", box.transform());
    popup.closeButton = &AddButton("Close", box.transform());
    popup.backButton = &AddButton("Back", box.transform());
}

}  // namespace

// PanelSpecialOffer: Tabs/Tab0..Tab3 (one group, all off), Title, Info, Vip (Current and Next
// buttons, Bar, RedDot, Icon), and Views/View0..View3 (hidden), each with Tiles,
// Refresh and RedDot.
void BuildPanelSpecialOffer(GameObject& panel, const Engine::TemplatePtr& tile, GameObject& tabDot) {
    Engine::Transform& at = panel.transform();
    auto& offers = panel.AddComponent<PanelSpecialOffer>();
    GameObject& tabs = AddPanel("Tabs", at);
    auto& group = tabs.AddComponent<Engine::UI::ToggleGroup>();
    // Lets the group stand with no tab on, which is how the tabs are built; no first tab is chosen
    // here.
    group.allowSwitchOff = true;
    // Tab i, view i and title i belong together by position. A fifth tab would need both loops,
    // the title list and the views container extended in step.
    for (int i = 0; i < 4; ++i)
        offers.listToggle.emplace_back(&AddTab(i, tabs.transform(), group, nullptr));
    offers.txtTitleShop = &AddText("Title", at);
    offers.btnInfo = &AddButton("Info", at);
    GameObject& vip = AddPanel("Vip", at);
    Engine::UI::Button& current = AddButton("Current", vip.transform());
    Engine::UI::Button& next = AddButton("Next", vip.transform());
    offers.btnCurrentVip = &current;
    offers.btnNextVip = &next;
    offers.txtCurrentLevelVip =
        current.transform().Find("Text")->gameObject().GetComponent<Engine::UI::Text>();
    offers.txtNextLevelVip = next.transform().Find("Text")->gameObject().GetComponent<Engine::UI::Text>();
    offers.vipProgressBarUi = &AddBar("Bar", vip.transform());
    GameObject& vipDot = AddImage("RedDot", vip.transform()).gameObject();
    vipDot.SetActive(false);
    offers.vipRedDot = &vipDot;
    offers.listIconVip.emplace_back(&AddImage("Icon", vip.transform()));
    // This dot sits on the store tab that the caller built, outside this panel; the panel only
    // refers to it.
    offers.offerRedDot = &tabDot;
    // Localization keys in view order, not finished texts: view 0 takes the shiny orb title and
    // view 3 the monthly deal.
    static constexpr const char* titles[] = {"STRING_SHOP_SHINY_ORB", "STRING_SHOP_DAILY_DEAL",
                                             "STRING_SHOP_WEEKLY_DEAL", "STRING_SHOP_MONTHLY_DEAL"};
    GameObject& views = AddPanel("Views", at);
    for (int i = 0; i < 4; ++i) {
        GameObject& view = AddPanel("View" + std::to_string(i), views.transform());
        // The four views start hidden, matching the tabs that start off.
        view.SetActive(false);
        // A reference, so the assignments below write into the panel's own entry. The entry is
        // indexed and not appended, so views must already hold four.
        PanelSpecialOffer::IapViewConfig& config = offers.views[static_cast<std::size_t>(i)];
        config.Index = i;
        config.MainPanel = &view;
        // The same tile template serves the four views; what differs between them is the parent,
        // the title key and the refresh text.
        config.tileTemplate = tile;
        config.tileParent = &AddPanel("Tiles", view.transform()).transform();
        config.LocalizeTitleKey = titles[i];
        config.TextRefreshTime = &AddText("Refresh", view.transform());
        GameObject& dot = AddImage("RedDot", view.transform()).gameObject();
        dot.SetActive(false);
        config.RedDot = &dot;
    }
}

namespace {

// A battle-pass row: Free and Premium (the cell parents) and ClaimButton.
void BuildBattlePassRow(GameObject& root, const Engine::TemplatePtr& cell, const Engine::TemplatePtr& fx) {
    auto& row = root.AddComponent<BattlePassItem>();
    // The free and the premium side use the same cell template and differ only in the parent their
    // cells go under.
    row.normalItemTemplate = cell;
    row.premiumItemTemplate = cell;
    row.fxTemplate = fx;
    row.normalParent = &AddPanel("Free", root.transform()).transform();
    row.premiumParent = &AddPanel("Premium", root.transform()).transform();
    row.btnClaimReward = &AddButton("ClaimButton", root.transform());
}

// A level marker: Active (hidden) and Point.
void BuildBattlePassNote(GameObject& root) {
    auto& note = root.AddComponent<NoteBattlePass>();
    GameObject& active = AddImage("Active", root.transform()).gameObject();
    active.SetActive(false);
    // The marker keeps its Active image as an object, so reaching the level can be shown by
    // switching it on over the unchanged point text.
    note.iconActive = &active;
    note.txtPoint = &AddText("Point", root.transform());
}

// A monthly card's view: Rewards/Reward0..1, DailyBonus, Total (each Icon and Value), Buy and Price.
ConsumableViewGroup& AddConsumable(const std::string& name, Engine::Transform& parent) {
    // Builds one icon and number pair. The rewards, the daily bonus and the total of a card all
    // use it, so they share the same child names and are filled through the same SetData.
    GameObject& group = AddPanel(name, parent);
    auto& view = group.AddComponent<ConsumableViewGroup>();
    view.icon = &AddImage("Icon", group.transform());
    view.txtValue = &AddText("Value", group.transform());
    return view;
}

}  // namespace

// PanelBattlePass: Reset, Points, Scroll/Viewport/Content (the rows), Notes (the markers), Bar,
// ClaimAll, Purchase, Info, and PurchasePopup (hidden: Background, Total, Now, Buy with its price).
void BuildPanelBattlePass(GameObject& panel, GameObject& tabDot) {
    // The templates come from the current world, so a world must be current when this panel is
    // built.
    Engine::Resources& resources = Engine::World::Current().resources();
    Engine::TemplatePtr cell = resources.LoadTemplate("InventoryItem");
    Engine::TemplatePtr fx = Engine::MakeUITemplate(
        "BattlePassFx", [](GameObject& root) { root.AddComponent<Engine::UI::Image>(); });
    // The cell and the effect are captured by value, because the row builder is kept in the
    // template and can run after this function's locals are gone. Both must therefore be loaded
    // before this line.
    Engine::TemplatePtr rowTemplate = Engine::MakeUITemplate(
        "BattlePassItem", [cell, fx](GameObject& root) { BuildBattlePassRow(root, cell, fx); });
    Engine::TemplatePtr noteTemplate = Engine::MakeUITemplate("NoteBattlePass", BuildBattlePassNote);
    Engine::Transform& at = panel.transform();
    auto& pass = panel.AddComponent<PanelBattlePass>();
    // The purchase popup's controller sits on the panel and not on the popup object, so hiding the
    // popup does not deactivate the controller's own object.
    auto& purchase = panel.AddComponent<PopupPurchaseBattlePass>();
    pass.txtReset = &AddText("Reset", at);
    pass.txtQuestPoint = &AddText("Points", at);
    GameObject& scrollObject = AddPanel("Scroll", at);
    Rect(scrollObject).sizeDelta = Engine::Vector2(600, 600);
    auto& scroll = scrollObject.AddComponent<Engine::UI::ScrollRect>();
    scroll.horizontal = false;
    GameObject& viewport = AddPanel("Viewport", scrollObject.transform());
    // The viewport takes the full 600 by 600 of the scroll area, so that size is set in one place.
    Stretch(viewport);
    GameObject& content = AddPanel("Content", viewport.transform());
    Engine::RectTransform& contentRect = Rect(content);
    // Anchors and pivot lie at the top centre, so the content hangs from the viewport's top edge
    // and grows downwards as its height increases.
    contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = Engine::Vector2(0.5f, 1.0f);
    // The width matches the scroll area. The height starts at 0 because no row exists yet; it has
    // to grow with the rows for the list to scroll. With 1000 of content in a 600 viewport, 400
    // lie out of sight.
    contentRect.sizeDelta = Engine::Vector2(600, 0);
    scroll.viewport = &Rect(viewport);
    scroll.content = &contentRect;
    pass.scrollView = &scroll;
    pass.battlePassItemTemplate = rowTemplate;
    pass.noteBattlePassTemplate = noteTemplate;
    // The markers and the bar hang from the panel, not from the scroll content, so scrolling the
    // rows does not carry them along.
    pass.noteParent = &AddPanel("Notes", at).transform();
    pass.progressBarUi = &AddBar("Bar", at);
    pass.btnClaimAll = &AddButton("ClaimAll", at);
    pass.btnPurchase = &AddButton("Purchase", at);
    pass.btnInfo = &AddButton("Info", at);
    GameObject& popup = AddPanel("PurchasePopup", at);
    // The popup is hidden before its children are added; they are built and wired all the same, so
    // showing it later needs no further construction.
    popup.SetActive(false);
    purchase.popup = &popup;
    purchase.btnBackground = &AddButton("Background", popup.transform());
    // Two separate parents share one item template: one for the whole list of rewards, one for
    // those received at once.
    purchase.parentTotalItem = &AddPanel("Total", popup.transform()).transform();
    purchase.parentGetNowItem = &AddPanel("Now", popup.transform()).transform();
    Engine::UI::Button& buy = AddButton("Buy", popup.transform());
    purchase.btnPurchase = &buy;
    purchase.txtBtnPurchase = buy.transform().Find("Text")->gameObject().GetComponent<Engine::UI::Text>();
    purchase.templateItem = cell;
    // The panel reaches the popup through this reference, so both components must stay together on
    // the same object.
    pass.popupPurchaseBattlePass = &purchase;
    pass.battlePassRedDot = &tabDot;
}

// PanelMonthlyCard: Tabs/Tab0..Tab1 (one group, all off), Info, MonthlyCard/Card0..Card1 and
// Subscription (Button0..Button1, Bonuses with the benefit lines).
void BuildPanelMonthlyCard(GameObject& panel) {
    // The line's builder captures nothing: it works on the root it is given alone, so it can run
    // at any later time.
    Engine::TemplatePtr line = Engine::MakeUITemplate("BonusSubscriptionItem", [](GameObject& root) {
        auto& item = root.AddComponent<BonusSubscriptionItem>();
        item.txtIndex = &AddText("Index", root.transform());
        item.txtContent = &AddText("Content", root.transform());
    });
    Engine::Transform& at = panel.transform();
    auto& cards = panel.AddComponent<PanelMonthlyCard>();
    GameObject& tabs = AddPanel("Tabs", at);
    auto& group = tabs.AddComponent<Engine::UI::ToggleGroup>();
    // As with the special offers, no tab is on at first, and both sections below start hidden to
    // match.
    group.allowSwitchOff = true;
    for (int i = 0; i < 2; ++i)
        cards.listToggle.emplace_back(&AddTab(i, tabs.transform(), group, nullptr));
    cards.btnInfo = &AddButton("Info", at);
    GameObject& monthly = AddPanel("MonthlyCard", at);
    monthly.SetActive(false);
    cards.monthlyCard = &monthly;
    for (int i = 0; i < 2; ++i) {
        GameObject& view = AddPanel("Card" + std::to_string(i), monthly.transform());
        auto& card = view.AddComponent<MonthlyCardItem>();
        GameObject& rewards = AddPanel("Rewards", view.transform());
        // Two slots are also the limit of what a card shows: MonthlyCardItem::Init stops at the
        // size of this list, so a third reward in the configuration would appear neither here nor
        // in the total.
        for (int k = 0; k < 2; ++k)
            card.listItemReward.emplace_back(
                &AddConsumable("Reward" + std::to_string(k), rewards.transform()));
        // The daily bonus and the total stay out of the reward list, so Init does not overwrite
        // them with rewards.
        card.txtDailyBonus = &AddConsumable("DailyBonus", view.transform());
        card.txtTotalReward = &AddConsumable("Total", view.transform());
        card.btnPurchase = &AddButton("Buy", view.transform());
        card.txtPrice = &AddText("Price", view.transform());
        // Cards are stored in creation order, so Card0 is entry 0.
        cards.listMonthlyCardItems.emplace_back(&card);
    }
    GameObject& subscription = AddPanel("Subscription", at);
    subscription.SetActive(false);
    cards.subscription = &subscription;
    for (int i = 0; i < 2; ++i) {
        GameObject& view = AddPanel("Button" + std::to_string(i), subscription.transform());
        auto& button = view.AddComponent<ButtonPurchaseSubscription>();
        button.txtPrice = &AddText("Price", view.transform());
        button.txtDuration = &AddText("Duration", view.transform());
        button.txtBonus = &AddText("Bonus", view.transform());
        button.txtSaleTag = &AddText("SaleTag", view.transform());
        button.btnPurchase = &AddButton("Buy", view.transform());
        cards.listBtnPurchaseSubscription.emplace_back(&button);
    }
    // The benefit lines are not created here, since their number depends on the configuration; the
    // panel gets an empty parent and the line template.
    cards.bonusParent = &AddPanel("Bonuses", subscription.transform()).transform();
    cards.bonusSubscriptionTemplate = line;
}

// Ties the three popup scene names to their builders. It has to run for a world before one of
// these scenes is opened by name there.
void RegisterOfferScenes(Engine::World& world) {
    Engine::TemplatePtr cell = world.resources().LoadTemplate("InventoryItem");
    // The captured copy of the template pointer stays with the registered builder, so the cell is
    // loaded once and not at each opening. The name must be the one the builder gives to
    // BuildScreenFrame, hence the shared constant.
    world.RegisterScene(std::string(Global::SceneName::PopupSpecialOffer),
                        [cell] { BuildPopupSpecialOffer(cell); });
    world.RegisterScene(std::string(Global::SceneName::PopupVipInfo), [cell] { BuildPopupVipInfo(cell); });
    world.RegisterScene(std::string(Global::SceneName::PopupWatchAds), [cell] { BuildPopupWatchAds(cell); });
}

}  // namespace Brennic::Ui
