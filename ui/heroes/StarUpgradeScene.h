#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/save/User.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/media/Sprite.h"
#include "platform/tween/Tween.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class ScrollRect;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Ui::InGame {

class AutoStarUpItem;
class CharacterCardViewItem;
class CharacterStarUpgradeViewItem;
class FilterCharacterBar;

// The star upgrade screen ("s_starUpgrade"): every owned hero card that can still gain a star, the
// ones with enough materials marked; the player picks a main card, then its materials (the entries
// that cannot serve are dimmed), confirms in a popup that shows what the star gives, and watches a
// result popup on unscaled time; gains come in the reward popup once it is closed. The auto popup
// raises many cards at once from the sets the notify pass collects. One "/user/star.upgrade"
// request per confirmation; a refused or unreadable answer changes nothing.
//
// The notify pass (CheckNotifyAvailableCard) is also the HUD's star-upgrade dot and fills the auto
// sets of the current world; cards at their rarity's highest star, and cards whose next star has no
// requirement row or asks more materials than the slots show (logged), are never offered. Main
// thread only.
class StarUpgradeScene final : public Rpg::SceneManager::Controller {
public:
    using Card = Server::SaveModel::InventoryCharacterCard;
    // Material slots beside the main card: a requirement asking more is not offered.
    static constexpr int MaxMaterials = 3;

    // The auto star-up sets, keyed "{hero id}-{star}-{quantity}" in insertion order, each the
    // genIds (insertion order, each once) of the cards that may be raised automatically.
    using AutoCards = std::vector<std::pair<std::string, std::vector<std::string>>>;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::TemplatePtr entryTemplate;
    Engine::Ref<Engine::Transform> entryParent;
    std::vector<Engine::Ref<CharacterStarUpgradeViewItem>> selectedCardsView;
    Engine::Ref<Engine::UI::Button> confirmButton;
    Engine::Ref<Engine::UI::Button> autoButton;
    Engine::Ref<FilterCharacterBar> filterCharacterBar;
    Engine::Ref<Engine::UI::ScrollRect> companionScrollRect;
    Engine::Ref<Engine::UI::Text> characterNameText;
    Engine::Ref<Engine::Transform> parentCurrentStar;
    Engine::Ref<Engine::Transform> parentUpgradedStar;
    Engine::Ref<Engine::Transform> parentCurrentStarPopup;
    Engine::Ref<Engine::Transform> parentUpgradedStarPopup;
    Engine::SpritePtr yellowStarSprite;
    Engine::SpritePtr pinkStarSprite;
    Engine::Ref<Engine::Transform> root3DChar;
    Engine::Ref<Engine::GameObject> confirmUpgradePopup;
    Engine::Ref<Engine::Transform> confirmInfoParent;
    Engine::Ref<Engine::Transform> infoTransform;
    Engine::Ref<Engine::UI::Text> currentPowerText;
    Engine::Ref<Engine::UI::Text> upgradedPowerText;
    Engine::Ref<Engine::UI::Text> currentMaxLevelText;
    Engine::Ref<Engine::UI::Text> upgradedMaxLevelText;
    Engine::Ref<Engine::UI::Text> currentHpText;
    Engine::Ref<Engine::UI::Text> upgradedHpText;
    Engine::Ref<Engine::UI::Text> currentAtkText;
    Engine::Ref<Engine::UI::Text> upgradedAtkText;
    Engine::Ref<Engine::UI::Text> currentDefText;
    Engine::Ref<Engine::UI::Text> upgradedDefText;
    std::vector<Engine::Ref<CharacterCardViewItem>> requireCardViews;
    Engine::Ref<Engine::GameObject> resultPopup;
    Engine::Ref<Engine::Transform> resultInfoParent;
    Engine::Ref<Engine::GameObject> animEffectObject;
    Engine::Ref<Engine::UI::CanvasGroup> tittleUpgradeComplete;
    Engine::Ref<Engine::UI::CanvasGroup> starsGoup;
    Engine::Ref<Engine::UI::CanvasGroup> imageLine;
    std::vector<Engine::Ref<Engine::UI::CanvasGroup>> statCanvasGroups;
    float scaleMaxFx = 1.2f;
    float scaleUpTimeFx = 0.2f;
    float scaleDownTimeFx = 0.1f;
    float sequenceDelayHeader = 0.15f;
    float statTimeFx = 0.25f;
    float sequenceDelayStat = 0.1f;
    float speedMultiplier = 1;
    // The auto popup.
    Engine::Ref<Engine::GameObject> autoStarUpPopup;
    Engine::TemplatePtr autoRowTemplate;
    Engine::Ref<Engine::Transform> autoRowParent;
    Engine::Ref<Engine::UI::Button> autoConfirmButton;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Card> inventoryCharacters;
    std::map<std::string, Engine::Ref<CharacterStarUpgradeViewItem>> characterButtonDic;
    std::vector<Card> selectedCards;
    int maxSelectedSlot = 0;
    char raceCheck = '\0';
    std::string charIdCheck;
    int starCheck = 0;
    bool checkExactlyId = false;
    std::string currentCharId;
    std::string currentFilterRace = "All";
    bool isInitialized = false;
    std::optional<std::map<std::string, int>> tempRewardItems;
    bool isShowingResultFx = false;
    bool statFxShowed = false;
    Engine::Tween resultPopupTween;
    Engine::Tween statFxSequence;
    std::vector<Engine::Ref<AutoStarUpItem>> autoStarItemPool;

    // --- Class-wide rules (the HUD's dot reads them) -----------------------------------------------
    // The owned cards at stars 2 to 9, in the inventory's order.
    static std::vector<Card> GetCharacterCardList();
    // Walks the cards of `list` that have enough materials now, in list order, calling `yield` for
    // each until it returns false; rebuilds the auto sets as far as it walks (a full walk also drops
    // empty sets). Nothing without a configuration.
    static void CheckNotifyAvailableCard(const std::vector<Card>& list,
                                         const std::function<bool(const Card&)>& yield);
    // Whether some card of the list has enough materials (stops at the first).
    static bool HasNotifyAvailableCard(const std::vector<Card>& list);
    // The requirement row of `card`'s next star: the special table for race letters I and T, the
    // normal one otherwise; null (logged) when the row is missing or asks a number of materials the
    // slots cannot show.
    struct Requirement {
        int star = 0;
        bool sameId = true;
        int starRequire = 0;
        int quantityRequire = 0;
    };
    static std::optional<Requirement> RequirementOf(const Server::ConfigAll& config, const Card& card);
    static bool MatchAutoUpgrade(int star, int type);
    static AutoCards& AvailableAutoCards();
    static bool CanAutoUpgrade();
    // The shared twinkle of the plus icons (alpha), 0.75 while no twinkle runs.
    static float PlusTwinkleValue();

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override;

    // --- The screen ---------------------------------------------------------------------------------
    void Init();
    void RefreshData();
    void Filter(const std::string& race);
    void OnCharacterButtonClicked(const Card& card);
    void OnSelectedCardClicked(int index);
    void OnConfirmButtonClicked();
    void OnConfirmYesClicked();
    void OnClosePanelResultButtonClicked();
    void ResultPopupSkip();
    void OnAutoStarUpButtonClicked();
    void OnConfirmAutoStarUpClicked();
    // Sends the groups (each a card to raise, then its materials) and applies the answer; false when
    // the server refused or the answer could not be used (nothing patched).
    Engine::Task<bool> UpgradeStar(std::vector<std::vector<std::string>> listUpgradeIds, bool isAutoUpgrade);

    // Read by tests.
    bool IsResultShown() const;
    bool IsConfirmShown() const;
    bool IsAutoShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateCharacterObjects();
    void DestroyCharacterObjects();
    void NotifyAvailableCards();
    void ShowSelectableCards();
    void ShowSelectedSlot(int count);
    void ShowCharacterInfoView(const Card& card);
    void ShowStar(int star, Engine::Transform* parent);
    void ResetSelectableCards();
    void CheckButtonsVisible();
    void ShowConfirmPopup();
    void ShowResultPopup();
    void DelayedShowStatFx(float delay);
    void ShowStatFx();
    void Load3DCharacter(const std::string& characterId);
    void ScrollToTop();
    void CreateAutoCardItem(const std::vector<std::string>& list);
    Engine::Task<void> ManualUpgradeFlow(std::vector<std::vector<std::string>> listUpgradeIds);
    Engine::Task<void> AutoUpgradeFlow(std::vector<std::vector<std::string>> listUpgradeIds);
    // Opens the reward popup with the held gains once the result popup is closed; clears them.
    Engine::Task<void> ShowRewardsAfterResult();

    Engine::Tween statDelay_;
    bool upgrading_ = false;
};

}  // namespace Brennic::Ui::InGame
