#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/response/QuestResponses.h"
#include "platform/core/Template.h"
#include "ui/leaderboards/BoardCache.h"
#include "ui/leaderboards/LeaderBoardDefine.h"

namespace Brennic::Ui::InGame {
class InventoryItem;
}

namespace Brennic::Ui::WallOfHonor {

class PopupWoHReward;

// One milestone of the progression-reward popup: what it takes, its first reward, its occupant (or
// none), and its state: claimed, the one to claim next, waiting its turn, or unoccupied.
class WoHRewardDetail final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> descriptionText;
    Engine::Ref<InGame::InventoryItem> inventoryItem;
    Engine::Ref<Engine::GameObject> disableInventoryItem;
    Engine::Ref<Account::AvatarUi> avatarUi;
    Engine::Ref<Engine::UI::Text> nickName;
    Engine::Ref<Engine::UI::Button> buttonReward;
    Engine::Ref<Engine::UI::Text> buttonRewardText;
    Engine::Ref<Engine::GameObject> claimedObject;
    Engine::Ref<Engine::UI::Image> barImage;

    ProgressionType currentTypeProgression = ProgressionType::humanProgression;
    Engine::Ref<PopupWoHReward> mainSceneRef;

    void Init();
    void SetData(PopupWoHReward& mainScene, ProgressionType typeProgression, int index,
                 const Server::SaveModel::UserProgressionData* progressionData);
    // Claims the next milestone of the row's progression (the server picks it).
    void OnTapClaim();
};

// The progression-reward popup "s_popupWohReward": the milestones of one progression from the
// configuration, each with the player the server names as its occupant; once occupied, every
// player may claim the milestones one after the other. The occupants of each type are kept for 10
// seconds of real time while the popup stays loaded.
class PopupWoHReward final : public Rpg::SceneManager::Controller {
public:
    static constexpr int MaxRows = 30;

    class PopupWoHRewardData : public Rpg::SceneManager::Data {
    public:
        Server::Enum::ProgressionType ProgressionType = Server::Enum::ProgressionType::humanProgression;
    };

    Engine::TemplatePtr rowTemplate;
    Engine::Ref<Engine::Transform> rowsRoot;
    std::vector<Engine::Ref<WoHRewardDetail>> listWoHRewardDetails;
    Engine::Ref<Engine::UI::Button> closeButton;

    std::shared_ptr<PopupWoHRewardData> sceneData;
    // The occupants of each type, as the server last named them.
    BoardCache<ProgressionType, std::vector<Server::SaveModel::UserProgressionData>> occupants;

    // The occupants of a reply in milestone order: by key when every key reads as a milestone
    // index, otherwise in the order the reply lists them.
    static std::vector<Server::SaveModel::UserProgressionData> OrderOccupants(
        const Server::ResponseModel::ProgressionOccupants& occupants);
    // The configured milestones of a type: (requirement, reward text) in table order.
    static std::vector<std::pair<int, std::string>> Milestones(ProgressionType type);
    // The index of the type's last claimed milestone in the player document, -1 when none.
    static int ClaimedIndex(ProgressionType type);

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTapClose();

    Engine::Task<void> RequestData(ProgressionType type);
    // Fills the rows of the current type from its kept occupants; clears the type's dot (and, with
    // no dot left, the HUD's) when nothing is left to claim.
    void RefreshView();
    Engine::Task<void> Claim(ProgressionType type);
};

}  // namespace Brennic::Ui::WallOfHonor
