#pragma once

#include <map>
#include <string>
#include <string_view>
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
class Image;
class ScrollRect;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Game::View {
class Character3DModel;
}

namespace Brennic::Ui::InGame {

class CharacterCardViewItem;

// The totem screen ("s_totem"): the main character and the totem's main heroes as 3D models with
// their levels, and the totem slots. A hero put into a free slot takes the level the server gives
// it; taken out, it gets its own level back and the slot cools down (a countdown in whole hours,
// minutes and seconds; taps on a cooling slot do nothing). The next slot is bought with totem
// points when the player holds enough, else with the premium currency, after the purchase
// confirmation. One request per change ("/user/add.to.totem", "/user/remove.from.totem",
// "/user/unlock.totem.slot"); a refused answer changes nothing. Main thread only.
class TotemScene final : public Rpg::SceneManager::Controller {
public:
    // "HH:MM:SS" of whole seconds, the hours not wrapped at a day.
    static std::string CooldownText(long long seconds);

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> mainCharLevelText;
    std::vector<Engine::Ref<Engine::UI::Text>> followerCharLevelTexts;
    Engine::Ref<Engine::UI::Image> firstCostIcon;
    Engine::Ref<Engine::UI::Image> secondCostIcon;
    Engine::Ref<Engine::UI::ScrollRect> scrollView;
    // A button whose child 2 is the countdown group (label as its child 0) and child 4 holds a
    // CharacterCardViewItem.
    Engine::TemplatePtr slotTemplate;
    Engine::Ref<Engine::Transform> slotParent;
    Engine::Ref<Engine::UI::Button> newSlotButton;
    Engine::Ref<Engine::Transform> mainCharPosition;
    std::vector<Engine::Ref<Engine::Transform>> heroPositions;
    Engine::Ref<Engine::GameObject> removeHeroPanel;
    Engine::Ref<CharacterCardViewItem> currentHeroView;
    Engine::Ref<CharacterCardViewItem> nextHeroView;
    Engine::Ref<Engine::UI::Text> addOtherText;
    Engine::Ref<Engine::UI::Button> removeConfirmButton;

    // --- State ------------------------------------------------------------------------------------
    bool isInitialized = false;
    std::vector<Engine::Ref<Engine::UI::Button>> totemBlessedItemList;
    std::map<std::string, Engine::Ref<Game::View::Character3DModel>> dicCharacter3DModels;
    int currentRemoveIndex = -1;
    std::string currentRemoveId;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override;

    // --- The screen ---------------------------------------------------------------------------------
    void OnBlessedItemClicked(int index);
    void OnNewSlotButtonClicked();
    void OnRemoveHeroClicked();
    Engine::Task<void> ShowChoosableCharacterPanel(int index);
    void OnCharacterBlessed(int index, const Server::SaveModel::InventoryCharacterCard& characterCard);
    void ShowRemovePanel(int index, const std::string& id);
    Engine::Task<void> ShowPurchasingPanel();
    Engine::Task<void> ShowPurchasePopup(std::string messageString, std::string currencyId, int cost);
    Engine::Task<void> PurchaseSlot();
    Engine::Task<void> RemoveHero();
    void Init();
    void Refresh();
    void ShowMainChar();
    void ShowCharactersInTotem();
    // One pass of the countdowns of the free slots.
    void UpdateCooldowns();

    bool IsRemovePanelShown() const;

protected:
    void OnDestroy() override;

private:
    Engine::UI::Button& AddSlotItem(int index);
    void PlaceNewSlotButton();
    Engine::Task<void> RunCooldown(int run);

    int cooldownRun_ = 0;
    bool busy_ = false;
};

}  // namespace Brennic::Ui::InGame
