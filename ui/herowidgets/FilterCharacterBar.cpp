/*
 * Turns a group of race toggles into a single stream of race names. A toggle going on reaches its
 * handler, which calls Filter, and Filter raises OnFilterRace for the listeners. The names are
 * plain strings that listeners must match exactly. ResetToAll drives the same toggles from code,
 * so its change is reported by the same route as a tap.
 */
#include "ui/herowidgets/FilterCharacterBar.h"

#include "framework/icons/IconManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

using Server::Enum::RaceCharacterType;

void FilterCharacterBar::Start() {
    // Without an icon manager the images keep the sprites they already have.
    const IconManager* icons = IconManager::Instance();
    if (!icons)
        return;
    CellParts::SetSprite(imageHumanRace, icons->GetRaceIcon(RaceCharacterType::Human));
    CellParts::SetSprite(imageBeastRace, icons->GetRaceIcon(RaceCharacterType::Beast));
    CellParts::SetSprite(imageMachineRace, icons->GetRaceIcon(RaceCharacterType::Machine));
    CellParts::SetSprite(imageImmortalRace, icons->GetRaceIcon(RaceCharacterType::Immortal));
    CellParts::SetSprite(imageTranscendedRace, icons->GetRaceIcon(RaceCharacterType::Transcended));
}

void FilterCharacterBar::ResetToAll() {
    Engine::UI::Toggle* all = toggleFilterAll.Get();
    if (!all)
        return;
    Engine::UI::ToggleGroup* group = all->group();
    // All first: turning it on turns the others off through the group, so "All" is raised once.
    all->interactable = true;
    all->SetIsOn(true);
    // The argument true includes toggles on inactive objects, so hidden ones are reset too.
    for (Engine::UI::Toggle* toggle : gameObject().GetComponentsInChildren<Engine::UI::Toggle>(true)) {
        // When All has no group, the other toggles are all skipped and keep their state.
        if (toggle == all || !group || toggle->group() != group)
            continue;
        toggle->SetIsOn(false);
        toggle->interactable = true;
    }
}

void FilterCharacterBar::Filter(const std::string& race) {
    OnFilterRace.Invoke(race);
}

void FilterCharacterBar::OnToggleAllChanged(bool isOn) {
    // Moving from Human to Beast changes two toggles; ignoring the one going off leaves a single
    // report, "Beast".
    if (isOn)
        Filter("All");
}
void FilterCharacterBar::OnToggleHumanChanged(bool isOn) {
    if (isOn)
        Filter("Human");
}
void FilterCharacterBar::OnToggleBeastChanged(bool isOn) {
    if (isOn)
        Filter("Beast");
}
void FilterCharacterBar::OnToggleMachineChanged(bool isOn) {
    if (isOn)
        Filter("Machine");
}
void FilterCharacterBar::OnToggleImmortalChanged(bool isOn) {
    if (isOn)
        Filter("Immortal");
}
void FilterCharacterBar::OnToggleTranscendedChanged(bool isOn) {
    if (isOn)
        Filter("Transcended");
}

}  // namespace Brennic::Ui::InGame
