/*
 * Builds the object trees of the tower list and the floor list in code and wires their parts to
 * the controllers. `RegisterTowerScenes` is the entry: it loads the shared templates, wraps
 * `BuildFloorRow` in a row template and registers one builder per scene. Each builder creates its
 * frame and parts first, then attaches the controller and fills its references. The row template
 * passes through `BuildFloorList` to `SceneFloor`, so the floor scene is built without any floor
 * rows.
 */
#include "ui/battle/TowerResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/battle/FloorItem.h"
#include "ui/battle/SceneFloor.h"
#include "ui/battle/SceneTower.h"
#include "ui/battle/TowerItem.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/widgets/RewardItems.h"

namespace Brennic::Ui::InGame {

namespace {

using Engine::GameObject;
using Game::Define::TowerType;
using Global = Game::Constant::Global;
using namespace Screen;

// "s_tower": Canvas with Close and the entries All, Human, Beast and Machine, each a button with
// Title (Name), Lock, LockIcon, OpenDay, Floors and RemainTime.
void BuildTowerList() {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::Tower);
    Engine::Transform& canvas = frame.canvas->transform();
    Engine::UI::Button& close = AddButton("Close", canvas, "Close");
    // Collected while building because the controller that takes them is attached only after the
    // loop; their order is the order of the list below.
    std::vector<Engine::Ref<TowerItem>> entries;
    for (const auto& [name, type] :
         {std::pair{"All", TowerType::All}, std::pair{"Human", TowerType::Human},
          std::pair{"Beast", TowerType::Beast}, std::pair{"Machine", TowerType::Machine}}) {
        // The button's object is the root of the entry and also carries the `TowerItem`, so the
        // button and its handler live and go together.
        Engine::UI::Button& button = AddButton(name, canvas);
        Engine::Transform& entry = button.transform();
        // The name sits under this panel, so hiding `titleObj` in `TowerItem::SetLockView` hides
        // the name with it.
        GameObject& title = AddPanel("Title", entry);
        Engine::UI::Text& label = AddText("Name", title.transform());
        // Separate from the lock icon: `SetLockView` switches this panel, while `SetDataTower`
        // switches the icon by itself.
        GameObject& lock = AddPanel("Lock", entry);
        GameObject& lockIcon = AddImage("LockIcon", entry).gameObject();
        auto& item = button.gameObject().AddComponent<TowerItem>();
        item.btnClick = &button;
        item.txtName = &label;
        item.txtOpenDay = &AddText("OpenDay", entry);
        item.txtFloors = &AddText("Floors", entry);
        item.txtRemainTime = &AddText("RemainTime", entry);
        item.iconLock = &lockIcon;
        item.titleObj = &title;
        item.lockObj = &lock;
        // Has to be set for each entry, because the field defaults to the general tower and
        // decides the name, progress and unlock check in `SetDataTower`.
        item.towerType = type;
        entries.emplace_back(&item);
    }
    auto& screen = AttachController<SceneTower>(frame);
    screen.btnClose = &close;
    screen.listTowerItem = std::move(entries);
}

// One floor row, 200 high: Background, Floor, Completed, ComingSoon, Content (Card holding the
// enemy's card, Reward), Info and Challenge.
void BuildFloorRow(GameObject& root, const Engine::TemplatePtr& card, const Engine::TemplatePtr& reward) {
    // Gives the row an explicit size; its width equals that of the column and the scroll view in
    // `BuildFloorList`, so a change to one width concerns all three.
    Rect(root).sizeDelta = Engine::Vector2(600, 200);
    Engine::UI::Image& background = AddImage("Background", root.transform());
    Engine::UI::Text& floor = AddText("Floor", root.transform());
    Engine::UI::Text& completed = AddText("Completed", root.transform());
    Engine::UI::Text& comingSoon = AddText("ComingSoon", root.transform());
    GameObject& content = AddPanel("Content", root.transform());
    // The enemy's card gets a panel of its own, which lets `contentCharacterCard` address it apart
    // from the reward that shares Content.
    GameObject& cardRoot = AddPanel("Card", content.transform());
    GameObject& enemy = Engine::Instantiate(card, &cardRoot.transform());
    GameObject& cell = Engine::Instantiate(reward, &content.transform());
    // Names the instance after its role in the row instead of its template.
    cell.SetName("Reward");
    Engine::UI::Button& info = AddButton("Info", root.transform(), "i");
    Engine::UI::Button& challenge = AddButton("Challenge", root.transform(), "Challenge");
    auto& row = root.AddComponent<FloorItem>();
    row.content = &content;
    row.txtComingSoon = &comingSoon;
    row.txtFloor = &floor;
    row.txtCompleted = &completed;
    row.btnChallenge = &challenge;
    // The card and the reward bring their own components from their templates; the row only looks
    // them up on the new instances.
    row.characterCardView = enemy.GetComponent<CharacterCardViewItem>();
    row.rewardItemView = cell.GetComponent<RewardItems>();
    row.contentCharacterCard = &cardRoot;
    row.btnInfo = &info;
    row.imgBg = &background;
}

// "s_floor": Canvas with Title, Close, Info and Scroll (a 600 x 1000 view) holding Column (the rows,
// then ZeroFloor at the foot).
void BuildFloorList(const Engine::TemplatePtr& row) {
    ScreenFrame frame = BuildScreenFrame(Global::SceneName::Floor);
    Engine::Transform& canvas = frame.canvas->transform();
    Engine::UI::Text& title = AddText("Title", canvas);
    Engine::UI::Button& close = AddButton("Close", canvas, "Close");
    Engine::UI::Button& info = AddButton("Info", canvas, "?");
    GameObject& scrollObject = AddImage("Scroll", canvas).gameObject();
    Rect(scrollObject).sizeDelta = Engine::Vector2(600, 1000);
    auto& scroll = scrollObject.AddComponent<Engine::UI::ScrollRect>();
    // Floors are stacked in one column, so sideways dragging is turned off.
    scroll.horizontal = false;
    GameObject& column = AddPanel("Column", scrollObject.transform());
    Engine::RectTransform& columnRect = Rect(column);
    // With both anchors at one point, `sizeDelta` is the size itself and not a margin to the
    // parent.
    columnRect.anchorMin = columnRect.anchorMax = Engine::Vector2(0.5f, 1);
    // The pivot at the top edge makes added height extend downwards: a column 2000 high runs from
    // 0 to -2000, and its top stays at the top of the view.
    columnRect.pivot = Engine::Vector2(0.5f, 1);
    // The height starts at 0 because no rows exist yet.
    columnRect.sizeDelta = Engine::Vector2(600, 0);
    column.AddComponent<Engine::UI::VerticalLayoutGroup>();
    scroll.content = &columnRect;
    // The column's only child at this point. The layout group stacks children in sibling order, so
    // rows added later must come before it for it to stay at the foot.
    Engine::UI::Image& zero = AddImage("ZeroFloor", column.transform());
    Rect(zero.gameObject()).sizeDelta = Engine::Vector2(600, 100);

    auto& screen = AttachController<SceneFloor>(frame);
    screen.btnClose = &close;
    screen.txtTitleTower = &title;
    // Handed over as a template, not an instance; the controller makes the rows from it.
    screen.floorItemPrefab = row;
    screen.contentFloorItem = &columnRect;
    screen.scrollRect = &scroll;
    screen.zeroFloor = &zero;
    screen.btnInfo = &info;
    // Listed in the same tower order as the entries of `BuildTowerList`: all, human, beast,
    // machine.
    screen.arrBgSprites = {"tower_bg_all", "tower_bg_human", "tower_bg_beast", "tower_bg_machine"};
}

}  // namespace

void RegisterTowerScenes(Engine::World& world) {
    Engine::Resources& resources = world.resources();
    // Loaded once, at registration, so the rows use the templates as they are registered by then.
    const Engine::TemplatePtr card = resources.LoadTemplate("CharacterCardViewItem");
    const Engine::TemplatePtr reward = resources.LoadTemplate("RewardItems");
    // The pointers are captured by value, since the builder can run after this function has
    // returned and its locals are gone.
    const Engine::TemplatePtr row = Engine::MakeUITemplate(
        "FloorItem", [card, reward](GameObject& root) { BuildFloorRow(root, card, reward); });
    world.RegisterScene(std::string(Global::SceneName::Tower), BuildTowerList);
    // Holds its own copy of the row template for the same reason; the tower list needs no
    // template, so its builder is passed directly.
    world.RegisterScene(std::string(Global::SceneName::Floor), [row] { BuildFloorList(row); });
}

}  // namespace Brennic::Ui::InGame
