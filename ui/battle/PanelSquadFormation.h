#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "ui/hud/ISquadFormationPanel.h"

namespace Engine {
class Transform;
class World;
namespace UI {
class Button;
class ScrollRect;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Game::View {
class Character3DModel;
}

namespace Brennic::Ui::InGame {

class FormationEditor;

// The formation screen's squad tab: the formation editor on the campaign formation, with a 3D
// model standing above each filled slot (the main character's is the shared preview's, a hero's the
// panel's own copy, released when its slot changes), a tap on a model opening the level-up screen,
// next and previous over the filled slots, and the headgear toggle, written into the player
// document at once and sent on leaving only when it differs from its value when the tab was shown.
// Swaps move the models with the cards. Main thread only.
class PanelSquadFormation final : public ISquadFormationPanel {
public:
    static constexpr int SlotCount = 5;
    using Card = Server::SaveModel::InventoryCharacterCard;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<FormationEditor> editor;
    std::vector<Engine::Ref<Engine::Transform>> rootFollowers3DView;
    std::vector<Engine::Ref<Engine::UI::Button>> listBtnCharacter3D;
    Engine::Ref<Engine::UI::Toggle> toggleShowHead;
    Engine::Ref<Engine::UI::ScrollRect> characterContainer;

    // --- State ------------------------------------------------------------------------------------
    std::array<Engine::Ref<Game::View::Character3DModel>, SlotCount> follower3DModels;
    bool isInit = false;
    Engine::Ref<FormationScene> formationScene;
    int characterCardIndexSelected = 0;
    bool isChangeEquipment = false;
    bool isOriginShowHead = false;

    // --- Called by the host -----------------------------------------------------------------------
    void InitSquad(Engine::Ref<FormationScene> host) override;
    void ResetView() override;
    void ShowSquad() override;
    bool CanMoveNextCharacter(int direction) const override;
    std::optional<Card> MoveNextCharacter(int direction) override;
    // True after a saved change, or for an unchanged formation when equipment was changed.
    Engine::Task<bool> CheckChangeFormation() override;
    // Sends a changed headgear choice. True when it was taken or equipment was changed; a refused
    // choice is put back to its value when the tab was shown and the main character re-dressed.
    Engine::Task<bool> CheckChangeEquipment() override;

    // --- Own handlers -----------------------------------------------------------------------------
    void ListenerCharacter3DClick(int index);
    void OnChangeToggleShowHead(bool value);
    void Load3DCharacterModel(int index, const std::string& characterId);
    void RefreshSquad();
    void RefreshMainCharData();
    void ListenerBtnRace(bool isShow);

protected:
    void OnEnable() override;

private:
    // The card of a filled slot: its hero card, or the main character's card; none when empty.
    std::optional<Card> SlotCard(int index) const;
    void ReloadMainModel(int index);
    void OnSlotsSwapped(int a, int b);
    void OnEquipmentChanged();
    Engine::Task<void> OpenLevelUp(Card card);
};

// Registers the template "PanelSquadFormation" (the editor under "Editor", the model anchors
// Models/Anchor0..4, the tap areas Taps/Tap0..4 and the toggle "HeadToggle"). Needs the battle
// widgets registered first; called once per world.
void RegisterSquadPanel(Engine::World& world);

}  // namespace Brennic::Ui::InGame
