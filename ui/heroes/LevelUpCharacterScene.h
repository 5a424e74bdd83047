#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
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
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Game::Model {
class CharacterModel;
}

namespace Brennic::Ui::InGame {

class EquipmentCardView;
class FormationScene;
class RewardItems;

// The hero level-up screen "s_levelup": one hero (the main character or a follower) with its
// preview, stats, skills and cost rows. Each tap levels the hero on the device only, paying from a
// working copy of the owned amounts that the HUD shows; the taps are sent as one request when the
// screen is disabled (not awaited), before it steps to the next or previous hero, before the
// equipment screen opens and on back (awaited). An error answer shows the stored card again. The
// library view shows the hero's story and its one-time reward instead. Opening completes only when
// the screen is left with back. Main thread only.
class LevelUpCharacterScene final : public Rpg::SceneManager::Controller {
public:
    using Card = Server::SaveModel::InventoryCharacterCard;

    using LevelUpSceneData = InGame::LevelUpSceneData;

    LevelUpCharacterScene();
    ~LevelUpCharacterScene() override;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> nextButton;
    Engine::Ref<Engine::UI::Button> previousButton;
    Engine::Ref<Engine::UI::Text> characterNameText;
    Engine::Ref<Engine::UI::Text> characterLevelText;
    // The first cost row: a label with an image child "Icon" and a tooltip child "Tip".
    Engine::Ref<Engine::UI::Text> costText;
    // The template of further cost rows, laid out like costText.
    Engine::TemplatePtr costRowTemplate;
    Engine::Ref<Engine::UI::Text> errorText;
    Engine::Ref<Engine::UI::Text> powerText;
    Engine::Ref<Engine::UI::Text> atkText;
    Engine::Ref<Engine::UI::Text> critRText;
    Engine::Ref<Engine::UI::Text> hpText;
    Engine::Ref<Engine::UI::Text> critDText;
    Engine::Ref<Engine::UI::Text> defText;
    Engine::Ref<Engine::UI::Text> asText;
    Engine::Ref<Engine::UI::Text> storyText;
    Engine::Ref<Engine::UI::Text> effectText;
    Engine::Ref<Engine::UI::Image> characterRaceImage;
    Engine::Ref<Engine::GameObject> requirementResources;
    Engine::Ref<Engine::UI::Button> levelUpButton;
    Engine::Ref<Engine::UI::Button> storyButton;
    Engine::Ref<Engine::GameObject> storyLockImage;
    Engine::Ref<Engine::UI::Button> backButton;
    Engine::Ref<Engine::UI::Button> infoButton;
    Engine::Ref<Engine::GameObject> equipmentsParentTrans;
    // Weapon, armor, headgear, trinket; each view sits in its button.
    std::vector<Engine::Ref<EquipmentCardView>> equipmentCardViews;
    std::vector<Engine::Ref<Engine::UI::Button>> equipmentButtons;
    Engine::Ref<Engine::UI::Toggle> showHeadToggle;
    Engine::Ref<Engine::UI::Image> skill1stImage;
    Engine::Ref<Engine::UI::Image> skill2ndImage;
    Engine::Ref<Engine::UI::CanvasGroup> fxRoot;
    Engine::Ref<Engine::ParticleSystem> levelUpParticle;
    Engine::Ref<Engine::Transform> root3DView;
    Engine::Ref<Engine::GameObject> libraryInfoObject;
    Engine::Ref<RewardItems> rewardLibraryItem;
    Engine::Ref<Engine::GameObject> rewardLibraryPanel;
    Engine::Ref<Engine::UI::Button> claimLibraryButton;
    Engine::Ref<Engine::GameObject> storyRedDot;

    // --- State ------------------------------------------------------------------------------------
    Engine::Ref<InGame::FormationScene> formationScene;
    bool isLibraryView = false;
    Card currentInventoryCard;
    std::unique_ptr<Game::Model::CharacterModel> currentCharacterModel;
    int delayLevelUpAmount = 0;
    std::map<std::string, std::int64_t> tempResourceOwned;
    std::vector<Engine::Ref<Engine::UI::Text>> listCostTexts;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleList;
    int particleListIndex = 0;
    Engine::Tween effectSequence;
    Engine::Vector3 originalFxPos;
    bool isShowHeadgear = false;

    // The item costs to reach `level`: the LevelUpCost row of that level, in its text's order; a
    // repeated id keeps the last amount. Empty for a level without a row (or a cost that does not
    // read, logged).
    static std::vector<std::pair<std::string, std::int64_t>> GetLevelUpCost(int level);

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    // --- Operations and handlers --------------------------------------------------------------------
    void ShowData(const Card& card);
    void RefreshMainCharData();
    void SetTextStat();
    void UpdateTempResourceOwned();
    void CheckResourceRequirement();
    void OnLevelUpClicked();
    void LevelUpTemp();
    void OnNavigateButtonClicked(int direction);
    void OnEquipmentClicked(int index);
    void OnChangeToggleShowHead(bool value);
    void On1stSkillClicked();
    void On2ndSkillClicked();
    void OnClickBtnInfo();
    void OnStoryClicked();
    void OnClaimLibraryRewardClicked();
    void ShowLibraryInfo(const std::string& characterId);
    // Sends the pending level-ups, when there are any; completes with the answer. While a send is
    // under way, completes with that one's answer.
    Engine::Task<void> CheckDelayLevelUp();
    bool IsMainCharacterCard(const Card& card) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<void> LevelUp();
    // The pending level-ups sent, with next, previous and the equipment screen held meanwhile; false
    // when the screen went away.
    Engine::Task<bool> FlushFirst();
    Engine::Task<void> Navigate(int direction);
    Engine::Task<void> OpenEquipment(Server::SaveModel::InventoryEquipmentCard card);
    Engine::Task<void> Leave();
    Engine::Task<void> ClaimLibraryReward();
    void ShowEffect(int levelBefore);
    void ShowErrorLimit(const std::string& key);
    void OpenSkillToolTip(const std::string& skillId);
    std::string SecondSkillFallbackId(int passiveNumber) const;
    Engine::UI::Text& CostLabel(size_t index);
    bool busy_ = false;
    bool leaving_ = false;
    bool claiming_ = false;
    bool flushing_ = false;
};

}  // namespace Brennic::Ui::InGame
