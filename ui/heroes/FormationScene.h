#pragma once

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

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class ScrollRect;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class CharacterBigCardView;
class CharacterCardViewItem;
class FilterCharacterBar;
class ISquadFormationPanel;

// The formation screen "s_formation", the HUD's heroes tab: the squad tab (the squad panel), the
// companion tab (the main character, then every owned hero card in sort order, the hero count
// against the bag with the expand button) and the library tab (every hero of the configuration by
// rarity, lit when unlocked). Every opening starts on the companion tab. Cards open the level-up
// screen, which steps through the tab's heroes by asking this screen. Leaving the tab saves the
// squad panel's formation, then its headgear choice, then rebuilds the battle team or re-dresses
// the main character; the flow holds FormationLeaveGate while it runs. Main thread only.
class FormationScene final : public Rpg::SceneManager::Controller {
public:
    using Card = Server::SaveModel::InventoryCharacterCard;

    // --- Authored ---------------------------------------------------------------------------------
    std::vector<Engine::Ref<Engine::UI::Toggle>> listToggle;  // squad, companion, library
    Engine::Ref<ISquadFormationPanel> panelSquadFormation;
    Engine::Ref<Engine::GameObject> panelCompanion;
    Engine::Ref<Engine::GameObject> panelLibrary;
    Engine::Ref<Engine::GameObject> libraryRedDot;
    Engine::Ref<Engine::UI::ScrollRect> companionScrollRect;
    Engine::TemplatePtr companionTemplate;
    Engine::Ref<Engine::Transform> companionParent;
    Engine::Ref<Engine::UI::Text> txtSlotCharacter;
    Engine::Ref<Engine::UI::Button> btnExpandSlot;
    Engine::Ref<FilterCharacterBar> filterCharacterBar;
    Engine::Ref<Engine::UI::ScrollRect> libraryScrollRect;
    Engine::TemplatePtr libCardView;
    Engine::Ref<Engine::Transform> lengendaryGroup;
    Engine::Ref<Engine::Transform> eliteGroup;
    Engine::Ref<Engine::Transform> commonGroup;

    // --- State ------------------------------------------------------------------------------------
    int TabIndex = -1;
    std::vector<Card> allCharacterCards;
    std::map<std::string, Engine::Ref<CharacterCardViewItem>> dicCharacterCardViewItems;
    bool isInitCompanion = false;
    bool isInitLibrary = false;
    std::map<std::string, Engine::Ref<CharacterBigCardView>> dicLibraryCardView;
    std::vector<std::string> listLibraryId;
    std::map<std::string, Card> dicLibraryCards;
    std::optional<Card> currentSelectedCard;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnTabViewActive(bool isActive) override;
    void OnKeyBack() override;

    // --- Operations -------------------------------------------------------------------------------
    bool CanMoveNextCharacter(int direction) const;
    std::optional<Card> MoveNextCharacter(int direction);
    void RefreshMainCharData();
    void OnToggleChange(int index, bool isOn);
    void OnCompanionVisible(bool isVisible);
    void OnLibraryVisible(bool isVisible);
    void Filter(const std::string& race);
    void ResetSlotInfo();
    void OnTapBtnExpandSlot();
    void OnCharacterCardClicked(const Card& card);
    void OnMainCharacterClicked();
    void OnLibraryItemClicked(const std::string& id);
    // The leaving flow (started without awaiting by OnTabViewActive(false)).
    Engine::Task<void> LeaveTab();

protected:
    void OnEnable() override;

private:
    void InitCompanion();
    void RefreshCompanion();
    void InitLibrary();
    void RefreshLibrary();
    void ShowLibraryRedDot();
    const Card& LibraryCard(const std::string& id);
    // The position of the current card in the tab's list; -1 when it is not there.
    int CurrentPosition() const;
    Engine::Task<void> OpenLevelUp(Card card, bool isLibraryView, bool refreshMainAfter);
    Engine::Task<void> ExpandSlot();
    Engine::Task<void> ShowQuitPopup();
};

}  // namespace Brennic::Ui::InGame
