#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/media/Sprite.h"
#include "ui/battle/FormationModel.h"

namespace Engine {
class GameObject;
class RectTransform;
class Transform;
namespace UI {
class Button;
class Image;
class ScrollRect;
class Text;
class Toggle;
struct PointerEventData;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class CharacterCardViewItem;
class EquipmentCardView;
class FilterCharacterBar;

// What CheckChangeFormation did.
struct FormationSaveResult {
    enum class Outcome {
        Unchanged,  // nothing to send
        Saved,      // the server took the new list, which is now the saved one
        NotSaved,   // the list has no main character: never sent; the player was told, the saved list stays
        Refused,    // the server refused it (its error box was shown); the edits stay on screen
    };
    Outcome outcome = Outcome::Unchanged;
    // The new list (also when it was not sent).
    std::vector<std::string> list;
    // The screen may be left: every outcome but a refusal.
    bool CanLeave() const { return outcome != Outcome::Refused; }
};

// The formation editor that the lobby and the squad panel carry: it binds a FormationModel to the
// five slot cards under their anchors, the pool of hero cards, the race filter, the main
// character's equipment cards, the combat power and the team-buff strip. Taps place and remove
// heroes, a slot card dragged onto another slot swaps the two; CheckChangeFormation sends a changed
// formation. The host screen wires it once (Init), shows it for a kind of fight (Show), resets it
// when it is hidden (ResetView) and hooks its own additions (models, tutorial) on the hooks below.
// Main thread only.
class FormationEditor final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    std::vector<Engine::Ref<CharacterCardViewItem>> listPlayerItems;  // slot order; reordered by swaps
    std::vector<Engine::Ref<Engine::Transform>> arrSlotPlayerItems;
    Engine::Ref<Engine::RectTransform> rectDraggableZone;
    Engine::TemplatePtr poolCardTemplate;
    Engine::Ref<Engine::Transform> contentInventoryCharacter;
    Engine::Ref<Engine::UI::ScrollRect> poolCharacterScrollRect;
    // The lobby scrolls the pool to the top at once; the panel tweens it to (0, 0) over 0.1 s.
    bool tweenPoolScroll = false;
    Engine::Ref<FilterCharacterBar> filterCharacterBar;
    std::vector<Engine::Ref<Engine::UI::Toggle>> listToggles;
    Engine::Ref<Engine::GameObject> panelRace;
    Engine::Ref<Engine::UI::Button> btnRace;
    Engine::Ref<Engine::UI::Button> btnCloseRacePanel;
    std::vector<Engine::Ref<Engine::UI::Image>> raceIcons;  // Human, Beast, Machine, Immortal, Transcended
    // Weapon, armor, headgear, trinket; each card sits in a button.
    std::vector<Engine::Ref<EquipmentCardView>> equipmentCardViews;
    std::vector<Engine::Ref<Engine::UI::Button>> equipmentButtons;
    Engine::Ref<Engine::UI::Text> txtPlayerCp;
    std::vector<Engine::Ref<Engine::UI::Image>> playerBuffImages;
    Engine::SpritePtr blueBuffSprite;
    Engine::SpritePtr redBuffSprite;
    Engine::Ref<Engine::UI::Button> btnShowBuffPlayer;

    // --- State ------------------------------------------------------------------------------------
    FormationModel model;
    FormationTarget target;
    std::vector<Engine::Ref<CharacterCardViewItem>> poolCharacterCardView;
    // The pool cards in use by genId, in the order added (the model's pool order).
    std::vector<std::pair<std::string, Engine::Ref<CharacterCardViewItem>>> dictCharacterCard;
    Engine::Ref<CharacterCardViewItem> currentDraggingItem;
    int draggingItemIndex = -1;
    std::vector<std::string> listPlayerBuffId;

    // --- Hooks of the host screen ---------------------------------------------------------------
    std::function<void(int slot)> onHeroPlaced;
    std::function<void(int slot)> onHeroRemoved;
    std::function<void(int a, int b)> onSlotsSwapped;
    std::function<void()> onEquipmentChanged;

    // One-time wiring: ten hidden pool cards, the slot cards' drags, the filter, the buttons.
    void Init();
    // Fills the slots from the target's saved list (`fallback` when the player document has none
    // for it) and the pool from the player's heroes (those `keep` accepts, when given).
    void Show(const FormationTarget& formationTarget, const std::vector<std::string>* fallback = nullptr,
              const std::function<bool(const Server::SaveModel::InventoryCharacterCard&)>& keep = {});
    void ShowPlayerFormation();
    void ShowAllCharacter(const std::vector<Server::SaveModel::InventoryCharacterCard>& cards);
    void RefreshMainCharData();
    void UpdateCpAndTeamBuffPlayer();
    CharacterCardViewItem& InitCharacterCardView();
    void Filter(const std::string& race);
    void OnToggleAllChanged(bool isOn);
    void OnToggleHumanChanged(bool isOn);
    void OnToggleBeastChanged(bool isOn);
    void OnToggleMachineChanged(bool isOn);
    void OnToggleImmortalChanged(bool isOn);
    void OnTogglerTranscendedChanged(bool isOn);
    void OnChoosingCard(const Server::SaveModel::InventoryCharacterCard& card);
    void OnSelectedCardClicked(const std::optional<Server::SaveModel::InventoryCharacterCard>& card);
    int GetIndexCharacterItemDrag(const std::string& characterId) const;
    void OnBeginDrag(CharacterCardViewItem& card, Engine::UI::PointerEventData& eventData);
    void OnDrag(CharacterCardViewItem& card, Engine::UI::PointerEventData& eventData);
    void OnEndDrag(CharacterCardViewItem& card, Engine::UI::PointerEventData& eventData);
    void SwapPositionPlayerItem(int a, int b);
    void PutDraggingItemBack();
    void OnEquipmentClicked(int index);
    void ListenerBtnShowTeamBuff();
    void ListenerBtnRace();
    void ListenerBtnRace(bool isShow);
    // Sends a changed formation; see FormationSaveResult.
    Engine::Task<FormationSaveResult> CheckChangeFormation();
    void ResetView();

private:
    void ShowSlot(int index);
    void RefreshPool();
    void Place(CharacterCardViewItem& card, int slot);
    Engine::Task<void> OpenEquipmentInfo(Server::SaveModel::InventoryEquipmentCard card);
};

}  // namespace Brennic::Ui::InGame
