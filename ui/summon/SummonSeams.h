#pragma once

#include <functional>
#include <string>

#include "framework/scenes/Data.h"
#include "platform/core/World.h"

namespace Engine::UI {
class Selectable;
}

namespace Brennic::Ui::Gacha {

// The calls the summon screens make into parts that are built beside them (the HUD's library dot,
// the feature tutorial's hooks), as hook slots of one world. The owner of each behaviour fills its
// slot when it starts; an empty slot does what its comment says. Main thread only.
class SummonSeams final : public Engine::WorldService {
public:
    explicit SummonSeams(Engine::World& /*world*/) {}
    static SummonSeams& Current() { return Engine::World::Current().Get<SummonSeams>(); }

    // OverlayMenu.CheckLibraryNotification: the HUD's library dot from the player's library. Empty:
    // nothing.
    std::function<void()> checkLibraryNotification;

    // TutorialManager.IsFeatureTutorialActive. Empty: no feature tutorial is active.
    std::function<bool(const std::string& feature)> isFeatureTutorialActive;
    // TutorialManager.ShowStageTutorial(feature, part, highlight, onHighlightClicked, none). Empty:
    // nothing is shown.
    std::function<void(const std::string& feature, int part, Engine::UI::Selectable* highlight,
                       std::function<void()> onHighlightClicked)>
        showStageTutorial;
    // TutorialManager.SaveCompletedFeaturePart. Empty: nothing.
    std::function<void(const std::string& feature, int part)> saveCompletedFeaturePart;
    // Sets TutorialManager.activeFeature. Empty: nothing.
    std::function<void(const std::string& feature)> setActiveFeature;
};

// The kinds of inventory whose slots the slot purchase popup sells.
enum class InventoryType { Character = 0, Equipment = 1 };

// The opening argument of the slot purchase popup "s_popupExpandSlot": which slots it sells.
class ExpandSlotData : public Rpg::SceneManager::Data {
public:
    Ui::Gacha::InventoryType InventoryType = Ui::Gacha::InventoryType::Character;
};

}  // namespace Brennic::Ui::Gacha
