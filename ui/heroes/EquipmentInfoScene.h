#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/scenes/Controller.h"
#include "model/config/Enums.h"
#include "model/save/User.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "ui/hud/HeroScreenData.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class ScrollRect;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Helper {
class ButtonLongPress;
}

namespace Brennic::Ui::InGame {

class EquipmentCardView;

// The equipment info popup "s_equipmentInfo": one of the main character's equipment cards with its
// names, stats, skill and the owned cards of its type. Level-ups (tap or hold) and equipping are
// applied to the player document at once and sent as one edit when the popup is left; the popup
// then returns 1. A refused edit puts the document back as it was at opening (gold, levels, worn
// card, with their item events) and drops the edit, so that back closes. Main thread only.
class EquipmentInfoScene final : public Rpg::SceneManager::Controller {
public:
    using EquipmentCard = Server::SaveModel::InventoryEquipmentCard;

    using EquipmentSceneData = InGame::EquipmentSceneData;

    EquipmentInfoScene();
    ~EquipmentInfoScene() override;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> equipmentNameText;
    Engine::Ref<Engine::UI::Text> equipmentRarityTypeText;
    Engine::Ref<Engine::UI::Text> equipmentStatText;
    Engine::Ref<Engine::UI::Text> equipmentDescriptionText;
    Engine::Ref<Engine::UI::Text> skillNameText;
    Engine::Ref<Engine::UI::Text> skillDescriptionText;
    Engine::Ref<Engine::UI::Text> skillStatsText;
    Engine::Ref<Engine::UI::Text> levelUpCostText;
    Engine::Ref<Engine::UI::Text> levelUpButtonText;
    Engine::Ref<Engine::UI::Text> effectText;
    Engine::Ref<Engine::UI::Text> txtSlotEquipment;
    Engine::Ref<EquipmentCardView> equipmentCardView;
    Engine::Ref<Engine::UI::Image> skillIconImage;
    Engine::Ref<Engine::GameObject> skillGroup;
    Engine::Ref<Engine::UI::ScrollRect> skillStatScroll;
    Engine::Ref<Engine::UI::ScrollRect> itemsScrollRect;
    Engine::Ref<Engine::UI::Image> costImage;
    Engine::Ref<Helper::ButtonLongPress> levelUpButton;
    Engine::Ref<Engine::UI::Button> btnEquip;
    Engine::Ref<Engine::UI::Button> btnExpandSlot;
    Engine::Ref<Engine::UI::Button> btnSkill;
    Engine::Ref<Engine::UI::Button> btnBack;
    Engine::Ref<Engine::UI::CanvasGroup> fxRoot;
    Engine::Ref<Engine::ParticleSystem> fxLevelUpFront;
    Engine::Ref<Engine::ParticleSystem> fxLevelUpBack;
    // A list item: an equipment card view with a button on its root.
    Engine::TemplatePtr itemTemplate;
    Engine::Ref<Engine::Transform> itemParent;

    // --- State ------------------------------------------------------------------------------------
    std::string inputInventoryId;
    std::string fakeEquipInventoryId;
    std::map<std::string, int> levelUpEquipmentSave;
    EquipmentCard currentCardInventory;
    Server::Enum::EquipType currentType = Server::Enum::EquipType::Weapon;
    std::string currentSkillId;
    std::shared_ptr<Rpg::SceneManager::ReturnedData> returnedData;
    std::map<std::string, Engine::Ref<EquipmentCardView>> equipmentInfoItems;
    Engine::Vector3 originalFxPos;
    Engine::Tween effectSequence;
    bool isInit = false;

    // "WEAPON", "ARMOR", "HEAD" or "TRINKET" by the id's first letter; "" otherwise.
    static std::string GetNameEquipmentByEquipmentId(const std::string& id);
    // The cost of one level-up from `level`: the EquipmentLvlUpCostConfig row of that level; none
    // without one or for a cost text that does not read (logged).
    static std::optional<std::pair<std::string, std::int64_t>> LevelUpCost(int level);

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override;
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override;

    // --- Operations and handlers --------------------------------------------------------------------
    void Show(const EquipmentCard& card);
    void CheckResourceRequirement(const EquipmentCard& card, int maxLevel);
    void ShowCurrentEquipmentOwned(Server::Enum::EquipType type);
    void ResetSlotInfo();
    void OnLevelUpEquipmentClicked();
    void LevelUp();
    void ListenerEquipItem();
    void OnChangeEquipment(const EquipmentCard& card);
    void OnSkillButtonClicked();
    void OnTapBtnExpandSlot();

private:
    // What opening found, to put back after a refused edit.
    struct Snapshot {
        std::map<std::string, int> items;
        std::map<std::string, int> levels;
        Server::SaveModel::MainCharacterData wearing;
    };
    Engine::Task<void> EndEditAsync();
    Engine::Task<void> ExpandSlot();
    void RestoreSnapshot();
    void ShowSkill(const std::string& skillId, Server::Enum::EquipType type,
                   Server::Enum::RaceCharacterType race);
    Snapshot snapshot_;
    bool sending_ = false;
};

}  // namespace Brennic::Ui::InGame
