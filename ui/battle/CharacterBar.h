#pragma once

#include <deque>
#include <map>
#include <string>

#include "battle/view/ICharacterBar.h"
#include "model/battle/BattleDefine.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Event.h"

namespace Engine {
class RectTransform;
class Transform;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

// The HP bar over one fighter, lent by the in-battle HUD: the team's colour, a real fill and a
// trailing fill that follows it, the fighter's race icon and one icon per status with its stack
// count. It follows its fighter after every frame's updates; the main boss bar stays in place and
// shows the boss's name and its HP as current over maximum. Main thread only.
class CharacterBar final : public Game::View::ICharacterBar {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Image> iconRace;
    Engine::Ref<Engine::UI::Image> imgCurrentHp;
    Engine::Ref<Engine::UI::Image> imgCurrentHpFake;
    Engine::Ref<Engine::RectTransform> basePosition;
    Engine::Ref<Engine::UI::Text> txtNameBoss;
    Engine::Ref<Engine::UI::Text> txtHpBoss;  // may be absent on pooled bars
    Engine::Ref<Engine::Transform> statusBar;
    Engine::TemplatePtr statusIconTemplate;
    Engine::TemplatePtr stackLabelTemplate;
    std::string positiveStatusFontMat;
    std::string negativeStatusFontMat;
    // Raised with the HP fraction the bar goes to.
    Engine::UI::Event<float> onHpBarChanged;
    float AnimRealHPTime = 0.2f;
    float AnimFakeHPTime = 0.2f;

    // --- State ------------------------------------------------------------------------------------
    Game::Define::IdTeam idTeam = Game::Define::IdTeam::Player;
    Engine::Ref<Game::View::CharacterView> characterView;
    Engine::Tween tweenRealHealth;
    Engine::Tween tweenFakeHealth;
    std::map<std::string, Engine::Ref<Engine::UI::Image>> statusIconActive;
    std::deque<Engine::Ref<Engine::UI::Image>> statusIconDisabled;

    void InitData(Game::View::CharacterView& character, const std::string& bossId) override;
    void OnTakeDamage(const Game::Model::ActionTakeDamage& data) override;
    void OnHealHP(const Game::Model::ActionHealHP& data) override;
    void AddStatus(const std::string& statusId, int stack) override;
    void RemoveStatus(const std::string& statusId) override;
    void RemoveAllStatus() override;
    void UpdateDungeonBossBar(int currentHp, int maxHp) override;
    // Places the bar over its fighter (not the main boss bar); without a locator or camera it stays.
    void UpdatePosition();

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Tween TweenFill(const Engine::Ref<Engine::UI::Image>& fill, float to, float seconds);
};

}  // namespace Brennic::Ui::InGame
