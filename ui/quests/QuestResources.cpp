/*
 * Builds the quest screen's object tree in code and connects it to QuestScene. RegisterQuestScenes
 * makes the row, campaign row, chest and trail templates, registers a builder that uses them and
 * fills the HUD slots. The builder makes the panels first, then the tabs that switch them, and
 * finally hands the parts to the controller. Some child names and positions matter, since
 * QuestScene and the builder look parts up by them.
 */
#include "ui/quests/QuestResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/ScreenParts.h"
#include "framework/widgets/ProgressBarUI.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/questprogress/QuestSeams.h"
#include "ui/quests/QuestScene.h"
#include "ui/quests/QuestViewItem.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Ui::Screen;

// QuestScene spreads the chests along the bar's width: at 400, a chest needing half of the last
// chest's score sits at x 0 and the last one at 200.
constexpr float kBarWidth = 400;

// A bar "<name>" with "Fill" and "Text".
ProgressBarUI& AddBar(const std::string& name, Engine::Transform& parent) {
    GameObject& bar = AddPanel(name, parent);
    Rect(bar).sizeDelta = Engine::Vector2(kBarWidth, 30);
    auto& progress = bar.AddComponent<ProgressBarUI>();
    progress.barFill = &Rect(AddPanel("Fill", bar.transform()));
    progress.progressText = &AddText("Text", bar.transform());
    return progress;
}

// A row: "Point", "Description", "Bar" and the button "Claim"; a campaign row also "Rewards/Item".
void BuildRow(GameObject& root, bool campaign) {
    auto& row = root.AddComponent<QuestViewItem>();
    row.pointText = &AddText("Point", root.transform());
    row.descriptionText = &AddText("Description", root.transform());
    row.progressBar = &AddBar("Bar", root.transform());
    row.claimButton = &AddButton("Claim", root.transform());
    if (campaign) {
        GameObject& rewards = AddPanel("Rewards", root.transform());
        Engine::TemplatePtr cell = Engine::World::Current().resources().LoadTemplate("InventoryItem");
        GameObject& first = Engine::Instantiate(cell, &rewards.transform());
        first.SetName("Item");
        row.rewardItem = first.GetComponent<InGame::InventoryItem>();
        row.rewardItemTemplate = cell;
    }
}

// A chest: a button with its requirement "Text" and the animated "Chest".
void BuildChest(GameObject& root) {
    root.AddComponent<Engine::UI::Image>();
    root.AddComponent<Engine::UI::Button>();
    // QuestScene finds this label by its name directly under the chest and writes the required
    // score into it.
    AddText("Text", root.transform());
    GameObject& chest = AddPanel("Chest", root.transform());
    // The state names must match the ones QuestScene::OnAwake hashes for closed, ready and opened,
    // or SetChestState would ask for a state this controller lacks.
    chest.AddComponent<Engine::Animator>().SetRuntimeAnimatorController(
        TriggerStates("QuestChest", {"treasure_chest", "treasure_chest_small_open", "treasure_chest_open"}));
}

// The flying score: a trail whose "Spark" swings sideways.
void BuildTrail(GameObject& root) {
    // QuestScene::ShowCollectQuestFx swings child 0 of the trail, so a child added before this one
    // would swing instead.
    AddImage("Spark", root.transform());
}

// Makes a tab that shows and hides `panel`, which must exist already. The panel's first visibility
// comes straight from `isOn`; later changes come through the toggle's listener.
Engine::UI::Toggle& AddTab(const std::string& name, GameObject& tabs, Engine::UI::ToggleGroup& group,
                           GameObject& panel, bool isOn) {
    GameObject& object = AddPanel(name, tabs.transform());
    object.AddComponent<Engine::UI::Image>();
    auto& toggle = object.AddComponent<Engine::UI::Toggle>();
    toggle.SetGroup(&group);
    // BuildQuestScene looks this dot up by name for the controller. It stays hidden until a redraw
    // finds something to claim.
    GameObject& dot = AddPanel("RedDot", object.transform());
    dot.SetActive(false);
    panel.SetActive(isOn);
    // The listener holds a Ref, so a toggle event after the panel is destroyed does nothing.
    Engine::Ref<GameObject> shown(&panel);
    toggle.onValueChanged.AddListener([shown](bool on) {
        if (shown)
            shown->SetActive(on);
    });
    if (isOn)
        toggle.SetIsOn(true);
    return toggle;
}

// A list "<name>/Scroll/Content" holding the row template "Row".
Engine::UI::ScrollRect& AddList(GameObject& panel, const Engine::TemplatePtr& row,
                                QuestViewItem*& rowTemplate) {
    GameObject& scrollObject = AddPanel("Scroll", panel.transform());
    Rect(scrollObject).sizeDelta = Engine::Vector2(900, 1200);
    auto& scroll = scrollObject.AddComponent<Engine::UI::ScrollRect>();
    scroll.horizontal = false;
    GameObject& content = AddPanel("Content", scrollObject.transform());
    scroll.content = &Rect(content);
    // This row is a placeholder: QuestScene clones the template beside it, under "Content", and
    // then hides it. It goes back through `rowTemplate` because the return value is the scroll
    // view.
    GameObject& made = Engine::Instantiate(row, &content.transform());
    made.SetName("Row");
    rowTemplate = made.GetComponent<QuestViewItem>();
    return scroll;
}

// A daily or weekly tab: "Refresh", "Point", "Bar", "Chests/Chest" (the chest template, centred on
// the bar) and the list.
QuestScene::QuestViewConfig BuildGroupTab(GameObject& panel, const Engine::TemplatePtr& row,
                                          const Engine::TemplatePtr& chest) {
    QuestScene::QuestViewConfig config;
    config.refreshText = &AddText("Refresh", panel.transform());
    config.pointText = &AddText("Point", panel.transform());
    config.progressBarReward = &AddBar("Bar", panel.transform());
    GameObject& chests = AddPanel("Chests", panel.transform());
    GameObject& chestTemplate = Engine::Instantiate(chest, &chests.transform());
    chestTemplate.SetName("Chest");
    config.rewardButtonTemplate = chestTemplate.GetComponent<Engine::UI::Button>();
    // The placed chest gives parent and height, the template gives the clones. InitQuest needs
    // both and makes no chests if either is missing.
    config.rewardButtonPrefab = chest;
    QuestViewItem* rowTemplate = nullptr;
    config.scrollItemsRect = &AddList(panel, row, rowTemplate);
    config.questItemTemplate = rowTemplate;
    config.questItemPrefab = row;
    return config;
}

// "s_quest": Canvas/Tabs/Daily|Weekly|Campaign (toggles of one group, each with a "RedDot"),
// Canvas/Daily and Canvas/Weekly (group tabs), Canvas/Campaign/Scroll/Content, Canvas/ScoreBurst,
// Canvas/BackButton and Canvas/ToolTipLayer (the tooltip layer, above the rest). The daily tab is on.
void BuildQuestScene(const Engine::TemplatePtr& row, const Engine::TemplatePtr& campaignRow,
                     const Engine::TemplatePtr& chest, const Engine::TemplatePtr& trail) {
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::Quest);
    Engine::Transform& canvas = frame.canvas->transform();
    GameObject& dailyPanel = AddPanel("Daily", canvas);
    GameObject& weeklyPanel = AddPanel("Weekly", canvas);
    GameObject& campaignPanel = AddPanel("Campaign", canvas);
    QuestScene::QuestViewConfig daily = BuildGroupTab(dailyPanel, row, chest);
    QuestScene::QuestViewConfig weekly = BuildGroupTab(weeklyPanel, row, chest);
    QuestViewItem* campaignTemplate = nullptr;
    Engine::UI::ScrollRect& campaignList = AddList(campaignPanel, campaignRow, campaignTemplate);
    GameObject& burst = AddPanel("ScoreBurst", canvas);
    auto& particles = burst.AddComponent<Engine::ParticleSystem>();
    // The burst stays still until ShowCollectQuestFx plays it as the score trail arrives, and it
    // does not repeat by itself.
    particles.main.playOnAwake = false;
    particles.main.loop = false;
    particles.main.duration = 1;
    Engine::UI::Button& back = AddButton("BackButton", canvas);

    GameObject& tabs = AddPanel("Tabs", canvas);
    // One group joins the three toggles, so switching one tab on switches the previous one off.
    auto& group = tabs.AddComponent<Engine::UI::ToggleGroup>();
    Engine::UI::Toggle& dailyTab = AddTab("Daily", tabs, group, dailyPanel, true);
    Engine::UI::Toggle& weeklyTab = AddTab("Weekly", tabs, group, weeklyPanel, false);
    Engine::UI::Toggle& campaignTab = AddTab("Campaign", tabs, group, campaignPanel, false);
    // The two configs are complete only from here on, because the dots belong to the tabs and not
    // to the panels.
    daily.redDotTab = &dailyTab.transform().Find("RedDot")->gameObject();
    weekly.redDotTab = &weeklyTab.transform().Find("RedDot")->gameObject();

    // Added after the panels, the tabs and the back button, which keeps the tooltips above them.
    Engine::Instantiate(Engine::World::Current().resources().LoadTemplate("ToolTipLayer"), &canvas);

    // QuestScene::OnAwake binds the toggles and fills the lists from the fields below, so they
    // have to be set before it runs. Both configs are moved from here and not used again.
    auto& screen = AttachController<QuestScene>(frame);
    screen.dailyQuestViewConfig = std::move(daily);
    screen.weeklyQuestViewConfig = std::move(weekly);
    screen.campaignQuestItemTemplate = campaignTemplate;
    screen.campaignQuestItemPrefab = campaignRow;
    screen.scrollCampaignItemsRect = &campaignList;
    screen.redDotCampaignTab = &campaignTab.transform().Find("RedDot")->gameObject();
    screen.scoreParticleEnd = &particles;
    screen.scoreTrailFxTemplate = trail;
    // Trails hang on the canvas and not on a tab panel, so one in flight is not hidden when its
    // tab is switched off.
    screen.fxRoot = &canvas;
    screen.dailyToggle = &dailyTab;
    screen.weeklyToggle = &weeklyTab;
    screen.campaignToggle = &campaignTab;
    // The scene manager is looked up at the tap, so the button does nothing when there is none.
    back.onClick.AddListener([] {
        if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
            screens->Close();
    });
}

}  // namespace

void RegisterQuestScenes(Engine::World& world) {
    Engine::TemplatePtr row =
        Engine::MakeUITemplate("QuestViewItem", [](GameObject& root) { BuildRow(root, false); });
    Engine::TemplatePtr campaignRow =
        Engine::MakeUITemplate("QuestCampaignItem", [](GameObject& root) { BuildRow(root, true); });
    Engine::TemplatePtr chest = Engine::MakeUITemplate("QuestChest", BuildChest);
    Engine::TemplatePtr trail = Engine::MakeUITemplate("QuestScoreTrail", BuildTrail);
    // The builder captures copies of the four templates, since these locals end with this function
    // while the scene can be built later.
    world.RegisterScene(std::string(Global::SceneName::Quest), [row, campaignRow, chest, trail] {
        BuildQuestScene(row, campaignRow, chest, trail);
    });

    // The HUD is looked up at each call instead of being captured, so the slots follow a replaced
    // HUD and do nothing while none exists.
    Game::Quest::QuestSeams& seams = world.Get<Game::Quest::QuestSeams>();
    seams.setTemporaryCurrency = [](const std::string& itemId, int value) {
        if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
            hud->SetTemporaryCurrency(itemId, value);
    };
    seams.checkRedDotLeftSideBar = [] {
        if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
            hud->CheckRedDotLeftSideBar();
    };
    seams.checkRedDotBottomBar = [] {
        if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
            hud->CheckRedDotBottomBar();
    };
}

}  // namespace Brennic::Ui
