#pragma once

#include <string>
#include <vector>

#include "battle/view/IPlayerViewInfo.h"
#include "model/config/Enums.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/media/Sprite.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Animator;
class Transform;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

// The hero card of the boss-battle screen: portrait, name, stars, rarity frame, HP and mana bars,
// the skill button with its ready and cast states and the auto-skill toggle with its spinner. The
// screen lends it to a player fighter view, which binds and drives it with the fight's commands;
// the buttons go to the battle director through the in-battle HUD. The spinners of all cards follow
// one looping angle on unscaled time, shared through the world, so they keep turning while the game
// is paused. Main thread only.
class PlayerViewInfo final : public Game::View::IPlayerViewInfo {
public:
    enum class StateAnimButton { None = 0, Ready = 1, Active = 2, Die = 3 };

    static constexpr const char* activeSkillKey = "ActiveSkill";
    static constexpr const char* skillReadyKey = "SkillReady";
    static constexpr const char* deActiveSkillKey = "DeactiveSkill";
    static constexpr float HealthAnimDuration = 0.2f;
    // Seconds a cast keeps the button in its Active state.
    static constexpr float ActiveSkillSeconds = 2.0f;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::Animator> animActiveSkill;
    Engine::Ref<Engine::UI::Button> btnSkill;
    Engine::Ref<Engine::UI::Button> btnAuto;  // its first child is the spinner
    Engine::Ref<Engine::UI::Image> imgAvatar;
    Engine::Ref<Engine::UI::Image> imgAvatarBig;
    Engine::Ref<Engine::UI::Image> imgFrameBig;
    Engine::Ref<Engine::UI::Image> backgroundLineBar;
    Engine::Ref<Engine::UI::Image> lineBar;
    std::vector<Engine::Color> lineColors;  // by rarity
    Engine::Ref<Engine::UI::Image> healthBar;
    Engine::Ref<Engine::UI::Image> healthBarDelayed;
    Engine::Ref<Engine::UI::Image> manaBar;
    std::vector<Engine::Ref<Engine::UI::Image>> starImages;
    Engine::SpritePtr yellowStarSprite;
    Engine::SpritePtr pinkStarSprite;
    Engine::Ref<Engine::UI::Text> txtName;
    Engine::Ref<Engine::UI::Image> borderImage;
    Engine::Ref<Engine::UI::Image> backgroundImage;
    std::vector<Engine::SpritePtr> bigFrameSprites;    // by race
    std::vector<Engine::SpritePtr> borderSprites;      // by rarity
    std::vector<Engine::SpritePtr> backgroundSprites;  // by rarity
    std::string greyscaleMaterial;
    Engine::Ref<Engine::Transform> ContentPlayerView;

    // --- State ------------------------------------------------------------------------------------
    StateAnimButton StateAnim() const { return stateAnim; }
    const std::string& PlayerId() const { return playerId; }
    bool IsAutoPlaySkill() const { return isAutoPlaySkill; }
    Engine::UI::Button* ButtonSkill() const { return btnSkill.Get(); }
    Engine::UI::Button* BtnAuto() const { return btnAuto.Get(); }

    // --- Driven by the fighter view ----------------------------------------------------------------
    void InitData(const Game::Model::CharacterModel& model) override;
    void ActiveSkill() override;
    void DisableSkillWhenPlayerDie() override;
    void HideButtonSkill() override;
    void ShowButtonSkill() override;
    void OnTakeDamage(const Game::Model::ActionTakeDamage& data) override;
    void OnHealHP(const Game::Model::ActionHealHP& data) override;
    void UpdateCooldownSkill(float fraction, bool isReady) override;
    void SetSkillButtonInteractable(bool interactable) override;

    // --- Buttons ----------------------------------------------------------------------------------
    void PlaySkill();
    void ListenerClickBtnAutoPlaySkill();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetSkillButton(bool isOn);
    void Trigger(const char* key);
    void SetGrey(bool isGrey);
    void ChangeBgByRare(Server::Enum::RarityCharacter rarity);
    void PlayTweenRotate();
    void PauseTweenRotate();
    void TweenHealth(float percent, bool trailFollows);
    Engine::Transform* Spinner() const;

    std::string playerId;
    int slotIndex = 0;
    StateAnimButton stateAnim = StateAnimButton::None;
    bool isAutoPlaySkill = false;
    Engine::Tween healthTween;
    Engine::Tween delayHealthTween;
    Engine::Tween activeWait;
};

}  // namespace Brennic::Ui::InGame
