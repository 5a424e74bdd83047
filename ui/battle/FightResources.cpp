/*
 * Builds the fight's user interface in code: templates for hero cards, HP bars, floating numbers
 * and report rows, and one builder per screen. A screen builder creates its objects first, then
 * attaches the controller and writes references to those objects into its fields, so a field left
 * out here stays at its default. RegisterFightScenes makes the templates and registers the
 * builders as scene callbacks, which carry the templates they need. BuildInGameMenu later fetches
 * the bar and floating templates by name from the current world's resources, so it depends on that
 * registration.
 */
#include "ui/battle/FightResources.h"

#include <memory>
#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "framework/widgets/ProgressBarUI.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/CameraRotateHandle.h"
#include "ui/battle/CharacterBar.h"
#include "ui/battle/FormationEditor.h"
#include "ui/battle/InGameMenu.h"
#include "ui/battle/PlayerViewInfo.h"
#include "ui/battle/PopupCombatReport.h"
#include "ui/battle/PopupPause.h"
#include "ui/battle/PopupResultBattleBoss.h"
#include "ui/battle/SceneBossBattle.h"
#include "ui/battle/SceneLobbyBattle.h"
#include "ui/herowidgets/CharacterCardViewItem.h"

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

// The two bar names are each used when the template is stored and again when the HUD loads it, so
// the constants keep both sides equal. The floating templates have no constants: their names are
// spelled out in RegisterFightScenes and in BuildInGameMenu and must be changed in both.
constexpr const char* kPlayerViewTemplate = "PlayerViewInfo";
constexpr const char* kCharacterBarTemplate = "CharacterBar";
constexpr const char* kBossBarTemplate = "BossBar";
constexpr const char* kCombatRowTemplate = "CharacterCombatReport";

// Makes a holder named `group` with `count` images in it, numbered from zero: a count of 5 gives
// Buff0 to Buff4, and 0 gives an empty holder and an empty list. Index i of the result is the
// image named Buff i.
std::vector<Engine::Ref<Engine::UI::Image>> Icons(const std::string& group, Engine::Transform& parent,
                                                  int count) {
    GameObject& holder = GameObject::CreateUI(group, &parent);
    std::vector<Engine::Ref<Engine::UI::Image>> icons;
    for (int i = 0; i < count; ++i)
        icons.emplace_back(&AddImage("Buff" + std::to_string(i), holder.transform()));
    return icons;
}

// The Filled type lets a bar show its value by drawing part of the image, so the HP and mana bars
// can keep the size of their rectangle while the value changes.
Engine::UI::Image& Fill(const std::string& name, Engine::Transform& parent) {
    Engine::UI::Image& image = AddImage(name, parent);
    image.type = Engine::UI::Image::Type::Filled;
    return image;
}

// A hero card of the boss-battle screen: Content with the portraits, frames, bars, stars, name, the
// Skill button (its animator takes the three skill triggers) and the Auto button with its Spinner.
void BuildPlayerView(GameObject& root) {
    // The component sits on the root and the visible parts sit one level lower, under Content,
    // which the card receives as ContentPlayerView.
    GameObject& content = GameObject::CreateUI("Content", &root.transform());
    Engine::Transform& at = content.transform();
    auto& card = root.AddComponent<PlayerViewInfo>();
    card.ContentPlayerView = &at;
    card.backgroundImage = &AddImage("Background", at);
    card.imgAvatarBig = &AddImage("AvatarBig", at);
    card.imgFrameBig = &AddImage("FrameBig", at);
    card.imgAvatar = &AddImage("Avatar", at);
    card.borderImage = &AddImage("Border", at);
    card.backgroundLineBar = &AddImage("LineBarBack", at);
    card.lineBar = &AddImage("LineBar", at);
    // The delayed fill is created before the real one and so lies behind it. When health drops
    // from 0.8 to 0.5, the strip between the two values stays visible until the delayed fill has
    // followed. Swapping these two lines would hide the real fill under the delayed one.
    card.healthBarDelayed = &Fill("HealthDelayed", at);
    card.healthBar = &Fill("Health", at);
    card.manaBar = &Fill("Mana", at);
    card.txtName = &AddText("Name", at);
    GameObject& stars = GameObject::CreateUI("Stars", &at);
    // The list keeps the order of the names, so starImages[0] is Star0 and starImages[4] is Star4.
    for (int i = 0; i < 5; ++i)
        card.starImages.emplace_back(&AddImage("Star" + std::to_string(i), stars.transform()));
    card.yellowStarSprite = NamedSprite("StarYellow");
    card.pinkStarSprite = NamedSprite("StarPink");
    Engine::UI::Button& skill = AddButton("Skill", at);
    // The states are Idle and the three keys that PlayerViewInfo defines. Taking the keys from the
    // class, not spelling them out again, keeps the animator's states equal to the triggers when a
    // key is renamed.
    auto& animator = skill.gameObject().AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(Screen::TriggerStates(
        "SkillButton", {"Idle", PlayerViewInfo::skillReadyKey, PlayerViewInfo::activeSkillKey,
                        PlayerViewInfo::deActiveSkillKey}));
    card.btnSkill = &skill;
    card.animActiveSkill = &animator;
    Engine::UI::Button& automatic = AddButton("Auto", at);
    GameObject& spinner = AddImage("Spinner", automatic.transform()).gameObject();
    // A new child goes to the end of its parent's list. Index 0 moves the spinner in front of
    // whatever AddButton has already put there, so it is drawn behind the button's other children.
    spinner.transform().SetSiblingIndex(0);
    card.btnAuto = &automatic;
    // Both sprite lists are filled in one pass and stay parallel: Common is index 0, Elite 1 and
    // Legendary 2. The line colours below have three entries as well, so a further rarity needs a
    // new entry at the same position in all three lists.
    for (const char* rarity : {"Common", "Elite", "Legendary"}) {
        card.borderSprites.push_back(NamedSprite(std::string("Border") + rarity));
        card.backgroundSprites.push_back(NamedSprite(std::string("Background") + rarity));
    }
    card.lineColors = {Engine::Color(0.6f, 0.6f, 0.6f, 1), Engine::Color(0.6f, 0.3f, 0.9f, 1),
                       Engine::Color(1, 0.8f, 0.2f, 1)};
    // The position in this list is the race's index, from Human at 0 to Transcended at 4.
    // BuildPause lists its race icons in the same order, so the two lists should change together.
    for (const char* race : {"Human", "Beast", "Machine", "Immortal", "Transcended"})
        card.bigFrameSprites.push_back(NamedSprite(std::string("FrameBig") + race));
    card.greyscaleMaterial = "UI_Greyscale";
}

// An HP bar: Race, HpFake, Hp, Status (the status icons) and, for the boss bar, Name and HpText.
void BuildBar(GameObject& root, bool isBoss, const Engine::TemplatePtr& icon,
              const Engine::TemplatePtr& label) {
    // Builds both kinds of bar. With isBoss false, txtNameBoss and txtHpBoss stay empty, so
    // whoever writes a boss name or HP text has to test those references first.
    auto& bar = root.AddComponent<CharacterBar>();
    bar.basePosition = &Screen::Rect(root);
    bar.iconRace = &AddImage("Race", root.transform());
    // The trailing fill comes before the real one for the same layering as on the hero card: what
    // is drawn later lies on top.
    bar.imgCurrentHpFake = &Fill("HpFake", root.transform());
    bar.imgCurrentHp = &Fill("Hp", root.transform());
    bar.statusBar = &GameObject::CreateUI("Status", &root.transform()).transform();
    // No status icon is made here and Status starts without children. The bar only keeps the two
    // templates, from which an icon and its stack label can be made when a status arrives.
    bar.statusIconTemplate = icon;
    bar.stackLabelTemplate = label;
    bar.positiveStatusFontMat = "StackPositive";
    bar.negativeStatusFontMat = "StackNegative";
    if (isBoss) {
        bar.txtNameBoss = &AddText("Name", root.transform());
        bar.txtHpBoss = &AddText("HpText", root.transform());
    }
}

// A floating number or status text: its HpLost and the label Value.
void BuildFloating(GameObject& root) {
    // Four templates share this builder and so have the same structure. What sets them apart, such
    // as colour and font size, is in the configs that BuildInGameMenu fills, not in the objects.
    auto& label = root.AddComponent<HpLost>();
    label.basePosition = &Screen::Rect(root);
    label.tmpMeshProValue = &AddText("Value", root.transform());
}

// "s_lobbyBattle": Canvas with Title, Formation (the formation editor), Enemies/Enemy0..Enemy4,
// EnemyCp, EnemyBuffs/Buff0..Buff4, ShowEnemyBuff, Battle and Back.
void BuildLobby(const Engine::Resources& resources) {
    // With false as second argument the screen's widgets go straight onto the frame's canvas. The
    // popup builders below leave the argument out and put theirs into frame.box.
    PopupFrame frame = BuildPopupFrame(Global::SceneName::LobbyBattle, false);
    Engine::Transform& canvas = frame.canvas->transform();
    auto* title = &AddText("Title", canvas);
    // The editor and the card template are loaded when the scene is built, not when it is
    // registered, so both have to be in the resources by the time the lobby opens.
    GameObject& formation = Engine::Instantiate(resources.LoadTemplate("FormationEditor"), &canvas);
    formation.SetName("Formation");
    GameObject& enemies = GameObject::CreateUI("Enemies", &canvas);
    std::vector<Engine::Ref<CharacterCardViewItem>> cards;
    const Engine::TemplatePtr card = resources.LoadTemplate("CharacterCardViewItem");
    // The card component is looked up on the root of each copy, so the template must carry it
    // there. Entry i of `cards` belongs to the object named Enemy i, which keeps the list in
    // display order.
    for (int i = 0; i < 5; ++i) {
        GameObject& made = Engine::Instantiate(card, &enemies.transform());
        made.SetName("Enemy" + std::to_string(i));
        cards.emplace_back(made.GetComponent<CharacterCardViewItem>());
    }
    auto* cp = &AddText("EnemyCp", canvas);
    auto buffs = Icons("EnemyBuffs", canvas, 5);
    auto* showBuff = &AddButton("ShowEnemyBuff", canvas);
    auto* battle = &AddButton("Battle", canvas);
    auto* back = &AddButton("Back", canvas);
    // The fields are still empty while AttachController runs, because they are written only after
    // it returns. Anything in the controller that needs a widget must therefore run later than its
    // attachment. The other screen builders follow the same order.
    auto& lobby = AttachController<SceneLobbyBattle>(frame);
    lobby.txtTitle = title;
    lobby.editor = formation.GetComponent<FormationEditor>();
    lobby.listEnemyItems = cards;
    lobby.txtEnemyCp = cp;
    lobby.enemyBuffImages = buffs;
    lobby.blueBuffSprite = NamedSprite("BuffBlue");
    lobby.redBuffSprite = NamedSprite("BuffRed");
    lobby.btnShowBuffEnemy = showBuff;
    lobby.btnBattle = battle;
    lobby.btnBack = back;
}

// "s_battleBoss": Canvas with CameraArea (the drag area turning the camera), Top (Stage, PlayerCp,
// EnemyCp, PlayerBuffs, EnemyBuffs, UserInfo, EnemyInfo, Timer), Buttons (Pause, Speed), Cards (the
// six hero cards) and Black (hidden).
void BuildBattleBoss(const Engine::TemplatePtr& playerView) {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::BattleBoss, false);
    Engine::Transform& canvas = frame.canvas->transform();
    // The drag area is the first child of the canvas and is stretched over it. Top, Buttons and
    // Cards are made later and so lie above it; created after them, it would cover the buttons.
    GameObject& area = AddImage("CameraArea", canvas).gameObject();
    Screen::Stretch(area);
    area.AddComponent<CameraRotateHandle>();
    GameObject& top = GameObject::CreateUI("Top", &canvas);
    auto* stage = &AddText("Stage", top.transform());
    auto* playerCp = &AddText("PlayerCp", top.transform());
    auto* enemyCp = &AddText("EnemyCp", top.transform());
    auto playerBuffs = Icons("PlayerBuffs", top.transform(), 5);
    auto enemyBuffs = Icons("EnemyBuffs", top.transform(), 5);
    auto* userInfo = &AddButton("UserInfo", top.transform());
    auto* enemyInfo = &AddButton("EnemyInfo", top.transform());
    auto* timer = &AddText("Timer", top.transform());
    GameObject& buttons = GameObject::CreateUI("Buttons", &canvas);
    auto* pause = &AddButton("Pause", buttons.transform());
    // AddButton hands out the label it makes through its third argument. The label is kept because
    // the screen gets it as txtBtnX2, separately from the button; the pointer is read only after
    // the call has set it.
    Engine::UI::Text* speedLabel = nullptr;
    auto* speed = &AddButton("Speed", buttons.transform(), &speedLabel);
    GameObject& cards = GameObject::CreateUI("Cards", &canvas);
    Engine::UI::Image& black = AddImage("Black", canvas);
    black.color = Engine::Color(0, 0, 0, 0.8f);
    auto& screen = AttachController<SceneBossBattle>(frame);
    screen.txtInfoStage = stage;
    screen.txtPlayerCp = playerCp;
    screen.txtEnemyCp = enemyCp;
    screen.playerBuffImages = playerBuffs;
    screen.enemyBuffImages = enemyBuffs;
    screen.blueBuffSprite = NamedSprite("BuffBlue");
    screen.redBuffSprite = NamedSprite("BuffRed");
    screen.btnUserInfo = userInfo;
    screen.btnEnemyInfo = enemyInfo;
    screen.txtTimer = timer;
    screen.btnPause = pause;
    screen.btnX2 = speed;
    screen.txtBtnX2 = speedLabel;
    screen.groupButton = &buttons;
    screen.topBar = &top;
    // Cards is still empty at this point: the screen receives the parent and the template for the
    // hero cards, not finished cards.
    screen.parentPlayerView = &cards.transform();
    screen.playerViewTemplate = playerView;
    screen.imgBlack = &black;
    screen.mainCanvas = frame.canvas;
}

// "s_pause": Canvas/Box with Continue, Regroup, Escape and Races/Human..Transcended.
void BuildPause() {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::Pause);
    Engine::Transform& box = frame.box->transform();
    auto* proceed = &AddButton("Continue", box);
    auto* regroup = &AddButton("Regroup", box);
    auto* escape = &AddButton("Escape", box);
    GameObject& races = GameObject::CreateUI("Races", &box);
    std::vector<Engine::Ref<Engine::UI::Image>> icons;
    // The race name serves as the object's name, and the order here becomes the order of
    // listRaceIcon, so reordering the names also changes which index stands for which race.
    for (const char* race : {"Human", "Beast", "Machine", "Immortal", "Transcended"})
        icons.emplace_back(&AddImage(race, races.transform()));
    auto& pause = AttachController<PopupPause>(frame);
    pause.btnContinue = proceed;
    pause.btnRegroup = regroup;
    pause.btnEscape = escape;
    pause.listRaceIcon = icons;
}

// "s_resultBattleBoss": Canvas/Box with Victory, Defeat, Title, Rewards/List, Advice (Roster, Gacha,
// StarUpgrade), NextStage, Close, CloseTutorial and Stat.
void BuildResult(const Engine::TemplatePtr& cell) {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::ResultBattleBoss);
    Engine::Transform& box = frame.box->transform();
    // Both outcome groups are built whatever the result is, since the builder does not know it.
    // Choosing between them is left to the popup, which gets a reference to each.
    GameObject& victory = GameObject::CreateUI("Victory", &box);
    GameObject& defeat = GameObject::CreateUI("Defeat", &box);
    auto* title = &AddText("Title", box);
    GameObject& rewards = GameObject::CreateUI("Rewards", &box);
    GameObject& list = GameObject::CreateUI("List", &rewards.transform());
    // The three advice buttons share one holder, so switching adviceGroup on or off affects them
    // together. The same holds for rewardGroup and the reward list inside it.
    GameObject& advice = GameObject::CreateUI("Advice", &box);
    auto* roster = &AddButton("Roster", advice.transform());
    auto* gacha = &AddButton("Gacha", advice.transform());
    auto* starUpgrade = &AddButton("StarUpgrade", advice.transform());
    Engine::UI::Text* nextLabel = nullptr;
    auto* next = &AddButton("NextStage", box, &nextLabel);
    auto* close = &AddButton("Close", box);
    auto* closeTutorial = &AddButton("CloseTutorial", box);
    auto* stat = &AddButton("Stat", box);
    auto& popup = AttachController<PopupResultBattleBoss>(frame);
    popup.victoryGroup = &victory;
    popup.defeatGroup = &defeat;
    // The object named Title is the text the popup knows as txtDamageDeal; there is no separate
    // object for the damage.
    popup.txtDamageDeal = title;
    popup.rewardGroup = &rewards;
    popup.parentListReward = &list.transform();
    popup.rewardTemplate = cell;
    popup.adviceGroup = &advice;
    popup.btnSuggestRoaster = roster;
    popup.btnSuggestGacha = gacha;
    popup.btnSuggestStarUpgrade = starUpgrade;
    popup.btnNextStage = next;
    popup.txtBtnNextStage = nextLabel;
    popup.btnClose = close;
    popup.btnCloseTutorial = closeTutorial;
    popup.btnStat = stat;
}

// Unlike the images made by Fill, this bar is driven through a rectangle: ProgressBarUI sits on
// the frame, which takes `name`, and barFill points to the frame's child called Fill.
Engine::Ref<ProgressBarUI> Bar(const std::string& name, Engine::Transform& parent) {
    GameObject& frame = GameObject::CreateUI(name, &parent);
    auto& bar = frame.AddComponent<ProgressBarUI>();
    bar.barFill = &Screen::Rect(GameObject::CreateUI("Fill", &frame.transform()));
    return Engine::Ref<ProgressBarUI>(&bar);
}

// A report row: Card, Deal, Heal, Taken and their bars DealBar, HealBar, TakenBar.
void BuildReportRow(GameObject& root, const Engine::TemplatePtr& card) {
    // Each run of this builder makes its own copy of the card template, so rows do not share a
    // card. The copy is renamed to give the row a fixed child name that does not depend on the
    // template.
    GameObject& shown = Engine::Instantiate(card, &root.transform());
    shown.SetName("Card");
    auto& row = root.AddComponent<CharacterCombatReport>();
    row.characterCardView = shown.GetComponent<CharacterCardViewItem>();
    row.txtTotalDamageDeal = &AddText("Deal", root.transform());
    row.txtTotalHpHeal = &AddText("Heal", root.transform());
    row.txtTotalDamageTaken = &AddText("Taken", root.transform());
    row.progressDamageDeal = Bar("DealBar", root.transform());
    row.progressTotalHpHeal = Bar("HealBar", root.transform());
    row.progressTotalDamageTaken = Bar("TakenBar", root.transform());
}

// A report panel: Banner, Name, Avatar, Cp and Rows (five rows made when the panel wakes).
PanelCombatReport& BuildPanel(const std::string& name, Engine::Transform& parent,
                              const Engine::TemplatePtr& row) {
    GameObject& root = GameObject::CreateUI(name, &parent);
    auto* banner = &AddImage("Banner", root.transform());
    auto* nick = &AddText("Name", root.transform());
    auto* avatar = &AddImage("Avatar", root.transform());
    auto* cp = &AddText("Cp", root.transform());
    GameObject& rows = GameObject::CreateUI("Rows", &root.transform());
    // The panel is added inactive so that its rows are made from the template set below.
    root.SetActive(false);
    auto& panel = root.AddComponent<PanelCombatReport>();
    panel.titleImage = banner;
    panel.spriteBannerWin = NamedSprite("BannerWin");
    panel.spriteBannerLose = NamedSprite("BannerLose");
    panel.txtName = nick;
    panel.imgAvatar = avatar;
    panel.txtTotalCp = cp;
    panel.rowTemplate = row;
    panel.rowParent = &rows.transform();
    // From here on the panel can wake, so rowTemplate, rowParent and whatever else it reads while
    // waking must be set above this line. Activating it earlier would leave it without a template
    // for its rows.
    root.SetActive(true);
    return panel;
}

// "s_combatReport": Canvas/Box with Stage, Close, Player and Enemy (the two panels).
void BuildCombatReport(const Engine::TemplatePtr& row) {
    PopupFrame frame = BuildPopupFrame(Global::SceneName::CombatReport);
    Engine::Transform& box = frame.box->transform();
    auto* stage = &AddText("Stage", box);
    auto* close = &AddButton("Close", box);
    // The two panels share the row template, but each has its own Rows parent. Both are complete
    // and activated before the popup's controller exists, so their waking must not rely on the
    // popup.
    PanelCombatReport& player = BuildPanel("Player", box, row);
    PanelCombatReport& enemy = BuildPanel("Enemy", box, row);
    auto& popup = AttachController<PopupCombatReport>(frame);
    popup.txtStage = stage;
    popup.btnClose = close;
    popup.panelReportPlayer = &player;
    popup.panelReportEnemy = &enemy;
}

// The common look of damage numbers for both teams; only the normal colour is a parameter.
// Critical hits are orange on either side and use size 48 instead of 36, which is a third larger.
HpLostConfig DamageLook(Engine::Color normal) {
    HpLostConfig look;
    look.ColorNormal = normal;
    look.ColorCritical = Engine::Color(1, 0.6f, 0, 1);
    look.FontSize = 36;
    look.FontSizeCritical = 48;
    look.RandomValue = 1;
    look.BeginScale = 1.5f;
    look.TopMove = 60;
    look.LeftMove = 40;
    look.BotMove = 80;
    return look;
}

}  // namespace

void RegisterFightScenes(Engine::World& world) {
    Engine::Resources& resources = world.resources();
    // These two templates are loaded immediately, so the widgets that provide them must be
    // registered before this function runs. A later registration would not reach the handles taken
    // here.
    const Engine::TemplatePtr card = resources.LoadTemplate("CharacterCardViewItem");
    const Engine::TemplatePtr cell = resources.LoadTemplate("InventoryItem");
    const Engine::TemplatePtr playerView = Engine::MakeUITemplate(kPlayerViewTemplate, BuildPlayerView);
    resources.AddTemplate(kPlayerViewTemplate, playerView);
    // StatusIcon and StackLabel are not added to the resources. They are reachable only through
    // the handles captured by the two bar templates, so loading them by name is not possible from
    // what is registered here.
    const Engine::TemplatePtr icon = Engine::MakeUITemplate(
        "StatusIcon", [](GameObject& root) { root.AddComponent<Engine::UI::Image>(); });
    const Engine::TemplatePtr label =
        Engine::MakeUITemplate("StackLabel", [](GameObject& root) { root.AddComponent<Engine::UI::Text>(); });
    // The lambdas capture the handles by value because they may run after this function has
    // returned, when its local variables no longer exist.
    resources.AddTemplate(kCharacterBarTemplate,
                          Engine::MakeUITemplate(kCharacterBarTemplate, [icon, label](GameObject& root) {
                              BuildBar(root, false, icon, label);
                          }));
    resources.AddTemplate(kBossBarTemplate,
                          Engine::MakeUITemplate(kBossBarTemplate, [icon, label](GameObject& root) {
                              BuildBar(root, true, icon, label);
                          }));
    for (const char* floating : {"HpLostPlayer", "HpLostEnemy", "HpHeal", "StatusText"})
        resources.AddTemplate(floating, Engine::MakeUITemplate(floating, BuildFloating));
    // The row template holds the card template in turn, so a report row can be built from its own
    // capture without looking anything up.
    const Engine::TemplatePtr row =
        Engine::MakeUITemplate(kCombatRowTemplate, [card](GameObject& root) { BuildReportRow(root, card); });
    resources.AddTemplate(kCombatRowTemplate, row);

    // The lobby looks up its templates when it is built and therefore needs the resources
    // themselves. A pointer is captured because capturing the reference by value would copy the
    // object. It owns nothing, so the callback may run only while the world's resources exist.
    const Engine::Resources* shared = &resources;
    world.RegisterScene(std::string(Global::SceneName::LobbyBattle), [shared] { BuildLobby(*shared); });
    world.RegisterScene(std::string(Global::SceneName::BattleBoss),
                        [playerView] { BuildBattleBoss(playerView); });
    world.RegisterScene(std::string(Global::SceneName::Pause), [] { BuildPause(); });
    world.RegisterScene(std::string(Global::SceneName::ResultBattleBoss), [cell] { BuildResult(cell); });
    world.RegisterScene(std::string(Global::SceneName::CombatReport), [row] { BuildCombatReport(row); });
}

void BuildInGameMenu(GameObject& root) {
    // The world is not a parameter here: the current one is used. It has to be the world that was
    // passed to RegisterFightScenes, because six templates are loaded from its resources by name.
    const Engine::Resources& resources = Engine::World::Current().resources();
    GameObject& hud = GameObject::CreateUI("InGameMenu", &root.transform());
    GameObject& canvasObject = GameObject::CreateUI("Canvas", &hud.transform());
    auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
    Engine::Transform& at = canvasObject.transform();
    // Separate parents keep the layers in a fixed order: bars, boss bar, damage numbers, status
    // texts. A bar added late in the fight still lies below the numbers, because its parent comes
    // earlier.
    GameObject& bars = GameObject::CreateUI("CharacterBars", &at);
    GameObject& boss = GameObject::CreateUI("BossBar", &at);
    GameObject& numbers = GameObject::CreateUI("HpLost", &at);
    GameObject& texts = GameObject::CreateUI("StatusTexts", &at);
    auto& menu = hud.AddComponent<InGameMenu>();
    menu.mainCanvas = &canvas;
    menu.characterBarParent = &bars.transform();
    menu.bossBarParent = &boss.transform();
    menu.hpLostParent = &numbers.transform();
    menu.statusAddParent = &texts.transform();
    menu.characterBarTemplate = resources.LoadTemplate(kCharacterBarTemplate);
    menu.bossBarTemplate = resources.LoadTemplate(kBossBarTemplate);
    menu.hpLostPlayerTemplate = resources.LoadTemplate("HpLostPlayer");
    menu.hpLostEnemyTemplate = resources.LoadTemplate("HpLostEnemy");
    menu.hpHealTemplate = resources.LoadTemplate("HpHeal");
    menu.statusTextTemplate = resources.LoadTemplate("StatusText");
    // The two damage looks differ only in the normal colour, red for the player config and white
    // for the enemy config.
    menu.hpLostConfigPlayer = DamageLook(Engine::Color(1, 0.2f, 0.2f, 1));
    menu.hpLostConfigEnemy = DamageLook(Engine::Color(1, 1, 1, 1));
    // The values are matched by position and not by name, so changing the order of the config's
    // members would give these numbers another meaning, possibly without a compile error.
    menu.hpHealConfig = {Engine::Color(0.2f, 1, 0.2f, 1), 36, 1, 1.5f, 60};
    // Only the colour is set on the four status text configs; their other members keep the
    // defaults of their type.
    menu.statusTextConfigStatusNegative.Color = Engine::Color(1, 0.3f, 0.3f, 1);
    menu.statusTextConfigStatusPositive.Color = Engine::Color(0.3f, 1, 0.3f, 1);
    menu.statusTextConfigModifyStat.Color = Engine::Color(1, 1, 0.4f, 1);
    menu.statusTextConfigInstanceSkill.Color = Engine::Color(0.4f, 0.8f, 1, 1);
    // Effects and stat changes that carry a number of their own show no text.
    menu.statusTextShowData.InstanceSkillTypeShowList = {false, false, false, true,  true, true,
                                                         true,  true,  true,  true,  true, true,
                                                         true,  true,  true,  false, true};
    // Flags go by position. Here the first seven are on and indices 7 and 8 are off; in the list
    // above, indices 0 to 2 and 15 are off and the other thirteen are on. A kind inserted in the
    // middle needs its flag inserted at the same index, or the later flags shift.
    menu.statusTextShowData.StatTypeShowList = {true, true, true, true, true, true, true, false, false};
}

}  // namespace Brennic::Ui::InGame
