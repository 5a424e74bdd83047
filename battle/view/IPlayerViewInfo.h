#pragma once

#include "platform/core/Component.h"

namespace Brennic::Game::Model {
class ActionHealHP;
class ActionTakeDamage;
class CharacterModel;
}  // namespace Brennic::Game::Model

namespace Brennic::Game::View {

// The skill panel of one player fighter on the boss-battle screen, as the fighter view drives it:
// the screen lends one to each player fighter view (ISceneBossBattle::InitPlayerView) and the view
// gives it back by deactivating it and naming it "Free" (the screen lends panels whose object name
// begins with "Free" and names a lent one "Using"). The screen's own panel derives from this
// component and fills in the operations; every default does nothing. The view also orders the
// panels among their siblings by formation slot. Main thread only.
class IPlayerViewInfo : public Engine::Component {
public:
    // Binds the skill and auto-skill buttons to the fighter's in-game id and shows its portrait,
    // name, stars and frames; the skill button starts not clickable.
    virtual void InitData(const Model::CharacterModel& /*model*/) {}
    // The button stops being clickable while the panel plays its skill animation.
    virtual void ActiveSkill() {}
    // Empties the mana bar and greys the panel out for good.
    virtual void DisableSkillWhenPlayerDie() {}
    virtual void HideButtonSkill() {}
    // Shows the panel with its skill button not yet clickable and a full health bar.
    virtual void ShowButtonSkill() {}
    // When the command names this panel's fighter, its health bar goes to the command's HealPercent.
    virtual void OnTakeDamage(const Model::ActionTakeDamage& /*data*/) {}
    virtual void OnHealHP(const Model::ActionHealHP& /*data*/) {}
    // Fills the mana bar; a change of readiness makes the button clickable or not.
    virtual void UpdateCooldownSkill(float /*fraction*/, bool /*isReady*/) {}
    // Whether the skill button takes taps.
    virtual void SetSkillButtonInteractable(bool /*interactable*/) {}
};

}  // namespace Brennic::Game::View
