#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/save/User.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/tween/Tween.h"
#include "ui/herowidgets/EquipmentCardView.h"

namespace Engine {
class Animator;
class GameObject;
class Transform;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class ScrollRect;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Ui::InGame {

// The blacksmith screen ("s_blacksmith"): three owned equipment cards of one id forge into one card
// of the next grade. The list holds the forgeable cards (those whose next grade exists), sorted and
// filtered by type; three equal cards and more carry a dot. Tapping a card puts it into the first
// free slot (or takes it out); once a card is slotted, cards of other ids are blocked; the preview
// shows the next grade at the highest slotted level. Confirming sends one "/user/black.smith" with
// the three slotted ids in slot order; the answer's card replaces the three (and the main
// character's worn card), refunds are gains, and a result panel plays its effects on unscaled time.
// A refused or unreadable answer changes nothing. The back key finishes, then closes the panel
// (with the refund popup when something was refunded), then leaves, refreshing the HUD's dot. Main
// thread only.
class BlackSmithScene final : public Rpg::SceneManager::Controller, public IEquipmentCardHost {
public:
    using Card = Server::SaveModel::InventoryEquipmentCard;
    static constexpr int NumberRequireToUpgrade = 3;
    static constexpr int MaxEquipmentLevel = 5;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<EquipmentCardController> equipmentCardSlot1;
    Engine::Ref<EquipmentCardController> equipmentCardSlot2;
    Engine::Ref<EquipmentCardController> equipmentCardSlot3;
    Engine::Ref<EquipmentCardController> equipmentCardSlotResult;
    Engine::TemplatePtr cardTemplate;
    Engine::Ref<Engine::Transform> cardParent;
    Engine::Ref<Engine::UI::Toggle> filterAllToggle;
    Engine::Ref<Engine::UI::Toggle> filterWeaponToggle;
    Engine::Ref<Engine::UI::Toggle> filterArmorToggle;
    Engine::Ref<Engine::UI::Toggle> filterHeadgearToggle;
    Engine::Ref<Engine::UI::Toggle> filterTrinketToggle;
    Engine::Ref<Engine::UI::Button> backButton;
    Engine::Ref<Engine::UI::Button> confirmButton;
    Engine::Ref<Engine::UI::ScrollRect> scrollView;
    Engine::Ref<Engine::GameObject> resultPanel;
    Engine::Ref<Engine::UI::CanvasGroup> topPanel;
    Engine::Ref<Engine::Animator> topPanelAnimator;
    Engine::Ref<EquipmentCardView> resultCardView;
    Engine::Ref<Engine::UI::Text> currentMaxLevelText;
    Engine::Ref<Engine::UI::Text> nextMaxLevelText;
    Engine::Ref<Engine::GameObject> skillGroup;
    Engine::Ref<Engine::UI::Text> currentSkillLevelText;
    Engine::Ref<Engine::UI::Text> nextSkillLevelText;
    Engine::Ref<Engine::UI::CanvasGroup> skillInfoGroup;
    Engine::Ref<Engine::UI::ScrollRect> skillDescriptionScroll;
    std::vector<Engine::Ref<Engine::UI::Text>> skillDescriptionTexts;
    Engine::Ref<Engine::UI::Image> skillIconImage;
    Engine::Ref<Engine::Animator> fxAnim;
    std::vector<Engine::Ref<Engine::UI::CanvasGroup>> statLines;
    float statTimeFxDelay = 0.5f;
    float statTimeFx = 0.25f;
    float sequenceDelayStat = 0.1f;
    float speedMultiplier = 1;

    // --- State ------------------------------------------------------------------------------------
    std::array<Engine::Ref<EquipmentCardController>, 3> listEquipmentCardSlot;
    std::vector<Engine::Ref<EquipmentCardController>> equipmentCardCache;
    std::vector<Card> baseViewData;
    std::vector<Card> currentViewData;
    Card previewResultData;
    std::map<std::string, int> dictRefundItem;
    Engine::Tween delayEffectTween;
    Engine::Tween delayStatFx;
    Engine::Tween statFxSequence;
    bool isFxRunning = false;
    std::optional<Card> tempCurrent;
    std::optional<Card> tempNext;

    // --- Class-wide rules (the HUD's dot reads them) -----------------------------------------------
    // The id of the grade after `equipmentId` ("W0101" -> "W0102"); "" for an id without a grade.
    static std::string NextGradeId(const std::string& equipmentId);
    // The owned cards whose next grade is in the configuration, in the inventory's order.
    static std::vector<Card> GetAvailableUpgradeEquipmentCard();
    // The genIds of the forgeable cards in groups of at least three of one id.
    static std::set<std::string> GetUpgradableCards();

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnShown() override;
    void OnHidden() override;
    void OnKeyBack() override;

    // --- The screen ---------------------------------------------------------------------------------
    void OnTapEquipmentCard(EquipmentCardController& card) override;
    void OnTapEquipmentSlot(int index) override;
    void OnTapConfirm();
    void OnChangeToggle(bool newValue, int index);
    void LoadDataFromSave();
    void ApplyFilter();
    void SetDataView();
    void SynBlockData();
    void ShowResultPanel(const Card& cardCurrent, const Card& cardNext);
    void ShowFx();
    void ShowStatFx();
    void TestResult();

    bool IsResultShown() const;
    // The forge flow the confirm button starts; awaited by tests.
    Engine::Task<void> RequestBlacksmith();

private:
    void EmptySlots();
    void InitStatFx();
    Engine::Task<void> AlignSkillDescriptionPanel(int currentLevel);
    Engine::UI::Toggle* ToggleOf(int index) const;

    bool forging_ = false;
};

}  // namespace Brennic::Ui::InGame
