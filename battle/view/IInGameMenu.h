#pragma once

#include <string>

#include "model/skills/SkillDefine.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"

namespace Engine {
class Transform;
namespace UI {
class Canvas;
}
}  // namespace Engine

namespace Brennic::Game::Model {
class ActionHealHP;
class ActionTakeDamage;
}  // namespace Brennic::Game::Model

namespace Brennic::Game::View {

class CharacterView;
class ICharacterBar;

// The in-battle HUD as the battle view sees it: health bars, floating damage and heal numbers and
// floating status texts. The HUD of the battle scene derives from this component and fills in the
// operations; every default does nothing (no bar is lent), so a battle view runs without a HUD.
// `Instance()` is the HUD of the loaded battle scene, or null: the view checks before each call.
// The newest HUD takes Instance; it goes with its scene. Main thread only.
class IInGameMenu : public Engine::SingletonComponent<IInGameMenu, Engine::SingletonPolicy::TakeOver,
                                                      Engine::SingletonLifetime::Scene> {
public:
    // The HUD's main canvas and the parent of the fighters' health bars.
    Engine::Ref<Engine::UI::Canvas> mainCanvas;
    Engine::Ref<Engine::Transform> characterBarParent;

    // Makes the HUD's pools: floating numbers, status texts, health bars and the main-boss bar.
    virtual void InitAllData() {}
    // The one main-boss bar for true; else a free bar (a new one when none is free), marked not free.
    // Null when the HUD has no bars.
    virtual ICharacterBar* InitCharacterBar(bool /*isMainBoss*/) { return nullptr; }
    // A new, empty queue of floating status texts for the view (or the existing one emptied).
    virtual void InitStatusTextQueueBlock(CharacterView& /*character*/) {}
    // A floating heal number at the view.
    virtual void OnHealHp(const Model::ActionHealHP& /*data*/, CharacterView& /*character*/) {}
    // A floating damage number at the view, in the look of the command's team.
    virtual void OnHpLost(const Model::ActionTakeDamage& /*data*/, CharacterView& /*character*/) {}
    // Queues a floating text on the view: a status's name (and stack), the kind of a skill effect,
    // or a changed stat. The texts of one fighter show one after another.
    virtual void ShowStatusText(const std::string& /*statusId*/, int /*stack*/,
                                CharacterView& /*character*/) {}
    virtual void ShowStatusText(Define::InstanceSkillType /*type*/, CharacterView& /*character*/) {}
    virtual void ShowStatusText(Define::StatType /*stat*/, CharacterView& /*character*/) {}
};

}  // namespace Brennic::Game::View
