/*
 * Runs a fighter's health bar: its place on screen, two health fills and a row of status icons.
 * InitData binds the bar to a fighter, and from then on LateUpdate keeps it above that fighter
 * unless it is a boss bar, which stays where it is laid out. Damage and healing each chain two
 * tweens, one per fill, in opposite order, while onHpBarChanged reports the target value at once.
 * Status icons move between an active map and a list of hidden ones, so they are reused instead of
 * destroyed.
 */
#include "ui/battle/CharacterBar.h"

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/CharacterView.h"
#include "battle/view/StatusManager.h"
#include "framework/icons/IconManager.h"
#include "framework/ui/UiTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/InGameMenu.h"
#include "ui/battle/PopupTeamBuff.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

namespace {
// A Player-team bar sits this far above its fighter's anchor, in UI units.
constexpr float kPlayerBarLift = 7.0f;
}  // namespace

void CharacterBar::InitData(Game::View::CharacterView& character, const std::string& bossId) {
    gameObject().SetName(character.gameObject().name());
    // The team is read from the object's name: one that starts with "Player" gives a green bar,
    // any other name a red one.
    idTeam = character.gameObject().name().starts_with("Player") ? Game::Define::IdTeam::Player
                                                                 : Game::Define::IdTeam::Enemy;
    const Engine::Color colour =
        idTeam == Game::Define::IdTeam::Player ? Engine::Color(0, 1, 0, 1) : Engine::Color(1, 0, 0, 1);
    if (Engine::UI::Image* real = imgCurrentHp.Get())
        real->color = colour;
    // The trailing fill has the same colour at half opacity, which sets it apart from the real one
    // where it extends further.
    if (Engine::UI::Image* fake = imgCurrentHpFake.Get())
        fake->color = Engine::Color(colour.r, colour.g, colour.b, 0.5f);
    // Stopped without being completed, so a tween left from earlier use can neither pull the fill
    // away from 1 nor start its follow-up.
    tweenRealHealth.Kill();
    tweenFakeHealth.Kill();
    if (Engine::UI::Image* real = imgCurrentHp.Get())
        real->SetFillAmount(1);
    onHpBarChanged.Invoke(1);
    characterView = &character;
    gameObject().SetActive(true);
    if (bossId.empty()) {
        if (Engine::UI::Text* hp = txtHpBoss.Get())
            hp->gameObject().SetActive(false);
    } else {
        // Has to be set before UpdatePosition below, which leaves a boss bar alone. The name comes
        // from the text key "CHARACTER_" plus the boss id.
        IsMainBoss = true;
        CellParts::SetText(txtNameBoss, Localize("CHARACTER_" + bossId));
        if (Engine::UI::Text* hp = txtHpBoss.Get())
            hp->gameObject().SetActive(true);
    }
    if (const auto& model = character.CharacterModel(); model && IconManager::Instance())
        CellParts::SetSprite(iconRace, IconManager::Instance()->GetRaceIcon(model->Race));
    // Placed at once, so the bar does not wait at its old position for the next LateUpdate.
    UpdatePosition();
}

void CharacterBar::LateUpdate() {
    UpdatePosition();
}

// Ends both tweens with the bar, without running their follow-ups.
void CharacterBar::OnDestroy() {
    tweenRealHealth.Kill();
    tweenFakeHealth.Kill();
}

// Starts at the fighter's base point and goes up by its scaled size: size 2 at scale 1.5 raises
// the anchor by 3 world units. If the fighter, the base point or the projection is missing, the
// bar stays where it was.
void CharacterBar::UpdatePosition() {
    Game::View::CharacterView* view = characterView.Get();
    if (IsMainBoss || !view)
        return;
    Engine::Transform* base = view->GetLocatorTransform(Game::View::BattleEffect::LocatorType::Base);
    if (!base)
        return;
    Engine::Vector3 anchor = base->position();
    if (const auto& model = view->CharacterModel())
        anchor.y += model->Size * model->ScaleCharacter;
    std::optional<Engine::Vector3> placed = InGameMenu::ProjectToUi(anchor);
    if (!placed)
        return;
    // Added after the projection because the lift is in UI units, not world units.
    if (idTeam == Game::Define::IdTeam::Player)
        placed->y += kPlayerBarLift;
    // An assigned basePosition is moved in place of the bar's own transform.
    Engine::Transform& at = basePosition ? static_cast<Engine::Transform&>(*basePosition.Get()) : transform();
    at.SetPosition(*placed);
}

// Animates one fill from its present amount to `to`. Getter and setter both check the image, since
// it can be destroyed while the tween runs. Without an image the result is an empty tween.
Engine::Tween CharacterBar::TweenFill(const Engine::Ref<Engine::UI::Image>& fill, float to, float seconds) {
    Engine::UI::Image* image = fill.Get();
    if (!image)
        return {};
    const Engine::Ref<Engine::UI::Image> target(image);
    Engine::Tween tween = Engine::Tweens::To<float>([target] { return target ? target->fillAmount() : 0.0f; },
                                                    [target](float value) {
                                                        if (target)
                                                            target->SetFillAmount(value);
                                                    },
                                                    to, seconds);
    tween.SetTarget(*image);
    return tween;
}

// The real fill drops first and the trailing one follows. From 1 to 0.6, the real fill falls to
// 0.6 while the other still shows 1, then the other falls too. A second hit to 0.4 during the
// first drop puts the real fill at 0.6, starts the trailing fill towards 0.6, and then drops on to
// 0.4.
void CharacterBar::OnTakeDamage(const Game::Model::ActionTakeDamage& data) {
    UpdateDungeonBossBar(data.CurrentHp, data.CurrentMaxHp);
    // The running drop is completed first, so its trailing fill starts before this one.
    tweenRealHealth.Kill(true);
    // Used directly as a fill amount, where 1 is a full bar.
    const float to = data.HealPercent;
    const Engine::Ref<CharacterBar> self(this);
    tweenRealHealth = TweenFill(imgCurrentHp, to, AnimRealHPTime);
    // Captures a Ref, as the bar may be destroyed before the tween completes.
    tweenRealHealth.OnComplete([self, to] {
        if (!self)
            return;
        self->tweenFakeHealth.Kill(true);
        self->tweenFakeHealth = self->TweenFill(self->imgCurrentHpFake, to, self->AnimFakeHPTime);
    });
    // Listeners get the final value now, not when the animation ends.
    onHpBarChanged.Invoke(to);
}

// The reverse of damage: from 0.4 to 0.7 the trailing fill rises first to show what is gained,
// then the real fill catches up.
void CharacterBar::OnHealHP(const Game::Model::ActionHealHP& data) {
    // A heal while the previous one rises completes that one first, so no two tweens drive the
    // trailing fill at once.
    tweenFakeHealth.Kill(true);
    const float to = data.HealPercent;
    const Engine::Ref<CharacterBar> self(this);
    tweenFakeHealth = TweenFill(imgCurrentHpFake, to, AnimFakeHPTime);
    tweenFakeHealth.OnComplete([self, to] {
        if (!self)
            return;
        self->tweenRealHealth.Kill(true);
        self->tweenRealHealth = self->TweenFill(self->imgCurrentHp, to, self->AnimRealHPTime);
    });
    onHpBarChanged.Invoke(to);
}

// Only a boss bar shows numbers, such as "350/1000". At full health the real fill jumps to 1, and
// its running tween is dropped without its follow-up.
void CharacterBar::UpdateDungeonBossBar(int currentHp, int maxHp) {
    if (!IsMainBoss)
        return;
    CellParts::SetText(txtHpBoss, Engine::Text::Format("{0}/{1}", currentHp, maxHp));
    if (currentHp == maxHp) {
        tweenRealHealth.Kill();
        if (Engine::UI::Image* real = imgCurrentHp.Get())
            real->SetFillAmount(1);
        onHpBarChanged.Invoke(1);
    }
}

// Serves both a new status and a changed stack count. A status with no sprite is ignored, and
// since a sprite can only come from the registry, `registry` is known to be set further down.
void CharacterBar::AddStatus(const std::string& statusId, int stack) {
    const Game::View::StatusEffect::StatusManager* registry =
        Game::View::StatusEffect::StatusManager::Instance();
    const Engine::SpritePtr sprite = registry ? registry->GetStatusIcon(statusId) : nullptr;
    if (!sprite)
        return;
    Engine::UI::Image* icon = nullptr;
    // An entry whose icon has been destroyed yields null and is then handled like a new status;
    // its map entry is overwritten below.
    if (auto shown = statusIconActive.find(statusId); shown != statusIconActive.end())
        icon = shown->second.Get();
    if (!icon) {
        // Takes the icon hidden longest and discards entries whose object is gone; a new icon is
        // instantiated only when none is left.
        while (!icon && !statusIconDisabled.empty()) {
            icon = statusIconDisabled.front().Get();
            statusIconDisabled.pop_front();
        }
        if (!icon && statusIconTemplate)
            icon = Engine::Instantiate(statusIconTemplate, statusBar.Get()).GetComponent<Engine::UI::Image>();
        if (!icon)
            return;
        icon->gameObject().SetActive(true);
        icon->sprite = sprite->name();
        statusIconActive[statusId] = icon;
    }
    // The stack label is the icon's first child and is created only once a count of 2 or more has
    // to be shown.
    Engine::Transform* labelAt = icon->transform().childCount() > 0 ? icon->transform().GetChild(0) : nullptr;
    if (!labelAt) {
        if (stack < 2 || !stackLabelTemplate)
            return;
        labelAt = &Engine::Instantiate(stackLabelTemplate, &icon->transform()).transform();
    }
    // A reused icon may still carry the label of its previous status, so a count below 2 has to
    // hide it.
    if (stack < 2) {
        labelAt->gameObject().SetActive(false);
        return;
    }
    labelAt->gameObject().SetActive(true);
    if (auto* label = labelAt->gameObject().GetComponent<Engine::UI::Text>())
        label->text = std::to_string(stack);
    auto* material = labelAt->gameObject().GetComponent<ImageMaterial>();
    if (!material)
        material = &labelAt->gameObject().AddComponent<ImageMaterial>();
    // Chosen anew on each call, because a reused icon may have last shown a status of the other
    // kind.
    material->material = registry->IsNegativeStatus(statusId) ? negativeStatusFontMat : positiveStatusFontMat;
}

// The icon is hidden and queued for reuse before the erase, which invalidates `shown`. An unknown
// id changes nothing, and a destroyed icon is forgotten instead of queued.
void CharacterBar::RemoveStatus(const std::string& statusId) {
    const auto shown = statusIconActive.find(statusId);
    if (shown == statusIconActive.end())
        return;
    if (Engine::UI::Image* icon = shown->second.Get()) {
        icon->gameObject().SetActive(false);
        statusIconDisabled.push_back(shown->second);
    }
    statusIconActive.erase(shown);
}

// Hides and queues all living icons, and clears the map only after the loop so that the iteration
// stays valid.
void CharacterBar::RemoveAllStatus() {
    for (const auto& [id, icon] : statusIconActive) {
        if (Engine::UI::Image* image = icon.Get()) {
            image->gameObject().SetActive(false);
            statusIconDisabled.push_back(icon);
        }
    }
    statusIconActive.clear();
}

}  // namespace Brennic::Ui::InGame
