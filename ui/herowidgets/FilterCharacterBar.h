#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Event.h"

namespace Engine::UI {
class Image;
class Toggle;
}  // namespace Engine::UI

namespace Brennic::Ui::InGame {

// The row of six race toggles (All, Human, Beast, Machine, Immortal, Transcended) in one toggle
// group above a hero pool. It only reports the chosen race ("All" or the race's name) through
// OnFilterRace when a toggle goes on; each screen filters its own cards.
class FilterCharacterBar final : public Engine::Component {
public:
    // --- Authored: the All toggle (the group is its group) and the icons of the race toggles -----
    Engine::Ref<Engine::UI::Toggle> toggleFilterAll;
    Engine::Ref<Engine::UI::Image> imageHumanRace;
    Engine::Ref<Engine::UI::Image> imageBeastRace;
    Engine::Ref<Engine::UI::Image> imageMachineRace;
    Engine::Ref<Engine::UI::Image> imageImmortalRace;
    Engine::Ref<Engine::UI::Image> imageTranscendedRace;

    Engine::UI::Event<const std::string&> OnFilterRace{*this};

    // All on, every other toggle of its group off, all interactable; "All" is raised when All was off.
    void ResetToAll();
    void Filter(const std::string& race);

    // The toggles' value-change handlers: going on filters, going off raises nothing.
    void OnToggleAllChanged(bool isOn);
    void OnToggleHumanChanged(bool isOn);
    void OnToggleBeastChanged(bool isOn);
    void OnToggleMachineChanged(bool isOn);
    void OnToggleImmortalChanged(bool isOn);
    void OnToggleTranscendedChanged(bool isOn);

protected:
    void Start() override;
};

}  // namespace Brennic::Ui::InGame
