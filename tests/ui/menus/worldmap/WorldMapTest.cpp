/*
 * Drives the world map from the loading screen through to the way back, and checks the area marker
 * with its popup apart from it. The fixture serves a bundle from the source tree and puts the
 * configuration, the save and the managers in place before a scene is loaded. Three of the tests
 * then call EnterMap, which returns only after waiting for the map to stand without the loading
 * screen; the fourth builds its objects by hand. The camera's z is the common measure: it starts
 * at 5 and grows by 10 for an area.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/scenes/SceneManagerSupporter.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "tests/framework/assets/AssetsTest.h"
#include "tests/support/Texts.h"
#include "ui/menus/worldmap/AreaPoint.h"
#include "ui/menus/worldmap/WorldMap3dScene.h"
#include "ui/menus/worldmap/WorldMapResources.h"
#include "ui/startup/StartupResources.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

using Kind = Game::LoadingManager::LoadingType;

// The sample world-map bundle in the cache, the loading screen, and a player who has cleared stage
// 1-10 of a campaign of two areas of ten stages (stages 5 and 10 of each are bosses), as the sample
// configuration has it.
class WorldMapTest : public AssetBundle::Testing::AssetsTest {
protected:
    WorldMapTest() {
        std::ifstream in(std::filesystem::path(EMBERLODE_SOURCE_DIR) / "data" / "bundles" / "worldmap");
        std::string file(std::istreambuf_iterator<char>(in), {});
        // The inner search finds the first line break, the outer one the second, and the last + 1
        // steps past it. In "a\nb\nXYZ" the breaks are at 1 and 3, so the body starts at 4.
        const size_t body = file.find('\n', file.find('\n') + 1) + 1;  // after the two header lines
        shelf.AddBody("worldmap", file.substr(body));
        // The scene and the node template are both looked up by resource name and both lead to the
        // one bundle added above.
        shelf.AddResource("s_worldMap", "worldmap");
        shelf.AddResource("WorldMapNode", "worldmap");
        UseShelf();
        RegisterWorldMapScenes(world());
        Game::RegisterStartupResources(world());
        world().CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
        // EnterMap loads its scene in Single mode, which replaces the scenes before it. The event
        // system has to outlive that for the tap on the back button to work.
        world().DontDestroyOnLoad(*world().Find("EventSystem"));

        auto config = std::make_shared<Server::ConfigAll>();
        for (int area = 1; area <= 2; ++area)
            for (int stage = 1; stage <= 10; ++stage) {
                Server::ConfigModel::WorldMapConfig row;
                // Area and stage share one number: area 2, stage 10 becomes 2010. The save's
                // position below uses the same form.
                row.id = area * 1000 + stage;
                // Marks stages 5 and 10 of both areas, the ones the first test expects to see with
                // boss sprites.
                row.typeCinematic = stage % 5 == 0 ? 1 : 0;
                config->WorldMapConfig.push_back(row);
            }
        // Runs after the last row is in, and before the server manager gets the tables.
        config->PrepareData();
        auto user = std::make_shared<Server::SaveModel::User>();
        user->lb.currentAreaStage = 1010;
        Engine::GameObject& managers = world().CreateObject("Managers");
        // Keeps the managers through scene changes, so the two pointers taken from this object
        // stay usable after EnterMap.
        world().DontDestroyOnLoad(managers);
        auto& server = managers.AddComponent<Server::ServerManager>();
        server.DataConfigs = config;
        server.SaveData = user;
        loading = &managers.AddComponent<Game::LoadingManager>();
        supporter = &managers.AddComponent<Rpg::SceneManager::SceneManagerSupporter>();

        Brennic::Testing::AddTexts(texts, {{"STRING_AREA_1", "Green vale"},
                                           {"STRING_AREA_2", "Red dunes"},
                                           {"STRING_AREA_2_DESC", "Hot sand"},
                                           {"STRING_CURRENT_AREA", "You are here"}});
    }

    // The loading screen's road to the map, until the loading screen is gone.
    WorldMap3dScene& EnterMap() {
        // The destination is set before the loading scene starts, as that scene is the same
        // whichever way the player is going.
        loading->TypeLoading = Kind::ToWorldMap;
        world().LoadSceneAsync("s_loading", Engine::LoadSceneMode::Single);
        // Both conditions matter: the map already exists while the loading scene is still open,
        // and a test that began then would share the world with it.
        EXPECT_TRUE(
            RunUntil([&] { return WorldMap3dScene::Instance() && !world().GetSceneByName("s_loading"); }, 300,
                     "the world map"));
        return *WorldMap3dScene::Instance();
    }
    static float CameraZ(const WorldMap3dScene& map) { return map.mainCamera->transform().position().z; }
    static std::string Label(const WorldMap3dScene& map) { return map.areaNameText->text; }
    // Hands the map a single drag step without a press or a release. The map gets the end point
    // and the movement, so the start is the position minus the delta.
    static void Drag(WorldMap3dScene& map, Engine::Vector2 from, Engine::Vector2 to) {
        Engine::UI::PointerEventData data;
        data.position = to;
        data.delta = to - from;
        map.OnDragDelegate(data);
    }

    // A member, not a local of the constructor, so the texts live as long as the test that shows
    // them.
    Server::LocalizationConfig texts;
    Game::LoadingManager* loading = nullptr;
    Rpg::SceneManager::SceneManagerSupporter* supporter = nullptr;
};

// Follows one whole visit: the map opens on the area of the next stage, shows the right nodes,
// holds the back key while it is open and gives it back on leaving.
TEST_F(WorldMapTest, TheLoadingRoadOpensTheMapOnTheNextAreaAndItsBackButtonTakesTheRoadBack) {
    WorldMap3dScene& map = EnterMap();
    // Stage 2-1 is next: the camera opens over area 2.
    EXPECT_FLOAT_EQ(CameraZ(map), 15);
    EXPECT_EQ(Label(map), "Red dunes");
    EXPECT_TRUE(supporter->DisableBackKeyStatus);
    // Passed normal stages have no node; the passed bosses show without text, the current normal
    // stage without text, the bosses ahead with it.
    std::vector<std::string> nodes;
    for (const auto& node : map.listNodeConfigs) {
        const bool text = node->areaStageText->gameObject().activeSelf();
        // Cuts the first nine characters off the sprite name so that the expected list below stays
        // short. A name shorter than that would make substr throw.
        nodes.push_back(node->gameObject().name() + ":" + node->spriteData->sprite.substr(9) +
                        (text ? "+text" : ""));
    }
    // Twelve nodes out of twenty stages: the two bosses of area 1 and all ten stages of area 2.
    // The order is checked too, and the next line relies on it.
    EXPECT_EQ(nodes,
              (std::vector<std::string>{"1-5:bossPass", "1-10:bossPass", "2-1:normalCurrent",
                                        "2-2:normalNotPass", "2-3:normalNotPass", "2-4:normalNotPass",
                                        "2-5:bossNotPass+text", "2-6:normalNotPass", "2-7:normalNotPass",
                                        "2-8:normalNotPass", "2-9:normalNotPass", "2-10:bossNotPass+text"}));
    // Index 2 is the node of stage 2-1, after the two passed bosses.
    EXPECT_FLOAT_EQ(map.listNodeConfigs[2]->transform().localPosition.z, 10.5f);

    ASSERT_TRUE(Engine::UI::Tap(*FindByPath("WorldMap/WorldMapCanvas/Back")));
    // The map goes away first; the release of its assets is logged later, so the test waits for
    // the two separately.
    ASSERT_TRUE(RunUntil([&] { return !WorldMap3dScene::Instance(); }, 60, "the map's end"));
    EXPECT_EQ(loading->TypeLoading, Kind::ToIdleGame);
    EXPECT_FALSE(supporter->DisableBackKeyStatus);
    EXPECT_TRUE(
        RunUntil([&] { return log().Contains("loading: releasing the world map"); }, 60, "the way back"));
    EXPECT_EQ(world().GetSceneByName("s_worldMap"), nullptr);
}

// Checks the limits of the camera's travel, that it moves along z alone, and that the label
// follows the area under it.
TEST_F(WorldMapTest, DragsFollowTheGroundAndStopAtBothEndsWhereTheLabelNamesARealArea) {
    WorldMap3dScene& map = EnterMap();
    const Engine::Vector2 middle(540, 960);
    Drag(map, middle,
         middle + Engine::Vector2(0, -100));  // the finger down: the map moves toward the far end
    EXPECT_GT(CameraZ(map), 15);
    EXPECT_FLOAT_EQ(map.mainCamera->transform().position().x, 0);
    // Twenty long drags overshoot the far end by plenty, so the result shows the clamp and not the
    // distance. The sideways 300 must leave x at 0.
    for (int i = 0; i < 20; ++i)
        Drag(map, middle, middle + Engine::Vector2(300, -400));
    EXPECT_FLOAT_EQ(CameraZ(map), 25);  // 5 + two areas of 10
    EXPECT_FLOAT_EQ(map.mainCamera->transform().position().x, 0);
    EXPECT_EQ(Label(map), "Red dunes");  // not a third area
    for (int i = 0; i < 20; ++i)
        Drag(map, middle, middle + Engine::Vector2(0, 400));
    EXPECT_FLOAT_EQ(CameraZ(map), 5);
    EXPECT_EQ(Label(map), "Green vale");

    // Rays that miss the ground move nothing; only the clamp applies.
    map.mainCamera->transform().SetRotation(Engine::Quaternion::Euler(-60, 0, 0));
    Drag(map, middle, middle + Engine::Vector2(0, -400));
    // A downward drag raised z at the start of this test, so staying at 5 shows that this one was
    // ignored.
    EXPECT_FLOAT_EQ(CameraZ(map), 5);

    // Tapping the marker brings the camera back from the near end to the area of the next stage,
    // where the map had opened.
    map.OnTapMarker();
    EXPECT_FLOAT_EQ(CameraZ(map), 15);
    // Escape leads to the same destination as the back button, and the two frames after it let the
    // key press be handled.
    world().Get<Engine::UI::InputDevice>().PressKey(Engine::UI::KeyCode::Escape);
    RunFrames(2);
    EXPECT_EQ(loading->TypeLoading, Kind::ToIdleGame);
}

TEST_F(WorldMapTest, NodesAreBuiltThirtyRecordsAFrameAndARecordWithoutItsRowIsSkipped) {
    WorldMap3dScene& map = EnterMap();
    // EnterMap has already built the real nodes, so both lists are emptied before the test's own
    // records go in.
    map.listNodeConfigs.clear();
    map.listNodeSaveDatas.clear();
    map.listNodeSaveDatas.push_back({9001, 0, 0, 0});  // no row: skipped, not counted
    // The same stage 70 times, differing only in the last value: repeated ids are not merged, and
    // each record gets its own node.
    for (int i = 0; i < 70; ++i)
        map.listNodeSaveDatas.push_back({2002, 0, 0, static_cast<float>(i)});
    // The first batch is built inside the call, before a frame passes, and the rest follow in
    // steps of one frame: 30, 60, then 70. The task is kept so the test can ask at the end whether
    // it has finished.
    auto built = map.LoadData();
    // Had the skipped record counted toward the batch, this would be 29.
    EXPECT_EQ(map.listNodeConfigs.size(), 30u);
    EXPECT_TRUE(log().Contains("9001"));
    RunFrames(1);
    EXPECT_EQ(map.listNodeConfigs.size(), 60u);
    RunFrames(1);
    EXPECT_EQ(map.listNodeConfigs.size(), 70u);
    EXPECT_TRUE(built.IsCompleted());
}

// Needs no open map: the marker comes from its template and the popup is put together here. Area 2
// is used because it is the one with a description text.
TEST_F(WorldMapTest, AnAreaPointShowsItsStateAndItsPopupTellsTheArea) {
    Engine::GameObject& screen = Engine::GameObject::CreateUI("Screen");
    screen.AddComponent<Engine::UI::Canvas>();
    Engine::GameObject& object =
        Engine::Instantiate(world().resources().LoadTemplate("AreaPoint"), &screen.transform());
    auto& point = *object.GetComponent<AreaPoint>();
    point.Init(2, AreaState::Current);
    EXPECT_EQ(point.txtArea->text, "2");
    EXPECT_EQ(point.sprtArea->color, Engine::Color::yellow);
    point.SetState(AreaState::Locked);
    EXPECT_EQ(point.sprtArea->color, Engine::Color::gray);
    // Back to Current, because the popup below takes the state from the marker and its text
    // depends on it.
    point.SetState(AreaState::Current);

    // Builds the popup and connects its three text fields, which have to be set before OnActive
    // writes to them.
    PopupAreaInfo& popup = [&]() -> PopupAreaInfo& {
        Engine::GameObject& host = world().CreateObject("PopupAreaInfo");
        auto& made = host.AddComponent<PopupAreaInfo>();
        made.txtTitle = &world().CreateObject("Title", &host.transform()).AddComponent<Engine::UI::Text>();
        made.txtDescription =
            &world().CreateObject("Description", &host.transform()).AddComponent<Engine::UI::Text>();
        made.txtState = &world().CreateObject("State", &host.transform()).AddComponent<Engine::UI::Text>();
        return made;
    }();
    auto data = std::make_shared<PopupAreaInfo::PopupAreaInfoData>();
    data->Area = point.Area();
    data->State = point.State();
    popup.OnActive(data);
    EXPECT_EQ(popup.txtTitle->text, "Red dunes");
    EXPECT_EQ(popup.txtDescription->text, "Hot sand");
    EXPECT_EQ(popup.txtState->text, "You are here");
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
