#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/save/User.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/media/Sprite.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Server {
class TimeManager;
}

namespace Brennic::Ui {

class BountyQuestRow;
class ProgressBarUI;
namespace InGame {
class CharacterCardViewItem;
class FilterCharacterBar;
class InventoryItem;
}  // namespace InGame

// The bounty board "s_bounty": one row per quest of the player's board (unstarted rows offer the
// dispatch, running rows show their progress, finished rows the claim), the daily-reset countdown
// and the rows' clock on a one-second routine, the board-level panel, the paid refresh, and the
// dispatch panel where the player picks the heroes of a quest. Every answer of the game server that
// changes the board is written to the player document and redrawn. The new-day listener lives as
// long as the screen. Main thread only; flows check that the screen still exists after every wait.
//
// The class is spread over BountyScene.cpp (the board) and BountySceneDispatch.cpp (the dispatch
// panel and the claim).
class BountyScene final : public Rpg::SceneManager::Controller {
public:
    using Card = Server::SaveModel::InventoryCharacterCard;

    static constexpr const char* TutorialFeature = "bounty";
    static constexpr int TutorialStep = 3;
    static constexpr int TutorialSavedPart = 4;

    BountyScene();
    ~BountyScene() override;

    // --- Authored: the board --------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> refreshText;
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::TemplatePtr questRowTemplate;
    Engine::Ref<Engine::Transform> questRowParent;
    Engine::SpritePtr yellowStarSprite;
    Engine::SpritePtr pinkStarSprite;
    Engine::Ref<Engine::UI::Button> refreshButton;
    Engine::Ref<Engine::UI::Button> levelButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    // --- Authored: the level panel ----------------------------------------------------------------
    Engine::Ref<Engine::GameObject> bountyLevelPanel;
    Engine::Ref<Engine::UI::Text> bountyLevelTitleText;
    Engine::Ref<Engine::UI::Text> currentBountyLevelText;
    Engine::Ref<Engine::UI::Text> nextBountyLevelText;
    Engine::TemplatePtr starRowTemplate;
    Engine::Ref<Engine::Transform> currentLevelStarContainer;
    Engine::Ref<Engine::Transform> nextLevelStarContainer;
    Engine::Ref<ProgressBarUI> progressBarLevel;
    Engine::Ref<Engine::GameObject> nextLevelRequireInfo;
    Engine::Ref<Engine::GameObject> maxLevelInfo;

    // --- Authored: the dispatch panel ---------------------------------------------------------------
    Engine::Ref<Engine::GameObject> dispatchHeroPanel;
    Engine::Ref<Engine::Transform> starTransform;
    Engine::Ref<Engine::UI::Text> questDescriptionText;
    Engine::Ref<InGame::InventoryItem> rewardItem;
    // One per required race hero; child 0 of each is its check mark.
    std::vector<Engine::Ref<Engine::UI::Image>> bonusRaceImages;
    // The dispatch slots; the parent of each is the slot's frame.
    std::vector<Engine::Ref<InGame::CharacterCardViewItem>> selectedCardViewItems;
    // The star requirement's group; its child 2 is the check mark.
    Engine::Ref<Engine::GameObject> bonusStar;
    Engine::Ref<Engine::UI::Text> bonusStarText;
    Engine::Ref<Engine::UI::Text> bonusStarMatchedText;
    Engine::TemplatePtr candidateCardTemplate;
    Engine::Ref<Engine::Transform> candidateCardParent;
    Engine::Ref<Engine::UI::Button> dispatchButton;
    Engine::Ref<InGame::FilterCharacterBar> filterCharacterBar;
    Engine::Ref<Engine::GameObject> x2Icon;
    Engine::Ref<Engine::UI::ScrollRect> heroeScrollRect;

    // --- State: the board -------------------------------------------------------------------------
    bool isInitialized = false;
    Engine::RoutineHandle countdownCor;
    // One row per quest, by the quest's key on the board.
    std::map<int, Engine::Ref<BountyQuestRow>> dicQuestView;
    std::string costItemId;
    int costItemCount = 0;
    int currentBountyLevel = 0;

    // --- State: the dispatch panel ------------------------------------------------------------------
    int currentQuestId = 0;
    int requireHeroAmount = 0;
    int bonusStarNumber = 0;
    int bonusStarAmount = 0;
    int bonusStarMatched = 0;
    std::vector<int> indexesRace;
    std::vector<Engine::Ref<InGame::CharacterCardViewItem>> poolCardView;
    std::map<std::string, Engine::Ref<InGame::CharacterCardViewItem>> dicCardView;
    std::vector<Card> selectedCards;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    // The dispatch panel, else the level panel, else the screen.
    void OnKeyBack() override;

    // --- The board --------------------------------------------------------------------------------
    void Init();
    // On a later showing: the rows are rebuilt when the board's quests are not the rows' quests,
    // else the timer restarts.
    void Refresh();
    void ReInitView();
    void UpdateQuestView();
    // Lights the star images under `parentStar` for a star level.
    void ShowStar(int amount, Engine::Transform* parentStar);
    Engine::Routine IeRunCountdown();
    void OnBountyQuestClicked(int id);
    void OnBountyLevelClicked();
    void ShowBountyLevel();
    void ShowBountyLevelInfo(int level, const Engine::Ref<Engine::UI::Text>& bountyLevelText,
                             Engine::Transform* container);
    void OnRefreshBountyClicked();
    Engine::Task<void> ConfirmRefreshBounty();
    Engine::Task<void> RefreshBountyAsync();

    // --- The dispatch panel and the claim ------------------------------------------------------------
    void InitDispatchPanel();
    void ShowDispatchPanel(int questId);
    void ShowChoosableCharacters(const std::map<std::string, Card>& choosableCharcterCards);
    InGame::CharacterCardViewItem* InitCharacterCardView();
    void OnCharacterViewClicked(const Card& card);
    void OnSelectedCardViewClicked(const Card& card);
    bool IsBonusMatched();
    void Filter(const std::string& race);
    void OnDispatchButtonClicked();
    Engine::Task<void> StarQuestAsync();
    Engine::Task<void> ClaimQuestAsync(int id);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The player's board; null without a player document.
    static Server::SaveModel::BountyData* Board();
    void SetLevelText(int level);
    void StartCountdown();
    void SetDispatchInteractable();
    void SetStarMatchedText();

    // The new-day listener, removed when the screen goes.
    Engine::Ref<Server::TimeManager> newDayClock_;
    Engine::ListenerId newDayListener_{};
    // The tutorial's press action, made once.
    std::function<void()> tutorialPressed_;
};

}  // namespace Brennic::Ui
