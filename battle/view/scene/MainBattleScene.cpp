/*
 * Builds the battle scene's object tree in code and ties it to the battle logic.
 * BuildMainBattleScene adds the stage first, because the view manager template later needs the
 * stage's highlighter, then the routine host, the ground and the camera rig. The installer comes
 * last and stays inactive until it holds its templates and documents. While the stage lives, the
 * logic reaches the camera and the fighters' models through callbacks the stage puts in the
 * world's BattleSeams.
 */
#include "battle/view/scene/MainBattleScene.h"

#include <string>

#include "battle/logic/director/BattleSeams.h"
#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/LogicCorountineService.h"
#include "battle/view/CharacterView.h"
#include "battle/view/SceneContext.h"
#include "battle/view/ViewManager.h"
#include "battle/view/camera/BossAppear.h"
#include "battle/view/camera/MainCamera.h"
#include "battle/view/cinematic/CinematicSkill.h"
#include "battle/view/environment/EnvironmentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "server/manager/ServerManager.h"

namespace Brennic::Game::View {

namespace {

using Engine::GameObject;

constexpr int kBossesShown = 5;

// The boss appearance: the meteors, one light per boss and the marks over the heroes.
Engine::TemplatePtr BossAppearTemplate() {
    return Engine::MakeTemplate("BossAppear", [](GameObject& root) {
        auto& appear = root.AddComponent<Cinematic::BossAppear>();
        appear.MeteorObjects = &GameObject::Create("Meteors", &root.transform());
        GameObject& lights = GameObject::Create("Lights", &root.transform());
        appear.BaseLightEffectTransform = &lights.transform();
        for (int i = 0; i < kBossesShown; ++i) {
            // One pass adds one entry to each list, so FlyingMeteors[i] and LightEffects[i] share
            // an index from 0 to 4; the list takes the Light object itself, not its Glow child.
            appear.FlyingMeteors.emplace_back(
                GameObject::Create("Meteor" + std::to_string(i), &appear.MeteorObjects->transform()));
            GameObject& light = GameObject::Create("Light" + std::to_string(i), &lights.transform());
            GameObject::Create("Glow", &light.transform());
            appear.LightEffects.emplace_back(light);
        }
        GameObject& marks = GameObject::Create("Marks", &root.transform());
        appear.BaseNoticeEffectTransform = &marks.transform();
        appear.NoticeMark.emplace_back(GameObject::Create("Mark", &marks.transform()));
        appear.NoticeMarkPrefab = Engine::MakeTemplate("Mark", [](GameObject&) {});
    });
}

void BuildCameraRig(GameObject& root) {
    GameObject& rigRoot = GameObject::Create("CameraRig", &root.transform());
    Engine::Transform& target = GameObject::Create("CameraTarget", &rigRoot.transform()).transform();
    // Target, pivot and camera object are nested, so moving the target carries the 3D camera and
    // the two cameras below it along.
    GameObject& pivot = GameObject::Create("Pivot", &target);
    GameObject& object = GameObject::Create("MainCamera", &pivot.transform());
    // The object is inactive while its components are added and the rig's fields are filled, and
    // is switched on as the last step, so the rig does not become active with half its references
    // unset.
    object.SetActive(false);
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.fieldOfView = 60;
    object.AddComponent<Engine::AudioListener>();
    auto& ui = GameObject::Create("UICamera", &object.transform()).AddComponent<Engine::Camera>();
    ui.orthographic = true;
    auto& skill = GameObject::Create("SkillCamera", &object.transform()).AddComponent<Engine::Camera>();
    auto& rig = object.AddComponent<MainCamera>();
    rig.CameraTarget = &target;
    rig.currentCamera = &camera;
    rig.uICamera = &ui;
    rig.activeSkillCamera = &skill;
    rig.maxAngleX = 30;
    rig.bossAppearPrefab = BossAppearTemplate();
    rig.cinematicBossDurationTime = 2;
    rig.towerSkyPrefab = Engine::MakeTemplate("TowerSky", [](GameObject&) {});
    rig.towerAppearPrefab = Engine::MakeTemplate("TowerAppear", [](GameObject&) {});
    rig.cinematicTowerDurationTime = 1.5f;
    object.SetActive(true);
}

}  // namespace

MainBattleStage::MainBattleStage() : highlighter_(std::make_unique<CinematicSkill>()) {}

MainBattleStage::~MainBattleStage() = default;

void MainBattleStage::Awake() {
    highlighter_->Attach(GetWorld().Get<StageSeams>());
    auto& battle = GetWorld().Get<Logic::BattleSeams>();
    // The rig is looked up at each call instead of being captured, so a call made while there is
    // no rig, or no camera in it, does nothing.
    battle.enableBattleCamera = [](bool isEnabled) {
        MainCamera* rig = MainCamera::Instane();
        if (Engine::Camera* camera = rig ? rig->currentCamera.Get() : nullptr)
            camera->SetEnabled(isEnabled);
    };
    Engine::Ref<MainBattleStage> self(this);
    // The callback holds the stage through a Ref and tests it before use. A missing stage, view
    // manager or fighter, or a null model, turns the request into a no-op.
    battle.change3DModel = [self](const std::string& idInGame,
                                  const std::shared_ptr<Model::CharacterModel>& model) {
        auto* view = self ? self->gameObject().GetComponentInChildren<ViewManager>() : nullptr;
        CharacterView* fighter = view ? view->GetCharacterView(idInGame) : nullptr;
        if (fighter && model)
            fighter->Change3DModel(*model);
    };
}

void MainBattleStage::OnDestroy() {
    // The slots are emptied without checking who filled them, so two stages in one world must not
    // overlap: the first to go would also clear the callbacks of the other.
    auto& battle = GetWorld().Get<Logic::BattleSeams>();
    battle.enableBattleCamera = nullptr;
    battle.change3DModel = nullptr;
}

void BuildMainBattleScene(GameObject& root) {
    auto& stage = root.AddComponent<MainBattleStage>();
    GameObject::Create("LogicCorountineService", &root.transform())
        .AddComponent<Logic::LogicCorountineService>();
    GameObject::Create("EnvironmentManager", &root.transform()).AddComponent<Config::EnvironmentManager>();
    BuildCameraRig(root);

    GameObject& contextObject = GameObject::Create("MainSceneContext", &root.transform());
    contextObject.SetActive(false);
    auto& context = contextObject.AddComponent<Game::BattleEffect::MainSceneContext>();
    // The template captures a plain pointer to the highlighter, which the stage owns, so the view
    // managers made from it must not use it after the stage is gone.
    CinematicSkill* highlighter = &stage.Highlighter();
    context.viewManagerPrefab = Engine::MakeTemplate("ViewManager", [highlighter](GameObject& object) {
        auto& view = object.AddComponent<ViewManager>();
        view.characterViewPrefab = ViewManager::MakeCharacterViewTemplate();
        view.cinematicSkill = highlighter;
    });
    context.coreManagerPrefab = Engine::MakeTemplate(
        "CoreManager", [](GameObject& object) { object.AddComponent<Logic::CoreManager>(); });
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    // Both the manager and its configuration are needed before a battle is bound. The
    // configuration and skill pointers are taken once, here, so the objects behind them must stay
    // alive while the battle uses them; only the player document is fetched anew.
    if (manager && manager->DataConfigs) {
        // The player document is looked up at each use: a later login replaces it under the
        // director.
        context.documents = {manager->DataConfigs.get(), manager->SkillManager.get(),
                             Logic::PlayerDocument([]() -> const Server::SaveModel::User* {
                                 const Server::ServerManager* server = Server::ServerManager::Instance();
                                 return server ? server->SaveData.get() : nullptr;
                             })};
        contextObject.SetActive(true);
    } else {
        // The installer object stays inactive in this case, while the stage, the ground and the
        // camera rig built above remain in the scene.
        Engine::Log::Error(
            "the battle scene: there is no configuration to build fights from; no battle is bound");
    }
}

}  // namespace Brennic::Game::View
