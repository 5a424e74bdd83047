/*
 * Shows one 3D hero or the main character under a caller's anchor and turns it with drags. Each
 * load ends in the three-argument LoadCharacter, which resets the turn, activates the object, then
 * keeps, replaces or builds a model. A hero lives in currentModel and is destroyed when another id
 * is loaded, while mainCharacter3DModel is kept and merely hidden. Drags pass from
 * Character3DViewImage through the singleton into rotation, whose angle is written to root3DChar,
 * and Update carries on the turn between drag events.
 */
#include "ui/herowidgets/Character3DViewUI.h"

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/Character3DModelSetup.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "model/config/ConfigAll.h"
#include "model/skills/SkillManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Screen.h"
#include "server/manager/ServerManager.h"

namespace Brennic::Ui::InGame {

using Game::View::Character3DModel;
using Game::View::Character3DModelSetup;

namespace {
// Stored as currentId while the main character is shown. It does not choose the model: the
// isMainChar argument does.
constexpr const char* kMainId = "Main";
}

// Constructor and destructor are defined here because the header only forward-declares
// CharacterModel, and the unique_ptr needs the complete type to delete it.
Character3DViewUI::Character3DViewUI() = default;
Character3DViewUI::~Character3DViewUI() = default;

Character3DModel* Character3DViewUI::MainCharacter3DModel() const {
    return mainCharacter3DModel.Get();
}

Character3DModel* Character3DViewUI::CurrentModel() const {
    return currentModel.Get();
}

void Character3DViewUI::OnSingletonAwake() {
    gameObject().SetActive(false);
}

void Character3DViewUI::Start() {
    // This yaw lasts until the next ChangeRoot3DAngle, which writes an absolute yaw instead of
    // adding to the present one.
    if (Engine::Transform* root = root3DChar.Get())
        root->SetRotation(Engine::Quaternion::Euler(Engine::Vector3(0, 180, 0)));
    // The width is read once, so a later change of screen size does not alter the drag unit.
    rotation.SetDragUnit(Engine::UI::Screen::width());
}

void Character3DViewUI::Update() {
    if (rotation.Step(GetWorld().time().deltaTime))
        ChangeRoot3DAngle(rotation.currentRotateAngle);
}

// Writes an absolute yaw and keeps the root's present pitch and roll. The angle is stored even
// without a root, so rotation and the model continue from the same value.
void Character3DViewUI::ChangeRoot3DAngle(float angle) {
    if (Engine::Transform* root = root3DChar.Get()) {
        const Engine::Vector3 euler = root->eulerAngles();
        root->SetRotation(Engine::Quaternion::Euler(Engine::Vector3(euler.x, angle, euler.z)));
    }
    rotation.currentRotateAngle = angle;
}

void Character3DViewUI::ForceRotateAngle(float angle) {
    ChangeRoot3DAngle(angle);
    // Stopping ends any leftover spin, which would otherwise turn the model away from the forced
    // angle in the next Update.
    rotation.Stop();
}

void Character3DViewUI::Hide() {
    gameObject().SetActive(false);
}

void Character3DViewUI::LoadCharacter(const std::string& id) {
    LoadCharacter(id, false, root3DChar.Get());
}

void Character3DViewUI::LoadCharacter(const std::string& id, Engine::Transform* anchor) {
    LoadCharacter(id, false, anchor);
}

void Character3DViewUI::LoadCharacter(const std::string& id, bool isMainChar, Engine::Transform* anchor) {
    ChangeRoot3DAngle(0);
    rotation.Stop();
    // The anchor may be a transform other than root3DChar, so its own local yaw is cleared as
    // well. Its tilt on x and z stays as authored.
    if (anchor) {
        const Engine::Vector3 euler = anchor->localEulerAngles();
        anchor->SetLocalEulerAngles(Engine::Vector3(euler.x, 0, euler.z));
    }
    gameObject().SetActive(true);

    if (Character3DModel* loaded = currentModel.Get()) {
        // currentId is compared only while a hero model exists. After a failed load it still holds
        // the old id, but currentModel is null, so asking for that hero again builds it anew.
        if (currentId == id) {
            loaded->transform().SetParent(anchor, false);
            return;
        }
        // The resources are released while the model still exists, then the object is destroyed
        // and the reference cleared. This also happens when switching to the main character, so a
        // hero and he are never both kept on show.
        Character3DModelSetup::UnRefResource(*loaded, false);
        GetWorld().Destroy(loaded->gameObject());
        currentModel = nullptr;
    }
    Character3DModel* main = mainCharacter3DModel.Get();
    // Reached after the hero has been destroyed, so an empty id leaves no model visible. The
    // preview object itself stays active until Hide.
    if (id.empty()) {
        if (main)
            main->gameObject().SetActive(false);
        return;
    }
    if (isMainChar) {
        if (!main) {
            Character3DModel* prototype = nullptr;
            // The result of the guard is not needed here: if the load fails, prototype keeps its
            // null and the next test catches it.
            Engine::Guarded([] { return std::string("loading the main character's base model"); },
                            [&] { prototype = Utils::InternalResourceManager::LoadMainCharacterBase(); });
            if (!prototype) {
                Engine::Log::Error("Character3DViewUI: there is no main character base model");
                return;
            }
            main = Engine::Instantiate(*prototype, anchor);
            mainCharacter3DModel = main;
        }
        main->gameObject().SetActive(true);
        main->transform().SetParent(anchor, false);
    } else {
        Character3DModel* prototype = nullptr;
        const bool loaded =
            Engine::Guarded([&] { return "loading the hero model \"" + id + "\""; },
                            [&] { prototype = Utils::InternalResourceManager::LoadFollower(id); });
        if (!loaded || !prototype) {
            Engine::Log::Error("Character3DViewUI: no model for the hero \"" + id + "\"");
            return;
        }
        // The main character is hidden once the hero's prototype is known to exist, not before.
        if (main)
            main->gameObject().SetActive(false);
        Character3DModel* copy = Engine::Instantiate(*prototype, anchor);
        // The row carries nothing but the id; its other fields keep their defaults, so the preview
        // does not reflect the level or stars of an owned card.
        Server::ConfigModel::FollowerCharacter row;
        row.followerId = id;
        const Game::Model::CharacterModel model(row);
        Character3DModelSetup::InitData(*copy, model, false);
        currentModel = copy;
    }
    currentId = id;
}

void Character3DViewUI::LoadMainCharacter(Engine::Transform* anchor, bool needRefresh) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    // The first call builds the data model from the first config row and forces a refresh,
    // whatever the caller passed, because that row knows nothing of the player's equipment.
    if (!mainCharacterModel) {
        if (!config || config->MainCharacter.empty()) {
            Engine::Log::Error("Character3DViewUI: there is no main character row");
            return;
        }
        mainCharacterModel = std::make_unique<Game::Model::CharacterModel>(config->MainCharacter.front());
        needRefresh = true;
    }
    if (!needRefresh) {
        LoadCharacter(kMainId, true, anchor);
        return;
    }
    const Server::SaveModel::User* user = server ? server->SaveData.get() : nullptr;
    // Without a save or a skill manager the dressing is skipped, and the model is shown as it was
    // last dressed, or as the config row gives it.
    if (user && server->SkillManager) {
        Engine::Guarded([] { return std::string("dressing the main character's preview"); },
                        [&] {
                            mainCharacterModel->UpdateCharacterOutside(user->mainCharacter);
                            mainCharacterModel->UpdateEquipmentForMainCharacter(
                                user->mainCharacter, user->inventory.equipmentCards, *config,
                                *server->SkillManager);
                        });
    }
    // Loading must come before InitData, since the first load creates mainCharacter3DModel. The
    // pointer is tested again because that load can fail.
    LoadCharacter(kMainId, true, anchor);
    if (Character3DModel* main = mainCharacter3DModel.Get())
        Character3DModelSetup::InitData(*main, *mainCharacterModel, false);
}

void Character3DViewUI::PreLoadMainCharacter() {
    LoadMainCharacter(root3DChar.Get(), true);
    // Loading activates the object, so it is hidden again. A later call without needRefresh then
    // just shows the built model and moves it under its anchor.
    Hide();
}

void Character3DViewUI::OnBeginDrag3DView(const Engine::UI::PointerEventData& eventData) {
    rotation.Begin(eventData.position);
}

void Character3DViewUI::OnDrag3DView(const Engine::UI::PointerEventData& eventData) {
    ChangeRoot3DAngle(rotation.Drag(eventData.position));
}

void Character3DViewUI::OnEndDrag3DView(const Engine::UI::PointerEventData& /*eventData*/) {
    rotation.End();
}

void Character3DViewImage::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
    if (Character3DViewUI* view = Character3DViewUI::Instance())
        view->OnBeginDrag3DView(eventData);
}

void Character3DViewImage::OnDrag(Engine::UI::PointerEventData& eventData) {
    if (Character3DViewUI* view = Character3DViewUI::Instance())
        view->OnDrag3DView(eventData);
}

void Character3DViewImage::OnEndDrag(Engine::UI::PointerEventData& eventData) {
    if (Character3DViewUI* view = Character3DViewUI::Instance())
        view->OnEndDrag3DView(eventData);
}

}  // namespace Brennic::Ui::InGame
