/*
 * Plays the reveal of a summon: a box drops, cards appear, and the player flips them singly or all
 * together. OnActive takes the data, SetData gives each entry a card and fills refCardUsing, and
 * the GachaCinematic routine then shows and resets those cards. Taps and the open-all pass both
 * use OpenCard, and a card marked IsNewCard leads on to the 3D showcase. The cards' IsOpened flags
 * decide when the confirm button appears, and that button's visibility decides whether OnKeyBack
 * may close the screen.
 */
#include "ui/summon/GachaCinamatic.h"

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/Character3DModelSetup.h"
#include "battle/view/CharacterAnimation.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SceneManagerSupporter.h"
#include "framework/sound/SoundManager.h"
#include "model/config/ConfigAll.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/BoxCollider.h"
#include "platform/media/Camera.h"
#include "platform/media/Physics.h"
#include "platform/media/Renderer.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/summon/SummonRules.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/GameFlowSeams.h"
#include "ui/widgets/PopupReward.h"

namespace Brennic::Ui::Gacha {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using Server::Enum::RarityCharacter;
using UiClipId = External::SoundManager::SoundManager::UiClipId;

// Null when the server manager or its configuration is not there yet, as well as for an unknown
// id, so callers must check the result before reading the row.
const Server::ConfigModel::FollowerCharacter* HeroRow(const std::string& heroId) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    return server && server->DataConfigs ? server->DataConfigs->FollowerCharacterRef.Find(heroId) : nullptr;
}

void PlaySound(UiClipId clip, const Engine::GameObject* owner) {
    if (auto* sound = External::SoundManager::SoundManager::Instance())
        sound->PlayUiSound(clip, owner);
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* found = object.Get())
        found->SetActive(shown);
}

// Switches the whole object that carries the component, not just the component. For a reference to
// a GameObject the plain overload above is the better match. Both skip an empty reference, so a
// part the layout leaves out does no harm.
template <class T>
void SetShown(const Engine::Ref<T>& component, bool shown) {
    if (T* found = component.Get())
        found->gameObject().SetActive(shown);
}

// Reads the object's own flag, so an object under a hidden parent still counts as shown. An empty
// reference counts as hidden.
template <class T>
bool IsShown(const Engine::Ref<T>& component) {
    const T* found = component.Get();
    return found && found->gameObject().activeSelf();
}

}  // namespace

// --- The card ---------------------------------------------------------------------------------------

void GachaCinematicCard::SetData(const GachaCinamatic::GachaDetail& detail,
                                 const Engine::TexturePtr& border) {
    // Kept as a copy because ShowNewCardAnimation reads it later to tell the showcase which hero
    // and stars to present.
    GachaDetail = detail;
    const Server::ConfigModel::FollowerCharacter* hero = HeroRow(detail.CharacterId);
    const RarityCharacter rarity = hero ? hero->rarity : RarityCharacter::Common;
    IsNewCard = hero && SummonRules::IsShowcased(detail.IsNew, rarity);

    const IconManager* icons = IconManager::Instance();
    const Engine::SpritePtr sprite = hero && icons ? icons->GetCharacterBigCard(hero->followerId) : nullptr;
    if (Engine::Renderer* renderer = cardRenderer.Get()) {
        if (Engine::MaterialPtr material = renderer->material()) {
            material->SetVector("_CharacterSpriteData", SummonRules::SpriteUv(sprite.get()));
            // Without a sprite the texture is set to null rather than left alone, so a reused card
            // does not keep the picture of its previous hero.
            material->SetTexture("_CharacterTexture", sprite ? sprite->texture() : nullptr);
            material->SetTexture("_BaseMap", border);
        }
    }
    // All three glows go off first: a card reused for another summon would otherwise keep its old
    // glow beside the new one.
    SetShown(commonCardEffect, false);
    SetShown(eliteCardEffect, false);
    SetShown(legendCardEffect, false);
    switch (SummonRules::CardEffect(detail.Star, rarity)) {
        case RarityCharacter::Legendary:
            SetShown(legendCardEffect, true);
            break;
        case RarityCharacter::Elite:
            SetShown(eliteCardEffect, true);
            break;
        default:
            SetShown(commonCardEffect, true);
            break;
    }
}

void GachaCinematicCard::Init() {
    if (Engine::Animator* idle = idleAnimator.Get())
        idle->SetFloat("IdleBlend", Rpg::Utils::Utilities::Rng().value());
    if (Engine::BoxCollider* collider = boxCollider.Get())
        collider->SetEnabled(true);
    // Cleared here and not in SetData, so a reused card reports its old state until Init has run.
    // GachaCinematic therefore calls Init on the cards before it asks whether any is still closed.
    IsOpened = false;
}

void GachaCinematicCard::OpenCard() {
    if (Engine::BoxCollider* collider = boxCollider.Get())
        collider->SetEnabled(true);
    if (Engine::Animator* flip = flipAnimator.Get())
        flip->SetTrigger("TriggerCardFlip");
    // Set as soon as the flip is triggered, not when it ends. The confirm button can thus appear
    // while the last card is still turning.
    IsOpened = true;
    PlaySound(UiClipId::gacha_open_card, &gameObject());
}

// --- The screen -------------------------------------------------------------------------------------

std::string GachaCinamatic::SceneName() const {
    return std::string(Global::SceneName::GachaCinematic);
}

void GachaCinamatic::OnAwake() {
    // The listeners hold a reference they can test instead of a bare this, so a click that arrives
    // after the screen is gone does nothing.
    Engine::Ref<GachaCinamatic> self(this);
    if (Engine::UI::Button* confirm = buttonConfirm.Get())
        confirm->onClick.AddListener([self] {
            if (self)
                self->OnTapConfirm();
        });
    if (Engine::UI::Button* openAll = buttonOpenAll.Get())
        openAll->onClick.AddListener([self] {
            if (self)
                self->OnTapOpenAll();
        });
    refCardUsing.clear();
}

void GachaCinamatic::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    if (auto& hide = Game::GameFlowSeams::Current().changeOverlayShowSetting)
        hide(Game::OverlayShowSetting::None);
    // OnTapOpenAll disables this button and OpenAllAnim enables it again at its end. A pass cut
    // short would leave it disabled for the next opening without this line.
    if (Engine::UI::Button* openAll = buttonOpenAll.Get())
        openAll->interactable = true;
    SetShown(canvasGroupOpenCard, false);
    SetShown(buttonConfirm, false);
    SetShown(buttonOpenAll, true);

    // A null argument and one of another type both end up null here. The empty summon made below
    // lets the later code read summonData unchecked; with no cards to open, the confirm button
    // appears right after the drop and the player can leave.
    summonData = std::dynamic_pointer_cast<GachaSummonData>(data);
    if (!summonData) {
        Engine::Log::Error("GachaCinamatic: opened without the cards of a summon");
        summonData = std::make_shared<GachaSummonData>();
    }
    // Must come before BeginGachaCinematic, whose routine reads the card list, the box index and
    // the legendary flag that are filled in here.
    SetData();
    IsAsyncComplete = true;
    BeginGachaCinematic();
}

void GachaCinamatic::SetData() {
    refCardUsing.clear();
    hasLegendaryCard = false;
    // A reference, so the trim below shortens the summon data itself. With 12 entries the last 2
    // are dropped and logged, while ItemGets keeps its content for the reward popup.
    std::vector<GachaDetail>& entries = summonData->ListCharacter;
    if (entries.size() > MaxCards) {
        Engine::Log::Error("GachaCinamatic: " + std::to_string(entries.size()) + " cards for " +
                           std::to_string(MaxCards) + " places; the last " +
                           std::to_string(entries.size() - MaxCards) + " are not shown");
        entries.resize(MaxCards);
    }
    // A lone hero gets the separate place cardSummon1, and every place in listCards is then
    // hidden. Otherwise entry i takes place i.
    const bool single = entries.size() == 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const GachaDetail& entry = entries[i];
        const Server::ConfigModel::FollowerCharacter* hero = HeroRow(entry.CharacterId);
        if (!hero)
            Engine::Log::Error("GachaCinamatic: the hero \"" + entry.CharacterId +
                               "\" has no FollowerCharacter row; its card shows no hero");
        const RarityCharacter rarity = hero ? hero->rarity : RarityCharacter::Common;
        // One entry above three stars is enough, and later entries cannot undo it. The stars come
        // from the summon and not from the table, so an entry without a row counts too.
        hasLegendaryCard = hasLegendaryCard || entry.Star > 3;
        GachaCinematicCard* card =
            single ? cardSummon1.Get() : (i < listCards.size() ? listCards[i].Get() : nullptr);
        if (!card) {
            Engine::Log::Error("GachaCinamatic: no card for entry " + std::to_string(i));
            continue;
        }
        // A negative index would turn into a huge size_t, so the single comparison on the next
        // line catches both ends of the range and falls back to no border.
        const size_t border = static_cast<size_t>(SummonRules::CardBorderIndex(rarity));
        card->SetData(entry, border < cardBorders.size() ? cardBorders[border] : nullptr);
        card->gameObject().SetActive(true);
        refCardUsing.emplace_back(card);
    }
    // The places of a ten-summon that no entry fills are not shown.
    for (size_t i = single ? 0 : entries.size(); i < listCards.size(); ++i)
        if (GachaCinematicCard* unused = listCards[i].Get())
            unused->gameObject().SetActive(false);
    gachaBoxIndex = summonData->GachaTypeIndex;
}

void GachaCinamatic::BeginGachaCinematic() {
    // Ends routines left from an earlier run, such as an open-all pass, before they can act on the
    // newly assigned cards.
    StopAllCoroutines();
    for (const Engine::Ref<Engine::Animator>& box : boxGachaAnimator)
        SetShown(box, false);
    SetShown(cardTransformParent, false);
    SetShown(cardSummon1TransformParent, false);
    StartCoroutine(GachaCinematic());
}

// The supporter's status is one flag, not a count: a single false releases the key however often
// true was set. The screen's own copy is updated even without a scene manager, and OnDisable uses
// it to tell whether a block is still held.
void GachaCinamatic::SetBackKeyBlocked(bool blocked) {
    blockingBackKey_ = blocked;
    if (Screens* screens = Screens::Instance())
        if (Rpg::SceneManager::SceneManagerSupporter* supporter = screens->sceneSupporter())
            supporter->DisableBackKeyStatus = blocked;
}

Engine::Routine GachaCinamatic::GachaCinematic() {
    SetBackKeyBlocked(true);
    if (Engine::Animator* scene = openBoxAnimator.Get())
        scene->SetTrigger("TriggerDropbox");
    // The index comes from the opening argument, so it is checked here. An index outside the list
    // costs the box animation, but the reveal goes on.
    if (gachaBoxIndex >= 0 && static_cast<size_t>(gachaBoxIndex) < boxGachaAnimator.size()) {
        if (Engine::Animator* box = boxGachaAnimator[static_cast<size_t>(gachaBoxIndex)].Get()) {
            box->gameObject().SetActive(true);
            box->SetTrigger(hasLegendaryCard ? "LegendDrop" : "NormalDrop");
        }
    } else {
        Engine::Log::Error("GachaCinamatic: no box for summon type " + std::to_string(gachaBoxIndex));
    }
    PlaySound(UiClipId::gacha_open_box, &gameObject());
    // The cards follow after a fixed 3.44 seconds; the routine does not ask the animators whether
    // the drop has finished. A change to the length of the drop animation needs a matching
    // DropSeconds.
    co_yield Engine::WaitForSeconds{DropSeconds};

    SetShown(refCardUsing.size() == 1 ? cardSummon1TransformParent : cardTransformParent, true);
    SetShown(canvasGroupOpenCard, true);
    SetBackKeyBlocked(false);
    // Gives the newly shown cards one frame before Init sets their animators and colliders.
    co_yield nullptr;
    for (const Engine::Ref<GachaCinematicCard>& card : refCardUsing)
        if (card)
            card->Init();
    // Matters when there is nothing to open: the confirm button then appears without any tap.
    ShowConfirmWhenAllOpen();
}

// Cards that no longer exist are skipped, so they cannot hold back the confirm button. An empty
// list has no closed card.
bool GachaCinamatic::AnyCardClosed() const {
    for (const Engine::Ref<GachaCinematicCard>& card : refCardUsing)
        if (card && !card->IsOpened)
            return true;
    return false;
}

void GachaCinamatic::ShowConfirmWhenAllOpen() {
    if (AnyCardClosed())
        return;
    SetShown(buttonConfirm, true);
    SetShown(buttonOpenAll, false);
}

// On a 1000 by 2000 screen the point (250, 500) becomes (0.25, 0.25). A screen size of zero gives
// 0 instead of a division by zero.
Engine::Vector2 GachaCinamatic::ConvertToUv(const Engine::Vector2& point) {
    const float width = static_cast<float>(Engine::UI::Screen::width());
    const float height = static_cast<float>(Engine::UI::Screen::height());
    return Engine::Vector2(width > 0 ? point.x / width : 0, height > 0 ? point.y / height : 0);
}

void GachaCinamatic::OnClickOutUi(const Engine::UI::PointerEventData& eventData) {
    const Engine::UI::CanvasGroup* group = canvasGroupOpenCard.Get();
    const Engine::Camera* camera = openBoxCamera.Get();
    // ShowNewCardAnimation clears interactable during its lead-in, so taps on other cards are
    // ignored until that wait is over.
    if (!group || !group->interactable || !camera)
        return;
    const Engine::Vector2 uv = ConvertToUv(eventData.position);
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ViewportPointToRay(Engine::Vector3(uv.x, uv.y, 0)), hit) ||
        !hit.collider || !hit.collider->gameObject().CompareTag(CardTag))
        return;
    // The tapped card is identified by its object's name, so renaming card objects in the layout
    // affects this lookup.
    const std::string& name = hit.collider->gameObject().name();
    const std::optional<size_t> index = SummonRules::TappedCardIndex(name, refCardUsing.size());
    if (!index) {
        Engine::Log::Warning("GachaCinamatic: the tapped card \"" + name + "\" is not one of the " +
                             std::to_string(refCardUsing.size()) + " cards in use");
        return;
    }
    // Indexed without a further check: TappedCardIndex must return a value below the count passed
    // to it.
    GachaCinematicCard* card = refCardUsing[*index].Get();
    if (!card)
        return;
    card->OpenCard();
    ShowConfirmWhenAllOpen();
    if (card->IsNewCard)
        StartCoroutine(ShowNewCardAnimation(Engine::Ref<GachaCinematicCard>(card)));
}

void GachaCinamatic::OnTapOpenAll() {
    if (Engine::UI::Button* openAll = buttonOpenAll.Get())
        openAll->interactable = false;
    StartCoroutine(OpenAllAnim());
}

Engine::Routine GachaCinamatic::OpenAllAnim() {
    // A copy, because the pass lasts many frames and SetData may clear or refill refCardUsing,
    // which would invalidate a loop running over the member itself.
    const std::vector<Engine::Ref<GachaCinematicCard>> cards = refCardUsing;
    for (const Engine::Ref<GachaCinematicCard>& card : cards) {
        // Cards the player has already flipped by hand, before or during the pass, are left as
        // they are.
        if (!card || card->IsOpened)
            continue;
        card->OpenCard();
        if (card->IsNewCard)
            co_yield ShowNewCardAnimation(card);
        else
            co_yield Engine::WaitForSeconds{OpenAllPauseSeconds};
    }
    if (Engine::UI::Button* openAll = buttonOpenAll.Get())
        openAll->interactable = true;
    SetShown(buttonOpenAll, false);
    SetShown(buttonConfirm, true);
}

// The card is passed by value, as is the detail of ShowNewCard: a coroutine keeps its own
// parameters across waits, whereas a reference could outlive what the caller passed.
Engine::Routine GachaCinamatic::ShowNewCardAnimation(Engine::Ref<GachaCinematicCard> gachaCard) {
    SetBackKeyBlocked(true);
    if (Engine::UI::CanvasGroup* group = canvasGroupOpenCard.Get())
        group->interactable = false;
    co_yield Engine::WaitForSeconds{LeadInSeconds};
    // Looked up again because the group may have been destroyed during the wait.
    if (Engine::UI::CanvasGroup* group = canvasGroupOpenCard.Get())
        group->interactable = true;
    SetBackKeyBlocked(false);
    if (gachaCard)
        StartCoroutine(ShowNewCard(gachaCard->GachaDetail));
    // Holds the caller until OnTapViewHeroComplete hides the view. ShowNewCard must have shown it
    // by the first check, or the loop ends at once.
    while (viewHeroBase && viewHeroBase->activeSelf())
        co_yield nullptr;
}

void GachaCinamatic::ReleaseModel() {
    if (Game::View::Character3DModel* model = character3DModel.Get()) {
        // The resources are given back while the model still exists; its object is destroyed
        // afterwards. Clearing the reference at the end makes a repeated call do nothing.
        Engine::Guarded("releasing the showcase model",
                        [&] { Game::View::Character3DModelSetup::UnRefResource(*model, false); });
        GetWorld().Destroy(model->gameObject());
    }
    character3DModel = nullptr;
}

Engine::Routine GachaCinamatic::ShowNewCard(GachaDetail characterDetail) {
    if (Engine::UI::Image* fade = transitionEffect.Get()) {
        fade->gameObject().SetActive(true);
        fade->color = Engine::Color::black;
        Engine::Tweens::Fade(*fade, 0, 1);
    }
    const Server::ConfigModel::FollowerCharacter* hero = HeroRow(characterDetail.CharacterId);
    // Leaves before the showcase view is shown, so a waiting ShowNewCardAnimation is not held up.
    if (!hero)
        co_return;
    if (const LocalizationManager* texts = LocalizationManager::Instance())
        InGame::CellParts::SetText(heroNameText,
                                   texts->GetString("CHARACTER_" + characterDetail.CharacterId));
    // With 4 stars, images 0 to 3 are shown and any further ones hidden. Zero stars hide them all.
    for (size_t i = 0; i < listStartImages.size(); ++i)
        SetShown(listStartImages[i], static_cast<int>(i) < characterDetail.Star);
    const IconManager* icons = IconManager::Instance();
    InGame::CellParts::SetSprite(activeSkillImage,
                                 icons ? icons->GetActiveSkillIcon(hero->skillId) : nullptr);
    // Stored for the skill buttons, whose handlers run after this routine's local data may be
    // gone.
    activeSkillId = hero->skillId;
    passiveSkillId = hero->passiveSkillId;
    if (passiveSkillId.empty()) {
        SetShown(passiveSkillImage, false);
    } else {
        // Shown explicitly, since an earlier hero without a passive skill may have hidden it.
        SetShown(passiveSkillImage, true);
        InGame::CellParts::SetSprite(passiveSkillImage,
                                     icons ? icons->GetActiveSkillIcon(passiveSkillId) : nullptr);
    }
    InGame::CellParts::SetSprite(raceIconImage, icons ? icons->GetRaceIcon(hero->race) : nullptr);

    SetShown(viewHeroBase, true);
    PlaySound(UiClipId::gacha_show_legend, &gameObject());
    SetShown(canvasGroupOpenCard, false);

    // The model stays loaded after a showcase, so showing the same hero twice in a row reuses it.
    // Another hero releases the old model first.
    if (characterDetail.CharacterId != currentCharacter3dId) {
        ReleaseModel();
        currentCharacter3dId = characterDetail.CharacterId;
        Game::View::Character3DModel* source = nullptr;
        Engine::Guarded("loading the showcase model", [&] {
            source = Utils::InternalResourceManager::LoadFollower(characterDetail.CharacterId);
        });
        if (source) {
            character3DModel = Engine::Instantiate(*source, characterBaseTransform.Get());
            // The model is set up from a row that carries just the id; its other fields keep their
            // defaults.
            Server::ConfigModel::FollowerCharacter row;
            row.followerId = characterDetail.CharacterId;
            if (Game::View::Character3DModel* model = character3DModel.Get())
                Engine::Guarded("dressing the showcase model", [&] {
                    Game::View::Character3DModelSetup::InitData(*model, Game::Model::CharacterModel(row),
                                                                false);
                });
        } else {
            Engine::Log::Warning("GachaCinamatic: no model for \"" + characterDetail.CharacterId +
                                 "\"; the showcase shows none");
        }
    }

    if (Engine::Transform* root = dragRotation.Get())
        root->localRotation = Engine::Quaternion::identity;
    Game::View::CharacterAnimation* animation = characterAnimation.Get();
    if (animation)
        animation->transform().SetLocalEulerAngles(Engine::Vector3(0, 180, 0));
    Game::View::Character3DModel* model = character3DModel.Get();
    if (model && animation) {
        // The animation component stays while models come and go, so it must be pointed at the
        // current model's animator each time.
        animation->SetAnimator(model->BaseAnimator.Get());
        animation->SetRun(true);
    }
    co_yield Engine::WaitForSeconds{3};
    // Both pointers are fetched again after each wait, because the model may have been released or
    // replaced in between and the old pointers would dangle.
    model = character3DModel.Get();
    animation = characterAnimation.Get();
    if (model && animation)
        animation->SetRun(false);
    co_yield Engine::WaitForSeconds{1};
    model = character3DModel.Get();
    animation = characterAnimation.Get();
    if (model && animation)
        animation->TriggerAttack();
    // Comes after the 3 seconds of running and the 1 second pause. OnKeyBack treats the showcase
    // as dismissible once this group is shown, so about 4 seconds in.
    SetShown(canvasGroupViewHero, true);
}

void GachaCinamatic::OnTapViewHeroComplete() {
    // Hiding this object also ends the wait in ShowNewCardAnimation, which lets an open-all pass
    // continue with the next card.
    SetShown(viewHeroBase, false);
    SetShown(canvasGroupOpenCard, true);
    SetShown(canvasGroupViewHero, false);
}

void GachaCinamatic::OnActiveSkillClicked() {
    // The skill tooltip's opening argument comes with the hero screens; until then it opens with
    // the skill id in the tab path.
    if (Screens* screens = Screens::Instance()) {
        auto data = std::make_shared<Rpg::SceneManager::Data>();
        data->URLTapIndex = activeSkillId;
        Engine::Forget(screens->Popup(Global::SceneName::SkillToolTip, data));
    }
}

void GachaCinamatic::OnPassiveSkillClicked() {
    if (Screens* screens = Screens::Instance()) {
        auto data = std::make_shared<Rpg::SceneManager::Data>();
        // The id is the one stored by the latest showcase.
        data->URLTapIndex = passiveSkillId;
        Engine::Forget(screens->Popup(Global::SceneName::SkillToolTip, data));
    }
}

void GachaCinamatic::OnTapConfirm() {
    // Shares the back key's path, so both ways out close the screen and show the rewards alike.
    OnKeyBack();
}

void GachaCinamatic::OnKeyBack() {
    // Dismissing the showcase does not end the key press: if the last card is already open, the
    // same press goes on to close the screen.
    if (IsShown(canvasGroupViewHero))
        OnTapViewHeroComplete();
    // The confirm button doubles as the sign that the reveal is finished; until it is shown, the
    // screen stays open.
    if (!IsShown(buttonConfirm))
        return;
    Controller::OnKeyBack();
    // A summon that yielded no items closes without a reward popup.
    if (summonData && !summonData->ItemGets.Empty())
        if (Screens* screens = Screens::Instance()) {
            auto gains = std::make_shared<InGame::PopupReward::PopupRewardData>();
            gains->DictRewardItems = summonData->ItemGets;
            Engine::Forget(screens->Popup(Global::SceneName::PopupReward, gains));
        }
}

// The screen's own flag is tested first, so the shared back key status is left alone when this
// screen holds no block.
void GachaCinamatic::OnDisable() {
    // Hiding the screen stops its routines: a block they held must not outlive them.
    if (blockingBackKey_)
        SetBackKeyBlocked(false);
}

void GachaCinamatic::OnDestroy() {
    // The instantiated model belongs to this screen and survives hiding it, so the last one is
    // released here.
    ReleaseModel();
}

}  // namespace Brennic::Ui::Gacha
