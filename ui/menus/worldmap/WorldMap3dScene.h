#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Rect.h"

namespace Engine {
class Camera;
class Transform;
namespace UI {
class Button;
class EventTrigger;
class Image;
class Text;
struct PointerEventData;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::MainMenu {

class NodeConfig;

// One authored node of the map: its area-stage id and its place under the node parent.
struct NodeSaveData {
    int AreaStage = 0;
    float X = 0;
    float Y = 0;
    float Z = 0;
};
BOOST_DESCRIBE_STRUCT(NodeSaveData, (), (AreaStage, X, Y, Z))

// One stage node of the world map: its look and its "area-stage" label.
class NodeConfig final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> spriteData;
    Engine::Ref<Engine::UI::Text> areaStageText;
    int AreaStageValue = 0;

    void SetData(int areaStage, const Engine::SpritePtr& sprite, bool isShowText);
    // The label's text and the node's name: the area-stage as "area-stage".
    void SetData();
};
BOOST_DESCRIBE_STRUCT(NodeConfig, (), (spriteData, areaStageText))

// The world map scene "s_worldMap": the campaign as a strip of areas along the world z axis (10 units
// each), one node per stage that is current, still ahead or a boss stage already passed. The player
// drags it along its length through hits on the ground plane; the marker button recentres the
// camera on the next stage's area; a label names the area under the camera; the back button and the
// back key return through the loading screen to the idle game. The loading screen awaits LoadData,
// which builds the nodes yielding a frame every 30 records. The component takes `Instance` when it
// is created and gives it up when destroyed; meanwhile the general back-key handling is off.
class WorldMap3dScene final
    : public Engine::SingletonComponent<WorldMap3dScene, Engine::SingletonPolicy::TakeOver,
                                        Engine::SingletonLifetime::Scene> {
public:
    static constexpr float AreaModelLength = 10;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::SpritePtr normalCurrent;
    Engine::SpritePtr normalNotPass;
    Engine::SpritePtr bossPass;
    Engine::SpritePtr bossCurrent;
    Engine::SpritePtr bossNotPass;
    Engine::TemplatePtr nodeTemplate;
    Engine::Ref<Engine::Transform> nodeParent;
    std::vector<NodeSaveData> listNodeSaveDatas;
    Engine::Ref<Engine::UI::EventTrigger> eventTrigger;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::UI::Button> backButton;
    Engine::Ref<Engine::UI::Button> markerButton;
    Engine::Ref<Engine::UI::Text> areaNameText;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<NodeConfig>> listNodeConfigs;
    // The camera's region in the map's x-z plane: x bounds the camera's x, y (with its height) its z.
    Engine::UI::Rect scrollAreaRect;
    int totalArea = 0;

    Engine::Task<void> LoadData();
    void OnTapMarker();
    void OnTapBack();
    // The area under the camera, clamped to the areas the map has.
    void UpdateUi();
    void OnDragDelegate(const Engine::UI::PointerEventData& data);

    // Registers the bundle kinds "WorldMap3dScene" and "NodeConfig", and fills the loading flow's
    // world-map hook with LoadData.
    static void Register(Engine::World& world);

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void Start() override;
    void Update() override;
};
BOOST_DESCRIBE_STRUCT(WorldMap3dScene, (),
                      (normalCurrent, normalNotPass, bossPass, bossCurrent, bossNotPass, nodeTemplate,
                       nodeParent, listNodeSaveDatas, eventTrigger, mainCamera, backButton, markerButton,
                       areaNameText))

}  // namespace Brennic::Ui::MainMenu
