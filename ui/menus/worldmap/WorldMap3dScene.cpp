/*
 * Moves a camera over a strip of areas and fills the strip with stage nodes chosen by the player's
 * progress. Waking derives the area count and the camera bounds from the stage table; Start needs
 * those bounds to centre the camera. The marker jump and the drag both end in UpdateUi, which
 * works out the area from the camera's z. LoadData runs apart from this as a coroutine, reached
 * through the hook that Register installs. Area-stage ids carry the area in the thousands, so
 * dividing by 1000 gives the area number.
 */
#include "ui/menus/worldmap/WorldMap3dScene.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/scenes/SceneManagerSupporter.h"
#include "framework/ui/UiTexts.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/assets/BundleReferences.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/Ray.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Global = Game::Constant::Global;
constexpr int kRecordsPerFrame = 30;

using Ui::InGame::CellParts::Config;
using Ui::InGame::CellParts::Document;

// The stage after the player's last cleared one; the map's first stage without a document.
int NextAreaStage() {
    const Server::ConfigAll* config = Config();
    const Server::SaveModel::User* user = Document();
    // An absent or empty table has no stage to offer, and 0 is the answer for that.
    if (!config || config->WorldMapConfig.empty())
        return 0;
    return Rpg::Utils::Utilities::GetNextAreaStage(*config, user ? user->lb.currentAreaStage : -1);
}

// Where a ray meets the ground plane (y = 0), when it does.
bool HitGround(const Engine::Ray& ray, Engine::Vector3& hit) {
    // A ray almost parallel to the ground would divide by nearly zero and put the hit absurdly far
    // away.
    if (std::abs(ray.direction.y) < 1e-6f)
        return false;
    // Solves origin.y + distance * direction.y = 0: from height 10 with direction.y at -0.5 the
    // distance is 20. A negative result means the plane lies behind the ray's start, which counts
    // as a miss.
    const float distance = -ray.origin.y / ray.direction.y;
    if (distance < 0)
        return false;
    hit = ray.origin + ray.direction * distance;
    return true;
}

}  // namespace

void NodeConfig::SetData(int areaStage, const Engine::SpritePtr& sprite, bool isShowText) {
    // Stored first, because the overload without arguments builds both the label and the object's
    // name from this value.
    AreaStageValue = areaStage;
    // The image is given the sprite's name rather than the sprite itself; a null sprite becomes an
    // empty name.
    if (Engine::UI::Image* image = spriteData.Get())
        image->sprite = sprite ? sprite->name() : std::string();
    if (Engine::UI::Text* text = areaStageText.Get())
        text->gameObject().SetActive(isShowText);
    SetData();
}

void NodeConfig::SetData() {
    const std::string name = Rpg::Utils::Utilities::AreaStageToString(AreaStageValue);
    if (Engine::UI::Text* text = areaStageText.Get())
        text->text = name;
    gameObject().SetName(name);
}

void WorldMap3dScene::Register(Engine::World& world) {
    auto& kinds = world.Get<Engine::BundleComponentTypes>();
    kinds.Register<WorldMap3dScene>("WorldMap3dScene");
    kinds.Register<NodeConfig>("NodeConfig");
    // The map's camera and drag surface: engine kinds without authored fields here.
    kinds.Register("Camera", [](const Engine::Json::Value&, Engine::Json::Context&) {
        return Engine::ComponentRecipe{[](Engine::GameObject& object) -> Engine::Component& {
                                           return object.AddComponent<Engine::Camera>();
                                       },
                                       {}};
    });
    kinds.Register("EventTrigger", [](const Engine::Json::Value&, Engine::Json::Context&) {
        return Engine::ComponentRecipe{[](Engine::GameObject& object) -> Engine::Component& {
                                           return object.AddComponent<Engine::UI::EventTrigger>();
                                       },
                                       {}};
    });
    // The map is looked up when the hook is called, not when it is registered, so the hook serves
    // whichever map is loaded by then. The lambda is not a coroutine itself: with no map, the
    // exception leaves at the call and not at the await.
    Game::GameFlowSeams::Current().loadWorldMapData = []() -> Engine::Task<void> {
        WorldMap3dScene* map = WorldMap3dScene::Instance();
        if (!map)
            throw std::runtime_error("the world map scene holds no world map");
        return map->LoadData();
    };
}

void WorldMap3dScene::OnSingletonAwake() {
    listNodeConfigs.clear();
    if (Engine::UI::EventTrigger* trigger = eventTrigger.Get()) {
        trigger->onDrag.AddListener([this](Engine::UI::PointerEventData& data) { OnDragDelegate(data); });
    }
    const Server::ConfigAll* config = Config();
    // The last row alone gives the number of areas, so the table has to be in ascending id order.
    // A last id of 12010 gives 12010 / 1000 = 12 areas.
    if (config && !config->WorldMapConfig.empty())
        totalArea = config->WorldMapConfig.back().id / 1000;
    else
        Engine::Log::Warning("WorldMap3dScene: there is no world map table; the map has no areas");
    // The range of z starts at 5, the middle of the first area, and is as long as the whole strip:
    // 3 areas give 5 to 35. The zero width pins x to 0 during a drag.
    scrollAreaRect = Engine::UI::Rect(0, 5, 0, static_cast<float>(totalArea) * AreaModelLength);
    if (Engine::UI::Button* button = markerButton.Get())
        button->onClick.AddListener([this] { OnTapMarker(); });
    if (Engine::UI::Button* button = backButton.Get())
        button->onClick.AddListener([this] { OnTapBack(); });
}

void WorldMap3dScene::OnSingletonDestroy() {
    if (auto* supporter = Rpg::SceneManager::SceneManagerSupporter::Instance())
        supporter->DisableBackKeyStatus = false;
}

void WorldMap3dScene::Start() {
    // Update answers Escape itself, so the general handling is switched off to keep one key press
    // from being acted on twice. OnSingletonDestroy switches it on again.
    if (auto* supporter = Rpg::SceneManager::SceneManagerSupporter::Instance())
        supporter->DisableBackKeyStatus = true;
    OnTapMarker();
    UpdateUi();
}

void WorldMap3dScene::Update() {
    if (Engine::UI::Input::GetKeyDown(Engine::UI::KeyCode::Escape))
        OnTapBack();
}

void WorldMap3dScene::OnTapBack() {
    // Set before the load is requested, so the loading scene starts with the idle game already
    // chosen as its destination.
    if (Game::LoadingManager* loading = Game::LoadingManager::Instance())
        loading->TypeLoading = Game::LoadingManager::LoadingType::ToIdleGame;
    GetWorld().LoadSceneAsync(Global::SceneName::MainLoading, Engine::LoadSceneMode::Single);
}

void WorldMap3dScene::OnTapMarker() {
    if (Engine::Camera* camera = mainCamera.Get()) {
        const int next = NextAreaStage();
        Engine::Transform& at = camera->transform();
        Engine::Vector3 position = at.position();
        // Stage 3007 lies in area 3, which gives 5 + (3 - 1) * 10 = 25, the middle of the stretch
        // from 20 to 30. The camera's x and height are kept.
        position.z = scrollAreaRect.y + static_cast<float>(next / 1000 - 1) * AreaModelLength;
        at.SetPosition(position);
    }
    UpdateUi();
}

void WorldMap3dScene::UpdateUi() {
    const Engine::Camera* camera = mainCamera.Get();
    Engine::UI::Text* label = areaNameText.Get();
    if (!camera || !label)
        return;
    // A camera at z 25 gives 2.5, cut to 2, plus 1: area 3. The clamp below uses at least 1 as its
    // upper bound, so a map without areas still names area 1.
    int area = static_cast<int>(camera->transform().position().z / AreaModelLength) + 1;
    // The far end of the strip lies past the last area's middle: it still names the last area.
    area = std::max(1, std::min(area, std::max(totalArea, 1)));
    label->text = Localize(Engine::Text::Format("STRING_AREA_{0}", area));
}

void WorldMap3dScene::OnDragDelegate(const Engine::UI::PointerEventData& data) {
    Engine::Camera* camera = mainCamera.Get();
    if (!camera || (data.delta.x == 0 && data.delta.y == 0))
        return;
    // The delta is the pointer's movement in this event, so subtracting it gives the place the
    // pointer came from.
    const Engine::Vector2 previous = data.position - data.delta;
    Engine::Vector3 from;
    Engine::Vector3 to;
    Engine::Vector3 offset(0, 0, 0);
    // Both points are cast from the camera's present place. Moving the camera by the difference
    // brings the ground that was under the pointer back under it, so the map seems to stick to the
    // finger. If either ray misses the ground, the offset stays zero.
    if (HitGround(camera->ScreenPointToRay(Engine::Vector3(previous.x, previous.y, 0)), from) &&
        HitGround(camera->ScreenPointToRay(Engine::Vector3(data.position.x, data.position.y, 0)), to))
        offset = from - to;
    Engine::Transform& at = camera->transform();
    Engine::Vector3 position = at.position() + offset;
    // Only x and z are limited. Both hits lie on the ground plane, so the offset leaves the
    // camera's height practically unchanged.
    position.x = std::clamp(position.x, scrollAreaRect.x, scrollAreaRect.x + scrollAreaRect.width);
    position.z = std::clamp(position.z, scrollAreaRect.y, scrollAreaRect.y + scrollAreaRect.height);
    at.SetPosition(position);
    UpdateUi();
}

Engine::Task<void> WorldMap3dScene::LoadData() {
    // The map can be destroyed while the task waits for a frame. The loop condition tests this
    // reference before it touches the record list, so the task then ends instead of reading a dead
    // object.
    Engine::Ref<WorldMap3dScene> self(this);
    const Server::ConfigAll* config = Config();
    const Server::SaveModel::User* user = Document();
    if (!config || !nodeTemplate) {
        Engine::Log::Error("WorldMap3dScene: no configuration or node template; the map has no nodes");
        co_return;
    }
    // Progress is read once before the loop, so all nodes are judged by the same state even when
    // the load spans several frames.
    const int next = NextAreaStage();
    const int cleared = user ? user->lb.currentAreaStage : -1;
    int counter = 0;
    for (size_t i = 0; self && i < listNodeSaveDatas.size(); ++i) {
        const NodeSaveData record = listNodeSaveDatas[i];
        const auto* row = config->WorldMapConfigRef.Find(record.AreaStage);
        if (!row) {
            Engine::Log::Warning("WorldMap3dScene: the node of area-stage " +
                                 std::to_string(record.AreaStage) + " has no world map row; it is skipped");
            continue;
        }
        // A non-zero cinematic type is what marks a stage as a boss stage here.
        const bool boss = row->typeCinematic != 0;
        Engine::SpritePtr sprite;
        bool shown = boss;
        bool make = true;
        // The next stage is tested first, because it is also beyond the cleared one and would
        // otherwise look like a stage still ahead. With 2005 cleared and 2006 next, 2006 gets a
        // current sprite and 2007 a not-passed one, while 2003 gets a node only if it is a boss
        // stage, and then without its label. Normal stages never show a label.
        if (record.AreaStage == next)
            sprite = boss ? bossCurrent : normalCurrent;
        else if (cleared < record.AreaStage)
            sprite = boss ? bossNotPass : normalNotPass;
        else if (boss)
            sprite = bossPass, shown = false;
        else
            make = false;
        if (make) {
            Engine::GameObject& made = Engine::Instantiate(nodeTemplate, nodeParent.Get());
            if (NodeConfig* node = made.GetComponent<NodeConfig>()) {
                node->SetData(record.AreaStage, sprite, shown);
                made.transform().localPosition = Engine::Vector3(record.X, record.Y, record.Z);
                listNodeConfigs.emplace_back(node);
            }
        }
        // Counts the records that had a table row, whether or not they produced a node; skipped
        // records have already left through continue. With 95 counted records the load pauses
        // three times.
        if (++counter == kRecordsPerFrame) {
            counter = 0;
            co_await Engine::NextFrame();
        }
    }
}

}  // namespace Brennic::Ui::MainMenu
