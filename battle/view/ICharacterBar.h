#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Brennic::Game::Model {
class ActionHealHP;
class ActionTakeDamage;
}  // namespace Brennic::Game::Model

namespace Brennic::Game::View {

class CharacterView;

// A fighter's health bar as the battle view drives it: the in-battle HUD lends one to each fighter
// view (IInGameMenu::InitCharacterBar) and gets it back when the view is freed. The HUD's own bar
// derives from this component and fills in the operations; every default does nothing, so the view
// plays with bars that show nothing. The view shows and hides the bar by activating its object and
// moves it by re-parenting its transform. Main thread only.
class ICharacterBar : public Engine::Component {
public:
    // Set when the bar was filled for a boss (the HUD's one main-boss bar).
    bool IsMainBoss = false;
    // Free for the HUD to lend again.
    bool IsFree = true;

    // Names the bar after the view, tells the side by the view's name (a name beginning "Player" is
    // the player side), fills the bar and shows it; for a boss (a non-empty id) also the boss's name
    // and hit-point text.
    virtual void InitData(CharacterView& /*character*/, const std::string& /*bossId*/) {}
    // Hit points after a hit: the bar goes to the command's HealPercent.
    virtual void OnTakeDamage(const Model::ActionTakeDamage& /*data*/) {}
    // Hit points after a heal: the bar goes to the command's HealPercent.
    virtual void OnHealHP(const Model::ActionHealHP& /*data*/) {}
    // The status's icon (one per status id) and, from a stack of 2 on, the stack count.
    virtual void AddStatus(const std::string& /*statusId*/, int /*stack*/) {}
    virtual void RemoveStatus(const std::string& /*statusId*/) {}
    virtual void RemoveAllStatus() {}
    // For the main-boss bar only: "{current}/{max}", the bar full when they are equal.
    virtual void UpdateDungeonBossBar(int /*currentHp*/, int /*maxHp*/) {}
};

}  // namespace Brennic::Game::View
