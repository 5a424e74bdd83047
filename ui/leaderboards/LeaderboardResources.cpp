/*
 * Builds the object trees of the three leaderboard screens in code and registers a builder for
 * each under its scene name. Each builder makes the frame, then the widgets, then attaches the
 * controller and hands it references to those widgets. The list and the reward popup also receive
 * a row template, from which their controllers create rows later. Object names are part of the
 * layout, since some children are found by name.
 */
#include "ui/leaderboards/LeaderboardResources.h"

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
#include "platform/ui/Text.h"
#include "ui/leaderboards/PopupWoHReward.h"
#include "ui/leaderboards/WallOfHonorScene.h"
#include "ui/leaderboards/WoHLeaderBoardScene.h"
#include "ui/widgets/AvatarUi.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::WallOfHonor {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Ui::Screen;

// Badge objects are numbered from 1 to this count, while their places in WoHDataDetail's
// specialRanks run from 0, so "Badge1" is specialRanks[0].
constexpr int kRankBadges = 3;

// A leader panel "<name>": "Avatar", "Name", "Point", "Race", "RedDot" and the button "Detail".
WallOfHonorScene::WoHTopData BuildLeaderPanel(const std::string& name, Engine::Transform& parent) {
    // The data returned holds references into the tree under this panel, so it is of use only
    // while the panel exists.
    GameObject& panel = AddPanel(name, parent);
    WallOfHonorScene::WoHTopData data;
    data.BaseView = &panel;
    data.AvatarUi = &Account::BuildAvatarUi("Avatar", panel.transform());
    // The nickname is player text, so it takes the plain label, which shows markup as written; the
    // points label below is an ordinary one.
    data.NickNameText = &AddPlainText("Name", panel.transform());
    data.PointText = &AddText("Point", panel.transform());
    data.RaceImage = &AddImage("Race", panel.transform());
    GameObject& dot = AddPanel("RedDot", panel.transform());
    dot.SetActive(false);
    data.RedDot = &dot;
    data.ButtonDetail = &AddButton("Detail", panel.transform());
    // The whole panel starts hidden, and so does its red dot on its own account: showing the panel
    // does not show the dot, which has to be activated separately.
    panel.SetActive(false);
    return data;
}

void BuildWall() {
    // The four panels are built before the controller is attached, so that the controller comes
    // last on the root. Each panel is then stored in the field of its own progression; swapping
    // two of them would show one race's leader under another's heading.
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::WallOfHonor);
    Engine::Transform& canvas = frame.canvas->transform();
    WallOfHonorScene::WoHTopData stage = BuildLeaderPanel("Stage", canvas);
    WallOfHonorScene::WoHTopData human = BuildLeaderPanel("Human", canvas);
    WallOfHonorScene::WoHTopData beast = BuildLeaderPanel("Beast", canvas);
    WallOfHonorScene::WoHTopData machine = BuildLeaderPanel("Machine", canvas);
    Engine::UI::Button& back = AddButton("BackButton", canvas);
    auto& screen = AttachController<WallOfHonorScene>(frame);
    screen.stageData = stage;
    screen.humanData = human;
    screen.beastData = beast;
    screen.machineData = machine;
    screen.backButton = &back;
}

// A list row: "Rank", "Badges" with "Badge1".."Badge3", "Avatar", "Name", "Point", "Race", "PointBg".
void BuildRankRow(GameObject& root) {
    // Widgets are created first and the WoHDataDetail component last, once everything it refers to
    // exists. The function works on any root it is given: it serves as the template builder for
    // list rows and is also called directly for the player's own row.
    Engine::UI::Text& rank = AddText("Rank", root.transform());
    GameObject& badges = AddPanel("Badges", root.transform());
    std::vector<Engine::Ref<GameObject>> special;
    for (int i = 1; i <= kRankBadges; ++i) {
        GameObject& badge = AddPanel("Badge" + std::to_string(i), badges.transform());
        badge.AddComponent<Engine::UI::Image>();
        // Badges start hidden, so a row shows none until its data is set.
        badge.SetActive(false);
        // The order of insertion is the order of the badges, so specialRanks must keep the same
        // sequence as the badge numbers.
        special.emplace_back(&badge);
    }
    Account::AvatarUi& avatar = Account::BuildAvatarUi("Avatar", root.transform());
    Engine::UI::Image& pointBg = AddImage("PointBg", root.transform());
    Engine::UI::Text& name = AddPlainText("Name", root.transform());
    Engine::UI::Text& point = AddText("Point", root.transform());
    Engine::UI::Image& race = AddImage("Race", root.transform());
    auto& row = root.AddComponent<WoHDataDetail>();
    row.normalRankText = &rank;
    row.specialRanks = std::move(special);
    row.avatarUi = &avatar;
    row.nickNameText = &name;
    row.pointText = &point;
    row.raceIcon = &race;
    row.pointBgImage = &pointBg;
}

void BuildList(const Engine::TemplatePtr& row) {
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::WoHLeaderBoard);
    Engine::Transform& canvas = frame.canvas->transform();
    Engine::UI::Text& title = AddText("Title", canvas);
    Engine::UI::Button& back = AddButton("BackButton", canvas);
    Engine::UI::Button& reward = AddButton("RewardButton", canvas);
    // The dot is a child of the reward button, not of the canvas, so it moves and hides together
    // with the button.
    GameObject& dot = AddPanel("RedDot", reward.transform());
    GameObject& list = AddPanel("List", canvas);
    GameObject& self = AddPanel("Self", canvas);
    // The player's own row is built in place by the same function as the list rows, so both have
    // the same widgets and fields. It must run before GetComponent below, because it is what adds
    // the WoHDataDetail component to this panel.
    BuildRankRow(self);
    auto& screen = AttachController<WoHLeaderBoardScene>(frame);
    screen.rowTemplate = row;
    // List rows are created under this panel, while the "Self" row sits beside it and so is not
    // one of the list's children.
    screen.rowsRoot = &list.transform();
    screen.wohDataSelf = self.GetComponent<WoHDataDetail>();
    screen.titleText = &title;
    screen.backButton = &back;
    screen.rewardButton = &reward;
    screen.redDot = &dot;
}

// A milestone row: "Description", "Item" (an item cell), "Dim", "Avatar", "Name", "ClaimButton",
// "Claimed", "Bar".
void BuildMilestoneRow(GameObject& root) {
    Engine::UI::Text& description = AddText("Description", root.transform());
    // The item cell comes from the shared "InventoryItem" template, so that template has to be
    // registered before a milestone row is built. The instance is renamed "Item" to fit the row's
    // own naming.
    GameObject& item = Engine::Instantiate(Engine::World::Current().resources().LoadTemplate("InventoryItem"),
                                           &root.transform());
    item.SetName("Item");
    GameObject& dim = AddPanel("Dim", root.transform());
    // The panel gets an image of its own to draw the dimming over the item; SetData of the row
    // switches the whole object on and off.
    dim.AddComponent<Engine::UI::Image>();
    Account::AvatarUi& avatar = Account::BuildAvatarUi("Avatar", root.transform());
    Engine::UI::Text& name = AddPlainText("Name", root.transform());
    Engine::UI::Button& claim = AddButton("ClaimButton", root.transform());
    GameObject& claimed = AddPanel("Claimed", root.transform());
    Engine::UI::Image& bar = AddImage("Bar", root.transform());
    auto& row = root.AddComponent<WoHRewardDetail>();
    row.descriptionText = &description;
    row.inventoryItem = item.GetComponent<InGame::InventoryItem>();
    row.disableInventoryItem = &dim;
    row.avatarUi = &avatar;
    row.nickName = &name;
    row.buttonReward = &claim;
    // AddButton names its label child "Text", and the row needs that label to switch between the
    // claim and incomplete wording. Find's result is used unchecked, so the child's name here must
    // stay in step with AddButton.
    row.buttonRewardText = claim.transform().Find("Text")->gameObject().GetComponent<Engine::UI::Text>();
    row.claimedObject = &claimed;
    row.barImage = &bar;
}

void BuildRewardPopup(const Engine::TemplatePtr& row) {
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupWoHReward);
    GameObject& box = AddPanel("Box", frame.canvas->transform());
    Engine::UI::Button& close = AddButton("CloseButton", box.transform());
    GameObject& list = AddPanel("List", box.transform());
    // The fields are filled after the component has been added, yet PopupWoHReward::OnAwake reads
    // rowTemplate, rowsRoot and closeButton, so it has to run after this builder has set them.
    auto& screen = AttachController<PopupWoHReward>(frame);
    screen.rowTemplate = row;
    screen.rowsRoot = &list.transform();
    screen.closeButton = &close;
}

}  // namespace

void RegisterLeaderboardScenes(Engine::World& world) {
    // Both row templates are made once here and captured by value in the scene lambdas, so every
    // opening of a scene uses the same template and the lambdas keep it alive after this function
    // returns.
    Engine::TemplatePtr rankRow = Engine::MakeUITemplate("WoHDataDetail", BuildRankRow);
    Engine::TemplatePtr milestoneRow = Engine::MakeUITemplate("WoHRewardDetail", BuildMilestoneRow);
    world.RegisterScene(std::string(Global::SceneName::WallOfHonor), [] { BuildWall(); });
    world.RegisterScene(std::string(Global::SceneName::WoHLeaderBoard), [rankRow] { BuildList(rankRow); });
    world.RegisterScene(std::string(Global::SceneName::PopupWoHReward),
                        [milestoneRow] { BuildRewardPopup(milestoneRow); });
}

}  // namespace Brennic::Ui::WallOfHonor
