/*
 * Drives one fighter's card in the battle HUD: portrait, stars, health and mana bars, the skill
 * button and the auto-play switch. InitData binds the card to a fighter and ShowButtonSkill
 * readies it for play; after that, cooldown updates and damage or heal actions come in from
 * outside. The skill button follows stateAnim, which moves between None, Ready and Active and ends
 * in Die when the fighter falls. Taps are handed to the current InGameMenu, which decides what
 * happens. The auto buttons of the cards share one rotating angle held by a world service, and a
 * card joins or leaves its list of running spinners.
 */
#include "ui/battle/PlayerViewInfo.h"

#include <algorithm>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/ground/Actions.h"
#include "framework/icons/IconManager.h"
#include "framework/profile/GameServices.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/UiTexts.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/battle/InGameMenu.h"
#include "ui/battle/PopupTeamBuff.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

namespace {

// The spinner angle every card's auto button follows: one looping tween on unscaled time, made by
// the first card of the world and paused while no spinner turns.
class AutoSpinner final : public Engine::WorldService {
public:
    explicit AutoSpinner(Engine::World& /*world*/) {}

    Engine::Tween autoButtonRotateTween;
    float autoButtonRotateAngle = 0;
    std::vector<Engine::Ref<Engine::Transform>> RunningList;

    // Does nothing while the tween is active, so it may be called freely. Auto-kill is off because
    // the tween must outlive its pauses and be started again later.
    void Ensure() {
        if (autoButtonRotateTween.IsActive())
            return;
        // The angle runs evenly from 0 to -360 in 2 seconds, so it is -180 after one. A full turn
        // ends where it began, so the restart of the loop is not seen.
        autoButtonRotateTween = Engine::Tweens::To<float>(
            [this] { return 0.0f; }, [this](float angle) { autoButtonRotateAngle = angle; }, -360.0f, 2.0f);
        autoButtonRotateTween.SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Restart)
            .SetUpdate(true)
            .SetAutoKill(false)
            .Pause();
    }
    // Removes spinners whose objects are gone; otherwise the list might never become empty and the
    // shared tween would not pause.
    void Prune() {
        std::erase_if(RunningList, [](const Engine::Ref<Engine::Transform>& spinner) { return !spinner; });
    }
};

AutoSpinner& Spinners() {
    return Engine::World::Current().Get<AutoSpinner>();
}

// False as well when there is no tutorial manager, so normal play needs no separate test.
bool TutorialPart(int part) {
    const TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial && tutorial->tutorialPart == part;
}

// A pointer to the entry, or null for an index outside the list. Callers use this to leave an
// image as it is when the art for a rarity or race is absent.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

void Fill(const Engine::Ref<Engine::UI::Image>& image, float value) {
    if (Engine::UI::Image* bar = image.Get())
        bar->SetFillAmount(value);
}

}  // namespace

void PlayerViewInfo::Awake() {
    Spinners().Ensure();
}

void PlayerViewInfo::OnDestroy() {
    healthTween.Kill();
    delayHealthTween.Kill();
    activeWait.Kill();
    // The spinner service is touched only if the world still has it; the card then takes its
    // spinner off the shared list.
    if (GetWorld().TryGet<AutoSpinner>())
        PauseTweenRotate();
}

// The turning part is the first child of the auto button, so the order of the button's children
// matters. Null when there is no button or it has no child.
Engine::Transform* PlayerViewInfo::Spinner() const {
    Engine::UI::Button* button = btnAuto.Get();
    if (!button || button->transform().childCount() == 0)
        return nullptr;
    return button->transform().GetChild(0);
}

// Can be called again to bind the card to another fighter: listeners are replaced, grey and the
// skill state are reset. playerId is what later filters the actions and names the fighter to the
// HUD.
void PlayerViewInfo::InitData(const Game::Model::CharacterModel& model) {
    playerId = model.IdInGame;
    slotIndex = model.SlotIndex;
    ChangeBgByRare(model.Rarity);
    const Engine::Ref<PlayerViewInfo> self(this);
    if (Engine::UI::Button* button = btnSkill.Get()) {
        // Old listeners go first, so that a card bound twice still plays a skill once per tap.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (self)
                self->PlaySkill();
        });
    }
    if (Engine::UI::Button* button = btnAuto.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (self)
                self->ListenerClickBtnAutoPlaySkill();
        });
    }
    IconManager* icons = IconManager::Instance();
    if (model.IsMainChar()) {
        // The main character's portrait depends on the headgear worn; an empty id is passed when
        // none is.
        const std::string headgear =
            model.HeadGearCardInventoryData ? model.HeadGearCardInventoryData->equipmentId : std::string();
        if (icons) {
            CellParts::SetSprite(imgAvatar, icons->GetMainCharacterSmallCard(headgear));
            CellParts::SetSprite(imgAvatarBig, icons->GetMainCharacterBigCard(headgear));
        }
        const Server::SaveModel::User* user = CellParts::Document();
        CellParts::SetText(txtName, user ? user->mainCharacter.nickName : std::string());
    } else {
        if (icons) {
            CellParts::SetSprite(imgAvatar, icons->GetCharacterSmallCard(model.IdInConfig));
            CellParts::SetSprite(imgAvatarBig, icons->GetCharacterBigCard(model.IdInConfig));
        }
        CellParts::SetText(txtName, Localize("CHARACTER_" + model.IdInConfig));
    }
    // Up to 5 the stars are yellow, from 6 on they are pink and counted from 1 again. A model with
    // 4 stars shows 4 yellow ones, 5 shows 5 yellow, 6 shows 1 pink and 7 shows 2 pink.
    const Engine::SpritePtr& star = model.Star < 6 ? yellowStarSprite : pinkStarSprite;
    const int shown = model.Star > 5 ? model.Star - 5 : model.Star;
    for (size_t i = 0; i < starImages.size(); ++i) {
        if (Engine::UI::Image* image = starImages[i].Get()) {
            image->gameObject().SetActive(static_cast<int>(i) < shown);
            CellParts::SetSprite(starImages[i], star);
        }
    }
    if (const Engine::SpritePtr* frame = At(bigFrameSprites, static_cast<int>(model.Race)))
        CellParts::SetSprite(imgFrameBig, *frame);
    SetGrey(false);
    if (const Game::Profile::ProfileData* profile = GameServices::ProfileData()) {
        const auto& slots = profile->ListSlotAutoSkill;
        // A slot outside the saved list counts as auto-play off. Without profile data the flag
        // keeps its former value.
        isAutoPlaySkill = slotIndex >= 0 && static_cast<size_t>(slotIndex) < slots.size() &&
                          slots[static_cast<size_t>(slotIndex)];
        // During this tutorial part the saved choice is overridden, and
        // ListenerClickBtnAutoPlaySkill ignores taps, so auto-play stays off.
        if (TutorialPart(TutorialManager::IntroPartSkill))
            isAutoPlaySkill = false;
    }
    // Cards are ordered by slot; a negative slot is raised to 0 and goes to the front.
    transform().SetSiblingIndex(std::max(0, slotIndex));
    activeWait.Kill();
    SetSkillButton(false);
    stateAnim = StateAnimButton::None;
}

// The rarity is used as an index into three separate lists, each checked by itself, so a short
// list leaves only its own images unchanged.
void PlayerViewInfo::ChangeBgByRare(Server::Enum::RarityCharacter rarity) {
    const int index = static_cast<int>(rarity);
    if (const Engine::SpritePtr* border = At(borderSprites, index))
        CellParts::SetSprite(borderImage, *border);
    if (const Engine::SpritePtr* background = At(backgroundSprites, index))
        CellParts::SetSprite(backgroundImage, *background);
    if (const Engine::Color* colour = At(lineColors, index)) {
        for (const auto& image : {lineBar, backgroundLineBar})
            if (Engine::UI::Image* bar = image.Get())
                bar->color = *colour;
    }
}

// The material component is added the first time an image needs it and reused afterwards. An empty
// material name takes the grey away again. The big portrait and its frame are not part of the
// list.
void PlayerViewInfo::SetGrey(bool isGrey) {
    for (const auto& image : {imgAvatar, borderImage, backgroundImage, backgroundLineBar, lineBar}) {
        Engine::UI::Image* drawn = image.Get();
        if (!drawn)
            continue;
        auto* material = drawn->gameObject().GetComponent<ImageMaterial>();
        if (!material)
            material = &drawn->gameObject().AddComponent<ImageMaterial>();
        material->material = isGrey ? greyscaleMaterial : std::string();
    }
}

void PlayerViewInfo::SetSkillButton(bool isOn) {
    if (Engine::UI::Button* button = btnSkill.Get())
        button->interactable = isOn;
}

void PlayerViewInfo::SetSkillButtonInteractable(bool interactable) {
    SetSkillButton(interactable);
}

void PlayerViewInfo::Trigger(const char* key) {
    if (Engine::Animator* animator = animActiveSkill.Get())
        animator->SetTrigger(key);
}

// Starts the card afresh with full health bars and the button locked; it unlocks on the next
// UpdateCooldownSkill that reports ready. Leaving Die is possible here, since the state goes back
// to None.
void PlayerViewInfo::ShowButtonSkill() {
    gameObject().SetActive(true);
    SetSkillButton(false);
    Fill(healthBar, 1);
    Fill(healthBarDelayed, 1);
    activeWait.Kill();
    stateAnim = StateAnimButton::None;
    if (isAutoPlaySkill)
        PlayTweenRotate();
    else
        PauseTweenRotate();
}

// The spinner also leaves the shared list, so a hidden card does not keep the tween running.
void PlayerViewInfo::HideButtonSkill() {
    gameObject().SetActive(false);
    PauseTweenRotate();
}

// Acts only when readiness changes, so repeated calls do not fire the triggers again. From None
// with isReady true the button unlocks and the state becomes Ready; a fraction of 0.98 is then
// shown as 1. From Ready with isReady false it locks again. In Active and Die only the mana bar
// moves.
void PlayerViewInfo::UpdateCooldownSkill(float fraction, bool isReady) {
    Fill(manaBar, fraction);
    if (stateAnim == StateAnimButton::None && isReady) {
        SetSkillButton(true);
        Fill(manaBar, 1);
        Trigger(skillReadyKey);
        stateAnim = StateAnimButton::Ready;
    } else if (stateAnim == StateAnimButton::Ready && !isReady) {
        Trigger(deActiveSkillKey);
        SetSkillButton(false);
        stateAnim = StateAnimButton::None;
    }
}

// While the state is Active, a ready report cannot unlock the button. After ActiveSkillSeconds the
// state returns to None and the next report counts again. A second call kills the running wait, so
// the time starts over.
void PlayerViewInfo::ActiveSkill() {
    SetSkillButton(false);
    Trigger(activeSkillKey);
    stateAnim = StateAnimButton::Active;
    activeWait.Kill();
    const Engine::Ref<PlayerViewInfo> self(this);
    activeWait = Engine::Tweens::DelayedCall(ActiveSkillSeconds, [self] {
        if (self)
            self->stateAnim = StateAnimButton::None;
    });
    activeWait.SetTarget(*this);
}

void PlayerViewInfo::DisableSkillWhenPlayerDie() {
    // A wait left over from ActiveSkill would set the state back to None and let a dead fighter's
    // button become ready again, so it is killed first.
    activeWait.Kill();
    Fill(manaBar, 0);
    Trigger(deActiveSkillKey);
    SetSkillButton(false);
    SetGrey(true);
    stateAnim = StateAnimButton::Die;
}

// Moves the health bar from its present fill to percent, and the delayed bar only once that is
// done. On damage from 0.8 to 0.5 the front bar sinks first and the delayed one then follows over
// the same duration. On healing the delayed bar jumps straight to the new value.
void PlayerViewInfo::TweenHealth(float percent, bool trailFollows) {
    Engine::UI::Image* bar = healthBar.Get();
    if (!bar)
        return;
    // A new hit may arrive while the bar is still moving. The old tween is stopped so that two do
    // not write the same fill, and the new one starts from wherever the bar stands.
    healthTween.Kill();
    const Engine::Ref<PlayerViewInfo> self(this);
    const Engine::Ref<Engine::UI::Image> fill(bar);
    healthTween = Engine::Tweens::To<float>([fill] { return fill ? fill->fillAmount() : 0.0f; },
                                            [fill](float value) {
                                                if (fill)
                                                    fill->SetFillAmount(value);
                                            },
                                            percent, HealthAnimDuration);
    healthTween.SetTarget(*bar).OnComplete([self, percent, trailFollows] {
        if (!self)
            return;
        // The same holds for the delayed bar: an older trail would go on towards an outdated
        // value.
        self->delayHealthTween.Kill();
        Engine::UI::Image* delayed = self->healthBarDelayed.Get();
        if (!delayed)
            return;
        if (!trailFollows) {
            delayed->SetFillAmount(percent);
            return;
        }
        const Engine::Ref<Engine::UI::Image> trail(delayed);
        self->delayHealthTween =
            Engine::Tweens::To<float>([trail] { return trail ? trail->fillAmount() : 0.0f; },
                                      [trail](float value) {
                                          if (trail)
                                              trail->SetFillAmount(value);
                                      },
                                      percent, HealthAnimDuration);
        self->delayHealthTween.SetTarget(*delayed);
    });
}

// The action may concern another fighter, so the id is compared first. HealPercent is used
// directly as the bar's target fill.
void PlayerViewInfo::OnTakeDamage(const Game::Model::ActionTakeDamage& data) {
    if (data.CharacterActionId == playerId)
        TweenHealth(data.HealPercent, true);
}

void PlayerViewInfo::OnHealHP(const Game::Model::ActionHealHP& data) {
    if (data.CharacterActionId == playerId)
        TweenHealth(data.HealPercent, false);
}

// Only passes the wish on; the card's state is not changed here but by ActiveSkill.
void PlayerViewInfo::PlaySkill() {
    if (InGameMenu* hud = InGameMenu::Current())
        hud->ListenerClickPlaySkill(playerId);
}

void PlayerViewInfo::ListenerClickBtnAutoPlaySkill() {
    if (TutorialPart(TutorialManager::IntroPartSkill))
        return;
    InGameMenu* hud = InGameMenu::Current();
    if (!hud)
        return;
    // The HUD's answer is the new setting; the card does not flip its own flag, so the two cannot
    // drift apart at this point.
    isAutoPlaySkill = hud->ListenerClickAutoPlaySkill(playerId);
    if (isAutoPlaySkill)
        PlayTweenRotate();
    else
        PauseTweenRotate();
}

void PlayerViewInfo::PlayTweenRotate() {
    Engine::Transform* spinner = Spinner();
    if (!spinner)
        return;
    AutoSpinner& shared = Spinners();
    // Dead entries are removed and a spinner is listed once at most, so that a single removal in
    // PauseTweenRotate is enough to take it off.
    shared.Ensure();
    shared.Prune();
    if (std::none_of(shared.RunningList.begin(), shared.RunningList.end(),
                     [spinner](const auto& entry) { return entry.Get() == spinner; }))
        shared.RunningList.emplace_back(spinner);
    // Restarted only when it stands still: a card joining later takes up the running angle, and
    // the spinners already turning do not jump back to 0.
    if (!shared.autoButtonRotateTween.IsPlaying())
        shared.autoButtonRotateTween.Restart();
}

void PlayerViewInfo::PauseTweenRotate() {
    AutoSpinner& shared = Spinners();
    Engine::Transform* spinner = Spinner();
    // Dead entries go along with the card's own. The tween is paused only when the list is empty,
    // so other cards keep turning.
    std::erase_if(shared.RunningList,
                  [spinner](const auto& entry) { return !entry || entry.Get() == spinner; });
    if (shared.RunningList.empty())
        shared.autoButtonRotateTween.Pause();
    // Puts the spinner upright, since it would otherwise stay at the angle it had when it stopped.
    if (spinner)
        spinner->SetLocalEulerAngles(Engine::Vector3(0, 0, 0));
}

// Copies the shared angle to this card's spinner every frame while auto-play is on, which keeps
// the cards turning in step.
void PlayerViewInfo::Update() {
    if (!isAutoPlaySkill)
        return;
    if (Engine::Transform* spinner = Spinner())
        spinner->SetLocalEulerAngles(Engine::Vector3(0, 0, Spinners().autoButtonRotateAngle));
}

}  // namespace Brennic::Ui::InGame
