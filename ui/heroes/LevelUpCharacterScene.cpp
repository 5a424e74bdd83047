/*
 * Shows one hero in detail and lets the player raise its level tap by tap. A tap changes only the
 * local model, the working amounts in tempResourceOwned and the count in delayLevelUpAmount; the
 * whole count goes to the server in one request when the player moves to another hero, opens
 * equipment, leaves, or the screen is disabled. ShowData rebuilds the model and the widgets from a
 * card, and a failed request falls back to it. In the library view the same screen offers the
 * hero's story and its reward instead of the level-up.
 */
#include "ui/heroes/LevelUpCharacterScene.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/fighter/CharacterStat.h"
#include "framework/assets/Character3DModel.h"
#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/widgets/NumberFormatter.h"
#include "framework/widgets/ToolTip.h"
#include "framework/widgets/ToolTipController.h"
#include "model/config/ConfigAll.h"
#include "model/skills/SkillManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/media/ParticleSystem.h"
#include "platform/text/Format.h"
#include "platform/text/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "server/rules/CalculatorCombatPower.h"
#include "server/rules/Utilities.h"
#include "ui/heroes/EquipmentInfoScene.h"
#include "ui/heroes/FormationScene.h"
#include "ui/heroes/GainsText.h"
#include "ui/heroes/TotemScene.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/CostText.h"
#include "ui/herowidgets/EquipmentCardView.h"
#include "ui/herowidgets/PopupSkillToolTip.h"
#include "ui/hud/HeroScreenCalls.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/hud/StoreCalls.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/RewardItems.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Calculator = Rpg::Utils::CalculatorCombatPower;
using Screens = Rpg::SceneManager::SceneManager;
constexpr int kLevelUpCharacterSound = 3;  // SoundManager.UiClipId.levelup_character

// Returns a reference, so the case without a localization manager needs a string that outlives the
// call; the static empty one serves for that.
const std::string& Text(std::string_view key) {
    static const std::string empty;
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetString(key) : empty;
}

// Looked up anew at each use and possibly null, so callers test the result. Code that resumes
// after a wait asks again instead of keeping the old pointer.
Server::ServerManager* Server() {
    return Server::ServerManager::Instance();
}

// A button that the layout lacks is skipped. The two helpers below do the same, so callers need no
// checks of their own.
void SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable) {
    if (Engine::UI::Button* target = button.Get())
        target->interactable = interactable;
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void SetButtonShown(const Engine::Ref<Engine::UI::Button>& button, bool shown) {
    if (Engine::UI::Button* target = button.Get())
        target->gameObject().SetActive(shown);
}

// "{0:0%}"-style stat text of the percentage stats: equal values show the final one, others the base
// and the equipment's share.
std::string PercentStat(float base, float final) {
    // The two floats come from separate calculations, so they are compared with a small tolerance.
    // With base 0.2 and final 0.25 the text reads 20% (+5%); without a difference it is just the
    // final value.
    if (std::fabs(final - base) <= 1e-5f)
        return Engine::Text::Format("{0:0%}", final);
    return Engine::Text::Format("{0:0%} <color=#9AE634>(+{1:0%})</color>", base, final - base);
}

// With base 100 and final 130 the text is 100 followed by a green (+30). When both are equal only
// the final value is shown.
std::string WholeStat(int base, int final) {
    if (base == final)
        return MainMenu::OverlayMenu::NumberFormat(final);
    // Widening to 64 bits happens before the subtraction, so the difference of two ints cannot
    // overflow.
    return Engine::Text::Format("{0} <color=#9AE634>(+{1})</color>", base,
                                MainMenu::OverlayMenu::NumberFormat(static_cast<std::int64_t>(final) - base));
}

// Adds a click listener that calls `handler` with the screen, but only while the screen still
// exists. A missing button gets no listener.
template <class Handler>
void Bind(const Engine::Ref<Engine::UI::Button>& button, LevelUpCharacterScene& screen, Handler handler) {
    if (Engine::UI::Button* target = button.Get()) {
        Engine::Ref<LevelUpCharacterScene> self(&screen);
        target->onClick.AddListener([self, handler] {
            if (self)
                handler(*self.Get());
        });
    }
}

}  // namespace

LevelUpCharacterScene::LevelUpCharacterScene() = default;
LevelUpCharacterScene::~LevelUpCharacterScene() = default;

std::string LevelUpCharacterScene::SceneName() const {
    return std::string(Global::SceneName::LevelUp);
}

// Rows are keyed by the level to be reached, so callers pass the current level plus one. An empty
// result means no configuration, no row for that level, or a cost text that does not parse; only
// the last is logged here.
std::vector<std::pair<std::string, std::int64_t>> LevelUpCharacterScene::GetLevelUpCost(int level) {
    const Server::ConfigAll* config = CellParts::Config();
    const auto* row = config ? config->LevelUpCostRef.Find(level) : nullptr;
    if (!row)
        return {};
    auto cost = CostText::ParseCost(row->cost);
    if (!cost) {
        Engine::Log::Error("LevelUpCharacterScene: the level-up cost \"" + row->cost + "\" of level " +
                           std::to_string(level) + " does not read");
        return {};
    }
    return *cost;
}

// The main character is recognised by its instance id, which equals the id of the first
// MainCharacter row. Without that row no card counts as the main character.
bool LevelUpCharacterScene::IsMainCharacterCard(const Card& card) const {
    const Server::ConfigAll* config = CellParts::Config();
    return config && !config->MainCharacter.empty() && card.genId == config->MainCharacter.front().id;
}

void LevelUpCharacterScene::OnAwake() {
    // Taken once, before any gains text has moved the group; every later animation starts again
    // from this position.
    if (Engine::UI::CanvasGroup* group = fxRoot.Get())
        originalFxPos = group->transform().localPosition;
    // Index 0 is the label from the layout. CostLabel appends copies behind it when a level costs
    // more than one kind of item.
    listCostTexts.clear();
    if (costText)
        listCostTexts.push_back(costText);
    if (Engine::ParticleSystem* particle = levelUpParticle.Get()) {
        // A second particle system is placed beside the first. ShowEffect alternates between them,
        // so a quick second tap need not cut off a burst that is still playing.
        particleList.emplace_back(particle);
        particleList.emplace_back(
            &Engine::GameObject::Create(particle->gameObject().name(), particle->transform().parent())
                 .AddComponent<Engine::ParticleSystem>());
    }
    Bind(levelUpButton, *this, [](LevelUpCharacterScene& s) { s.OnLevelUpClicked(); });
    Bind(nextButton, *this, [](LevelUpCharacterScene& s) { s.OnNavigateButtonClicked(1); });
    Bind(previousButton, *this, [](LevelUpCharacterScene& s) { s.OnNavigateButtonClicked(-1); });
    Bind(backButton, *this, [](LevelUpCharacterScene& s) { s.OnKeyBack(); });
    Bind(storyButton, *this, [](LevelUpCharacterScene& s) { s.OnStoryClicked(); });
    Bind(claimLibraryButton, *this, [](LevelUpCharacterScene& s) { s.OnClaimLibraryRewardClicked(); });
    Bind(infoButton, *this, [](LevelUpCharacterScene& s) { s.OnClickBtnInfo(); });
    for (size_t i = 0; i < equipmentButtons.size(); ++i) {
        // Each listener captures its own index, which is the number of the equipment slot it
        // opens.
        const int index = static_cast<int>(i);
        Bind(equipmentButtons[i], *this, [index](LevelUpCharacterScene& s) { s.OnEquipmentClicked(index); });
    }
    Engine::Ref<LevelUpCharacterScene> self(this);
    if (Engine::UI::Toggle* toggle = showHeadToggle.Get())
        toggle->onValueChanged.AddListener([self](bool value) {
            if (self)
                self->OnChangeToggleShowHead(value);
        });
    // The skill icons react to taps only if their objects also carry a Button. The flag in the
    // pair decides which of the two handlers runs.
    for (auto [image, first] : {std::pair{skill1stImage, true}, std::pair{skill2ndImage, false}}) {
        if (!image)
            continue;
        Engine::UI::Button* button = image->gameObject().GetComponent<Engine::UI::Button>();
        if (!button)
            continue;
        button->onClick.AddListener([self, first] {
            if (!self)
                return;
            if (first)
                self->On1stSkillClicked();
            else
                self->On2ndSkillClicked();
        });
    }
}

void LevelUpCharacterScene::OnEnable() {
    StoreCalls::ChangeHudShowSetting(static_cast<int>(MainMenu::OverlayShowSetting::Top));
}

// Catches levels that are still unsent when the screen goes away by some route other than Leave.
// Leave waits for its own flush, and the answer sets the count to 0, so the usual way out sends
// nothing here. The task is not awaited, as this callback cannot wait.
void LevelUpCharacterScene::OnDisable() {
    if (delayLevelUpAmount > 0)
        Engine::Forget(CheckDelayLevelUp());
}

// The screen has to be opened with LevelUpSceneData. The host screen and the library flag are
// stored before ShowData because it reads both, for the arrows and for the choice between level-up
// and story.
void LevelUpCharacterScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    const auto typed = DataAs<LevelUpSceneData>(data);
    formationScene = typed->FormationScene;
    isLibraryView = typed->IsLibraryView;
    leaving_ = false;
    ShowData(typed->SelectedCard);
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->CurrentPart() == TutorialManager::IntroPartLevelUp) {
        // Both buttons are made known to the tutorial before it resumes, so its steps have their
        // targets.
        tutorial->SetHighlightObject(TutorialManager::IntroLevelUp, levelUpButton.Get());
        tutorial->SetHighlightObject(TutorialManager::IntroLevelUpBack, backButton.Get());
        tutorial->ResumeTutorial(TutorialManager::IntroLevelUp);
    }
    // Stays false while the screen is in use; Leave sets it to true once the pending levels have
    // been answered.
    IsAsyncComplete = false;
}

// The preview is a single shared instance, so another screen may have put a different model in it.
// This loads the current hero again when the screen is back on top.
void LevelUpCharacterScene::OnTopView() {
    Character3DViewUI* preview = Character3DViewUI::Instance();
    if (!preview)
        return;
    if (IsMainCharacterCard(currentInventoryCard))
        preview->LoadMainCharacter(root3DView.Get(), false);
    else
        preview->LoadCharacter(currentInventoryCard.characterId, root3DView.Get());
}

// Switches the whole screen to `card`. The model is built in a local and stored only near the end;
// if the configuration, skills or player document are missing, the method returns at once and the
// previous hero stays.
void LevelUpCharacterScene::ShowData(const Card& card) {
    Server::ServerManager* server = Server();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    Server::SaveModel::User* user = server ? server->SaveData.get() : nullptr;
    if (!config || !user || !server->SkillManager) {
        Engine::Log::Error(
            "LevelUpCharacterScene: there is no configuration, skill document or player document");
        return;
    }
    const bool isMain = IsMainCharacterCard(card);
    Character3DViewUI* preview = Character3DViewUI::Instance();
    std::unique_ptr<Game::Model::CharacterModel> model;
    if (isMain) {
        model = std::make_unique<Game::Model::CharacterModel>(config->MainCharacter.front());
        // The main character has no race icon: full transparency hides the image while its object
        // stays active. The other branch sets the alpha back to 1.
        if (Engine::UI::Image* race = characterRaceImage.Get())
            race->color = Engine::Color(1, 1, 1, 0);
        // This must come before RefreshMainCharData, which copies the toggle's value into the
        // player document; otherwise the state left in the toggle would overwrite the saved one.
        // Setting it without notification also avoids an extra refresh.
        if (Engine::UI::Toggle* toggle = showHeadToggle.Get())
            toggle->SetIsOnWithoutNotify(user->mainCharacter.isShowHeadGear);
        isShowHeadgear = user->mainCharacter.isShowHeadGear;
        // A failure while dressing the model is contained here, so the rest of the screen is still
        // filled in.
        Engine::Guarded([] { return std::string("LevelUpCharacterScene: dressing the main character"); },
                        [&] {
                            model->UpdateCharacterOutside(user->mainCharacter);
                            model->UpdateEquipmentForMainCharacter(user->mainCharacter,
                                                                   user->inventory.equipmentCards, *config,
                                                                   *server->SkillManager);
                        });
        SetShown(equipmentsParentTrans, true);
        RefreshMainCharData();
    } else {
        const auto* row = config->FollowerCharacterRef.Find(card.characterId);
        if (row) {
            model = std::make_unique<Game::Model::CharacterModel>(*row);
        } else {
            Engine::Log::Error("LevelUpCharacterScene: the hero \"" + card.characterId +
                               "\" is not in the hero table");
            // An unknown hero gets a row holding nothing but its id. The screen can then still
            // open, with default values in place of real stats.
            Server::ConfigModel::FollowerCharacter bare;
            bare.followerId = card.characterId;
            model = std::make_unique<Game::Model::CharacterModel>(bare);
        }
        if (Engine::UI::Image* race = characterRaceImage.Get())
            race->color = Engine::Color(1, 1, 1, 1);
        if (preview)
            preview->LoadCharacter(card.characterId, root3DView.Get());
        SetShown(equipmentsParentTrans, false);
    }
    // An arrow appears only if the formation screen is still there and has a hero in that
    // direction.
    const FormationScene* host = formationScene.Get();
    SetButtonShown(nextButton, host && host->CanMoveNextCharacter(1));
    SetButtonShown(previousButton, host && host->CanMoveNextCharacter(-1));
    if (preview) {
        Game::View::Character3DModel* shown =
            isMain ? preview->MainCharacter3DModel() : preview->CurrentModel();
        if (shown && root3DView)
            shown->transform().SetParent(root3DView.Get(), false);
    }
    Engine::Guarded([] { return std::string("LevelUpCharacterScene: setting the hero's level"); },
                    [&] { model->Level(card.level, *config, *server->SkillManager); });
    model->Star = card.star;
    // From here on `model` is empty and the member must be used. The member has to be set before
    // SetTextStat and the cost checks, which read it.
    currentCharacterModel = std::move(model);
    // `card` may refer to this very member, since the refresh after a failed request or an
    // equipment change passes it in. Assigning it to itself changes nothing.
    currentInventoryCard = card;
    // The nickname is free text, so NoParse has it shown literally instead of letting tags in it
    // act as formatting. Other heroes take their name from the localization table.
    CellParts::SetText(characterNameText, isMain ? Engine::Text::NoParse(user->mainCharacter.nickName)
                                                 : Text("CHARACTER_" + currentCharacterModel->IdInConfig));
    if (const IconManager* icons = IconManager::Instance())
        CellParts::SetSprite(characterRaceImage, icons->GetRaceIcon(currentCharacterModel->Race));
    SetTextStat();
    SetButtonShown(levelUpButton, !isLibraryView);
    SetButtonShown(storyButton, isLibraryView);
    CellParts::SetText(errorText, "");
    // In the library view the lock is shown first and removed only when the hero is found among
    // the unlocked ones.
    SetShown(storyLockImage, isLibraryView);
    if (isLibraryView) {
        SetShown(requirementResources, false);
        SetShown(storyRedDot, false);
        SetInteractable(storyButton, false);
        const auto& unlocked = user->library.unlockedCharacters;
        if (auto entry = unlocked.find(currentCharacterModel->IdInConfig); entry != unlocked.end()) {
            // The red dot marks a reward that can still be claimed: unlocked and not claimed shows
            // it, unlocked and claimed does not.
            SetShown(storyRedDot, !entry->second.claimedReward);
            SetInteractable(storyButton, true);
            SetShown(storyLockImage, false);
        }
        // The library view ends here, so it never runs the cost checks.
        return;
    }
    // A hero placed in a totem slot cannot be levelled here, so the message takes the place of the
    // costs and the button is locked.
    if (CharacterCardViewItem::IsInTotemSlot(card.genId)) {
        CellParts::SetText(errorText, Text("STRING_CANNOT_LEVEL_IN_TOTEM"));
        SetInteractable(levelUpButton, false);
        SetShown(requirementResources, false);
        return;
    }
    // The button is enabled first because CheckResourceRequirement can only disable it.
    SetInteractable(levelUpButton, true);
    CellParts::SetText(errorText, "");
    SetShown(requirementResources, true);
    // The working amounts are reset before the check that compares them with the cost.
    UpdateTempResourceOwned();
    CheckResourceRequirement();
}

// Applies the toggle to the player document, redraws the equipment slots and reloads the 3D model.
// It sends no request; the change is made in the local document.
void LevelUpCharacterScene::RefreshMainCharData() {
    Server::SaveModel::User* user = Server() ? Server()->SaveData.get() : nullptr;
    if (!user)
        return;
    if (const Engine::UI::Toggle* toggle = showHeadToggle.Get())
        user->mainCharacter.isShowHeadGear = toggle->isOn();
    for (size_t i = 0; i < equipmentCardViews.size(); ++i) {
        EquipmentCardView* view = equipmentCardViews[i].Get();
        // Slot i of the view list is slot i of the worn equipment. An index without a view or
        // without an id is skipped.
        const std::string* id = HeroScreenCalls::WornEquipmentId(user->mainCharacter, static_cast<int>(i));
        if (!view || !id)
            continue;
        // An empty trinket slot, or a worn id the inventory lacks, shows an empty card.
        const bool owned = HeroScreenCalls::WornEquipmentCard(*user, static_cast<int>(i)) != nullptr;
        // Only a filled id that is missing from the inventory is worth a warning; an empty slot is
        // a normal state.
        if (!owned && !id->empty())
            Engine::Log::Warning("LevelUpCharacterScene: the worn equipment card \"" + *id +
                                 "\" is not owned");
        view->gameObject().SetActive(owned);
        if (owned)
            view->SetViewByCardId(*id);
    }
    if (Character3DViewUI* preview = Character3DViewUI::Instance())
        preview->LoadMainCharacter(root3DView.Get(), true);
}

// Computes the stats twice: `base` for the hero alone, `final` with the equipment bonus added. The
// texts show the difference between them as the equipment's share.
void LevelUpCharacterScene::SetTextStat() {
    const Server::ConfigAll* config = CellParts::Config();
    const Game::Model::CharacterModel* model = currentCharacterModel.get();
    if (!config || !model)
        return;
    CellParts::SetText(characterLevelText,
                       Engine::Text::Format("{0} {1}", Text("STRING_LEVEL"), model->Level()));
    Game::Logic::CharacterStat base;
    Game::Logic::CharacterStat final;
    // If the calculation throws, the method stops before writing the stat texts, so half-computed
    // numbers are not shown.
    const bool counted =
        Engine::Guarded([] { return std::string("LevelUpCharacterScene: reckoning the stats"); },
                        [&] {
                            base.ResetAll();
                            base.UpdateStatNormalCharacter(*model, *config);
                            final.ResetAll();
                            final.UpdateStatNormalCharacter(*model, *config);
                            // The bonus comes from the main character's equipment and is applied
                            // to whichever hero is shown, so followers also display a green share.
                            final.UpdateStatByTeamBuff(
                                Calculator::GetListBonusStatsEquipmentMainCharacter(CellParts::Document()));
                        });
    if (!counted)
        return;
    CellParts::SetText(powerText, std::to_string(Calculator::FormalCombatPower(
                                      *config, final.Attack(), final.Defence(), final.MaxHp())));
    CellParts::SetText(atkText, WholeStat(base.Attack(), final.Attack()));
    CellParts::SetText(hpText, WholeStat(base.MaxHp(), final.MaxHp()));
    CellParts::SetText(defText, WholeStat(base.Defence(), final.Defence()));
    CellParts::SetText(critRText, PercentStat(base.Critical(), final.Critical()));
    CellParts::SetText(critDText, PercentStat(base.CriticalDamage(), final.CriticalDamage()));
    // Up to two decimals and no trailing zeros: 1.25 stays 1.25, 1.50 becomes 1.5 and 2.00 becomes
    // 2.
    CellParts::SetText(asText, Engine::Text::Format("{0:0.##}", base.DelayAttack()));
    const IconManager* icons = IconManager::Instance();
    // A hero without an active skill passes a null sprite, so the icon of the previous hero is not
    // kept.
    if (icons)
        CellParts::SetSprite(skill1stImage, model->ActiveSkillModel
                                                ? icons->GetActiveSkillIcon(model->ActiveSkillModel->Id)
                                                : nullptr);
    Engine::UI::Image* second = skill2ndImage.Get();
    if (!second)
        return;
    // Only the first passive is displayed. Colour and visibility are set again because the hero
    // shown before may have left the icon grey or hidden.
    if (!model->ListPassiveSkill.empty() && model->ListPassiveSkill.front()) {
        second->color = Engine::Color(1, 1, 1, 1);
        if (icons)
            CellParts::SetSprite(skill2ndImage,
                                 icons->GetActiveSkillIcon(model->ListPassiveSkill.front()->Id));
        second->gameObject().SetActive(true);
        return;
    }
    // Without an active passive, the icon of the skill the hero could have is shown in grey,
    // provided its id is in the passive skill table. Otherwise the icon is hidden.
    Engine::Guarded([] { return std::string("LevelUpCharacterScene: the locked passive's icon"); },
                    [&] {
                        const std::string id = SecondSkillFallbackId(1);
                        const Server::SkillManager* skills =
                            Server() ? Server()->SkillManager.get() : nullptr;
                        if (skills && skills->DictPassiveSkill.contains(id)) {
                            second->color = Engine::Color(0.5f, 0.5f, 0.5f, 1);
                            if (icons)
                                CellParts::SetSprite(skill2ndImage, icons->GetActiveSkillIcon(id));
                            second->gameObject().SetActive(true);
                        } else {
                            second->gameObject().SetActive(false);
                        }
                    });
}

// Gives the id of the passive to show as locked. For the main character it is the skill of the
// worn armour, and passiveNumber plays no part. For other heroes the id is built from the
// configuration id: hero "X" with number 1 gives "X-P1". Missing data gives an empty id.
std::string LevelUpCharacterScene::SecondSkillFallbackId(int passiveNumber) const {
    const Game::Model::CharacterModel* model = currentCharacterModel.get();
    if (!model)
        return {};
    if (model->IsMainChar()) {
        const Server::SaveModel::User* user = CellParts::Document();
        const Server::ConfigAll* config = CellParts::Config();
        if (!user || !config)
            return {};
        const auto armor = user->inventory.equipmentCards.find(user->mainCharacter.armorInventoryId);
        if (armor == user->inventory.equipmentCards.end())
            return {};
        const auto* row = config->EquipmentConfigRef.Find(armor->second.equipmentId);
        return row ? row->skillId : std::string();
    }
    return Engine::Text::Format("{0}-P{1}", model->IdInConfig, passiveNumber);
}

// Resets the working amounts to what the player document holds, for the items that the next level
// costs; an item not held counts as 0. This throws away the spending of unsent taps, so it belongs
// only where those no longer count.
void LevelUpCharacterScene::UpdateTempResourceOwned() {
    tempResourceOwned.clear();
    const Server::SaveModel::User* user = CellParts::Document();
    if (!user || !currentCharacterModel)
        return;
    for (const auto& [id, amount] : GetLevelUpCost(currentCharacterModel->Level() + 1)) {
        const auto held = user->inventory.items.find(id);
        tempResourceOwned[id] = held == user->inventory.items.end() ? 0 : held->second;
    }
}

// Takes a localization key, not finished text. The message replaces the cost rows, and the button
// stays locked until ShowData enables it again.
void LevelUpCharacterScene::ShowErrorLimit(const std::string& key) {
    CellParts::SetText(errorText, Text(key));
    SetShown(requirementResources, false);
    SetInteractable(levelUpButton, false);
}

// Grows the list up to the requested index by copying the row template beside the first label:
// index 2 with one label present makes two copies. costText must exist, which
// CheckResourceRequirement tests before calling.
Engine::UI::Text& LevelUpCharacterScene::CostLabel(size_t index) {
    while (listCostTexts.size() <= index) {
        Engine::UI::Text* first = costText.Get();
        Engine::UI::Text* copy = costRowTemplate
                                     ? Engine::Instantiate(costRowTemplate, first->transform().parent())
                                           .GetComponent<Engine::UI::Text>()
                                     : nullptr;
        if (!copy)
            return *first;  // a layout without a row template shows one row
        listCostTexts.emplace_back(copy);
    }
    return *listCostTexts[index].Get();
}

// Decides whether one more level can be bought and fills the cost rows. The limits are tested from
// the level caps to the missing cost row, and the first that applies sets the message. This method
// only ever disables the button.
void LevelUpCharacterScene::CheckResourceRequirement() {
    const Server::ConfigAll* config = CellParts::Config();
    const Server::SaveModel::User* user = CellParts::Document();
    const Game::Model::CharacterModel* model = currentCharacterModel.get();
    if (!config || !user || !model || !costText)
        return;
    // This is the model's level, including taps not yet sent, so the limits also hold between two
    // requests.
    const int level = model->Level();
    const int cap = Rpg::Utils::Utilities::GetLevelLimitByStar(*config, model->Star);
    const std::vector<std::pair<std::string, std::int64_t>> cost = GetLevelUpCost(level + 1);
    // Two ceilings apply: the cap for the hero's stars and the number of rows in the cost table.
    // With 50 rows, level 49 passes the second test and level 50 stops.
    if (level >= cap || level >= static_cast<int>(config->LevelUpCost.size())) {
        ShowErrorLimit("STRING_MAX_LV");
        return;
    }
    // A follower may reach the main character's level but not exceed it: with the main character
    // at 10, a follower at 9 can be raised and one at 10 cannot.
    if (!model->IsMainChar() && level >= user->mainCharacter.level) {
        ShowErrorLimit("STRING_CANNOT_PASS_MAIN_CHAR_LV");
        return;
    }
    if (cost.empty()) {
        // No cost row for the next level (or one that does not read): nothing more is offered.
        Engine::Log::Error("LevelUpCharacterScene: there is no level-up cost for level " +
                           std::to_string(level + 1));
        ShowErrorLimit("STRING_MAX_LV");
        return;
    }
    const IconManager* icons = IconManager::Instance();
    for (size_t i = 0; i < cost.size(); ++i) {
        const auto& [id, needed] = cost[i];
        // The next level may cost an item that earlier levels did not. Its amount is then read
        // from the player document, while the items already tracked keep their reduced working
        // amounts.
        auto owned = tempResourceOwned.find(id);
        if (owned == tempResourceOwned.end()) {
            const auto held = user->inventory.items.find(id);
            owned =
                tempResourceOwned.emplace(id, held == user->inventory.items.end() ? 0 : held->second).first;
        }
        Engine::UI::Text& label = CostLabel(i);
        label.gameObject().SetActive(true);
        // Only the owned number turns red: holding 50 of 80 shows a red 50 followed by /80.
        label.text = owned->second < needed
                         ? Engine::Text::Format("<color=red>{0}</color>/{1}", owned->second, needed)
                         : Engine::Text::Format("{0}/{1}", owned->second, needed);
        // The icon and the tooltip are children looked up by name, and a row without them still
        // shows its numbers.
        if (Engine::Transform* icon = label.transform().Find("Icon"))
            if (auto* image = icon->gameObject().GetComponent<Engine::UI::Image>(); image && icons)
                image->sprite = icons->GetItemIcon(id) ? icons->GetItemIcon(id)->name() : std::string();
        if (Engine::Transform* tip = label.transform().Find("Tip"))
            if (auto* tooltip = tip->gameObject().GetComponent<Ui::ToolTip>())
                tooltip->SetKeyForItem(id);
        // One item in short supply is enough to lock the button, whatever the other rows say.
        if (owned->second < needed)
            SetInteractable(levelUpButton, false);
    }
    // Rows left over from a more expensive level are hidden rather than destroyed: after three
    // costs followed by two, the label at index 2 is switched off and can be reused.
    for (size_t i = cost.size(); i < listCostTexts.size(); ++i)
        if (Engine::UI::Text* label = listCostTexts[i].Get())
            label->gameObject().SetActive(false);
}

void LevelUpCharacterScene::OnLevelUpClicked() {
    LevelUpTemp();
}

// Raises the level on this client only: it reduces the working amounts, updates the model and the
// texts, and counts the tap. The player document is left alone until the server has answered.
void LevelUpCharacterScene::LevelUpTemp() {
    Server::ServerManager* server = Server();
    Game::Model::CharacterModel* model = currentCharacterModel.get();
    if (!server || !server->DataConfigs || !server->SkillManager || !model)
        return;
    // The old level is kept because both the cost lookup and the gains text need it after the
    // model has changed.
    const int before = model->Level();
    for (const auto& [id, amount] : GetLevelUpCost(before + 1)) {
        std::int64_t& working = tempResourceOwned[id];
        working -= amount;
        // The HUD shows the reduced amount at once, although the saved amount has not changed.
        HeroScreenCalls::SetTemporaryCurrency(id, working);
    }
    Engine::Guarded([] { return std::string("LevelUpCharacterScene: raising the level"); },
                    [&] { model->Level(before + 1, *server->DataConfigs, *server->SkillManager); });
    // Both calls read the new level. The second one locks the button again when the following
    // level is capped or too expensive.
    SetTextStat();
    CheckResourceRequirement();
    ShowEffect(before);
    HeroScreenCalls::PlayUiSound(kLevelUpCharacterSound, gameObject());
    // Each tap adds one, so three taps become a single request with levelAmount 3.
    ++delayLevelUpAmount;
    // During the tutorial the first tap is enough to move on to the step that points at the back
    // button.
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->CurrentPart() == TutorialManager::IntroPartLevelUp)
        tutorial->ResumeTutorial(TutorialManager::IntroLevelUpBack);
}

void LevelUpCharacterScene::ShowEffect(int levelBefore) {
    if (!particleList.empty()) {
        // The index wraps around the list, so with two systems the order is 0, 1, 0 and so on. A
        // system that no longer exists is skipped, but the index still moves on.
        particleListIndex %= static_cast<int>(particleList.size());
        if (Engine::ParticleSystem* particle = particleList[static_cast<size_t>(particleListIndex)].Get())
            particle->Play();
        particleListIndex = (particleListIndex + 1) % static_cast<int>(particleList.size());
    }
    const Server::ConfigAll* config = CellParts::Config();
    const Game::Model::CharacterModel* model = currentCharacterModel.get();
    if (!config || !model)
        return;
    const int level = model->Level();
    // The gain is the value at the new level minus the value at the old one, for the same stars
    // and growth. If the formula gives 110 before and 120 after, the text shows +10. Equipment
    // bonuses are not part of it.
    const int atk =
        Calculator::CalculatorAttackByLevel(*config, model->Attack, level, model->Star, model->AtkGrowth) -
        Calculator::CalculatorAttackByLevel(*config, model->Attack, levelBefore, model->Star,
                                            model->AtkGrowth);
    const int hp =
        Calculator::CalculatorHpByLevel(*config, model->MaxHp, level, model->Star, model->HpGrowth) -
        Calculator::CalculatorHpByLevel(*config, model->MaxHp, levelBefore, model->Star, model->HpGrowth);
    const int def =
        Calculator::CalculatorDefByLevel(*config, model->Defence, level, model->Star, model->DefGrowth) -
        Calculator::CalculatorDefByLevel(*config, model->Defence, levelBefore, model->Star, model->DefGrowth);
    CellParts::SetText(effectText, Engine::Text::Format("{0}+{1}\n{2}+{3}\n{4}+{5}", Text("STRING_ATK"), atk,
                                                        Text("STRING_HP"), hp, Text("STRING_DEF"), def));
    // The sequence handle is kept in the member, so the next tap can stop this animation and
    // restart it from the stored position.
    if (Engine::UI::CanvasGroup* group = fxRoot.Get())
        PlayGainsText(*group, originalFxPos, effectSequence);
}

// Sends the unsent levels, if there are any, and completes once the answer has been handled. The
// screen can be destroyed during a wait, so members are reached through `self` after each one.
Engine::Task<void> LevelUpCharacterScene::CheckDelayLevelUp() {
    Engine::Ref<LevelUpCharacterScene> self(this);
    if (flushing_) {
        // One request at a time: a second flush waits for the answer to the first, which clears the
        // count, instead of sending the same levels again.
        auto answered = Engine::WaitUntil([self] { return !self || !self->flushing_; });
        co_await answered;
        co_return;
    }
    if (delayLevelUpAmount <= 0)
        co_return;
    // Set before the request starts, so that a call arriving meanwhile takes the waiting branch
    // above.
    flushing_ = true;
    Engine::Task<void> sent = LevelUp();
    co_await sent;
    if (self)
        self->flushing_ = false;
}

// Sends the counted levels for the current card and applies the answer. Results for the player
// document are written whether or not the screen still exists; the widgets are updated only if it
// does.
Engine::Task<void> LevelUpCharacterScene::LevelUp() {
    Engine::Ref<LevelUpCharacterScene> self(this);
    Server::ServerManager* server = Server();
    if (!server)
        co_return;
    Server::RequestModel::LevelUpRequest request;
    request.characterCardId = currentInventoryCard.genId;
    request.levelAmount = delayLevelUpAmount;
    // Kept separately because the screen may show another hero by the time the answer arrives.
    const std::string sentFor = currentInventoryCard.genId;
    auto call = server->LevelUp(request);
    Server::ResponseModel::LevelUpResponse response;
    std::exception_ptr failure;
    try {
        response = co_await call;
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation is passed on to the caller and not reported to the player as a server
        // error.
        throw;
    } catch (...) {
        // C++ does not allow co_await inside a catch block, so the exception is stored and the
        // error popup is awaited further down.
        failure = std::current_exception();
    }
    if (failure) {
        Engine::LogFailure("LevelUpCharacterScene: sending the level-ups", failure);
        response.errorMessage = "STRING_ERROR_UNEXPECTED";
    }
    // The manager and its documents are fetched again because they may have been replaced during
    // the wait.
    Server::ServerManager* now = Server();
    Server::SaveModel::User* user = now ? now->SaveData.get() : nullptr;
    const Server::ConfigAll* config = now ? now->DataConfigs.get() : nullptr;
    // A refused request, a thrown error and a missing document all take this path.
    if (!response.errorMessage.empty() || !user || !config) {
        Engine::Task<void> shown = ServerFlow::ShowServerError(response);
        co_await shown;
        if (!self)
            co_return;
        // The failed levels are dropped, not kept for another attempt.
        self->delayLevelUpAmount = 0;
        // The raised level was only local: the stored card is shown again, and the HUD the owned
        // amounts.
        if (self->currentInventoryCard.genId == sentFor)
            self->ShowData(self->currentInventoryCard);
        // This follows ShowData, so the amounts are looked up for the restored level, and the loop
        // then sets the HUD back to the same figures.
        self->UpdateTempResourceOwned();
        for (const auto& [id, amount] : self->tempResourceOwned)
            HeroScreenCalls::SetTemporaryCurrency(id, amount);
        co_return;
    }
    const int sentAmount = request.levelAmount;
    // The decision uses the id in the answer, not the card on screen, since the two can differ.
    const bool isMain =
        !config->MainCharacter.empty() && response.characterCardId == config->MainCharacter.front().id;
    bool known = isMain;
    if (isMain) {
        // The answer carries the level reached and not an increase, so it is assigned. The
        // campaign quest for hero level is reported only for the main character.
        user->mainCharacter.level = response.newLevel;
        StoreCalls::UpdateCampaignQuestProgress(Server::Enum::CampaignQuestType::ReachHeroLevel,
                                                response.newLevel);
    } else if (auto card = user->inventory.characterCards.find(response.characterCardId);
               card != user->inventory.characterCards.end()) {
        card->second.level = response.newLevel;
        known = true;
    } else {
        Engine::Log::Warning("LevelUpCharacterScene: the level-up answer names the hero card \"" +
                             response.characterCardId + "\", which the player lacks; skipped");
    }
    // The team power is recalculated after the new level has been stored, as the level feeds into
    // it.
    HeroScreenCalls::UpdateCombatPowerAllTeam();
    ServerFlow::WriteTotals(response.itemsRemain);
    if (response.totem)
        Engine::Guarded("LevelUpCharacterScene: the answer's totem",
                        [&] { now->UpdateTotem(*response.totem, response.totemSlotPower); });
    // The quest counts levels, so a request for three levels advances it by three.
    StoreCalls::UpdateQuestProgress(Server::Enum::QuestType::LevelUpHero, sentAmount);
    // The player document is complete at this point; everything below concerns only the screen.
    if (!self)
        co_return;
    // The shown card takes the level from the answer only if it is the same hero, and the server's
    // level then replaces the locally raised one.
    if (known && self->currentInventoryCard.genId == response.characterCardId) {
        self->currentInventoryCard.level = response.newLevel;
        if (self->currentCharacterModel && now->SkillManager)
            Engine::Guarded("LevelUpCharacterScene: the answer's level", [&] {
                self->currentCharacterModel->Level(response.newLevel, *config, *now->SkillManager);
            });
    }
    self->SetTextStat();
    // The working amounts are read again before the check, so it compares the cost with the totals
    // just received.
    self->UpdateTempResourceOwned();
    self->CheckResourceRequirement();
    self->delayLevelUpAmount = 0;
}

// `direction` is 1 for the next hero and -1 for the previous one. Taps are ignored while an
// earlier navigation or equipment tap is still waiting for its flush.
void LevelUpCharacterScene::OnNavigateButtonClicked(int direction) {
    if (busy_)
        return;
    Engine::Forget(Navigate(direction));
}

// Settles the unsent levels before an action that leaves the current hero. False means the screen
// was destroyed during the wait, and the caller must then stop without touching its members.
Engine::Task<bool> LevelUpCharacterScene::FlushFirst() {
    Engine::Ref<LevelUpCharacterScene> self(this);
    busy_ = true;
    Engine::Task<void> flushed = CheckDelayLevelUp();
    co_await flushed;
    if (!self)
        co_return false;
    self->busy_ = false;
    co_return true;
}

// The flush comes first because the request takes its hero id from currentInventoryCard, which
// ShowData replaces. Doing it the other way round would book the levels on the next hero.
Engine::Task<void> LevelUpCharacterScene::Navigate(int direction) {
    Engine::Ref<LevelUpCharacterScene> self(this);
    Engine::Task<bool> flushed = FlushFirst();
    if (!co_await flushed)
        co_return;
    FormationScene* host = self->formationScene.Get();
    if (!host)
        co_return;
    const std::optional<Card> next = host->MoveNextCharacter(direction);
    if (!next)
        co_return;
    self->ShowData(*next);
    // An open story panel follows to the new hero; ShowLibraryInfo closes it if that hero is still
    // locked.
    if (Engine::GameObject* story = self->libraryInfoObject.Get(); story && story->activeSelf())
        self->ShowLibraryInfo(next->characterId);
}

void LevelUpCharacterScene::OnEquipmentClicked(int index) {
    const Server::SaveModel::User* user = CellParts::Document();
    const Server::SaveModel::InventoryEquipmentCard* card =
        user ? HeroScreenCalls::WornEquipmentCard(*user, index) : nullptr;
    if (!card) {
        Engine::Log::Info("Null equipment");
        return;
    }
    if (busy_)
        return;
    Engine::Forget(OpenEquipment(*card));
}

// The card is taken by value because the caller's pointer leads into the player document, which
// can change while the flush is being answered.
Engine::Task<void> LevelUpCharacterScene::OpenEquipment(Server::SaveModel::InventoryEquipmentCard card) {
    Engine::Ref<LevelUpCharacterScene> self(this);
    Engine::Task<bool> flushed = FlushFirst();
    if (!co_await flushed)
        co_return;
    Screens* screens = Screens::Instance();
    if (!screens)
        co_return;
    auto data = std::make_shared<EquipmentInfoScene::EquipmentSceneData>();
    data->SelectedCard = std::move(card);
    auto answer = screens->PopupWithReturnedData(Global::SceneName::EquipmentInfo, data);
    const std::shared_ptr<Rpg::SceneManager::ReturnedData> returned = co_await answer;
    // The popup is awaited, and only the result 1 causes the hero to be shown again.
    if (self && returned && returned->Result == 1)
        self->ShowData(self->currentInventoryCard);
}

// The new value reaches the player document inside RefreshMainCharData, which reads the toggle
// itself.
void LevelUpCharacterScene::OnChangeToggleShowHead(bool value) {
    isShowHeadgear = value;
    RefreshMainCharData();
}

// An empty id opens nothing, so callers may pass one for a hero without that skill.
void LevelUpCharacterScene::OpenSkillToolTip(const std::string& skillId) {
    Screens* screens = Screens::Instance();
    if (!screens || skillId.empty())
        return;
    auto data = std::make_shared<PopupSkillToolTip::SkillToolTipData>();
    data->SkillId = skillId;
    Engine::Forget(screens->Popup(Global::SceneName::SkillToolTip, data));
}

void LevelUpCharacterScene::On1stSkillClicked() {
    const Game::Model::CharacterModel* model = currentCharacterModel.get();
    if (model && model->ActiveSkillModel)
        OpenSkillToolTip(model->ActiveSkillModel->Id);
}

void LevelUpCharacterScene::On2ndSkillClicked() {
    const Game::Model::CharacterModel* model = currentCharacterModel.get();
    if (!model)
        return;
    if (!model->ListPassiveSkill.empty() && model->ListPassiveSkill.front())
        OpenSkillToolTip(model->ListPassiveSkill.front()->Id);
    else
        OpenSkillToolTip(Engine::Text::Format("{0}-P{1}", model->IdInConfig, 0));
}

void LevelUpCharacterScene::OnClickBtnInfo() {
    if (Ui::ToolTipController* tips = Ui::ToolTipController::Instance())
        tips->ShowToolTipMessage(Text("TOOLTIP_ICON_" + currentInventoryCard.characterId));
}

void LevelUpCharacterScene::OnStoryClicked() {
    ShowLibraryInfo(currentInventoryCard.characterId);
}

// A locked hero closes the panel, an unlocked one shows its story, and the reward part appears
// only while the reward is unclaimed.
void LevelUpCharacterScene::ShowLibraryInfo(const std::string& characterId) {
    const Server::SaveModel::User* user = CellParts::Document();
    const Server::ConfigAll* config = CellParts::Config();
    bool unlocked = false;
    bool claimed = false;
    if (user) {
        if (auto entry = user->library.unlockedCharacters.find(characterId);
            entry != user->library.unlockedCharacters.end()) {
            unlocked = true;
            claimed = entry->second.claimedReward;
        }
    }
    CellParts::SetText(storyText, Text("STORY_" + characterId));
    SetShown(rewardLibraryPanel, unlocked && !claimed);
    if (unlocked && !claimed && config && !config->FeatureConstant.empty()) {
        const auto reward = CostText::ParseCost(config->FeatureConstant.front().libraryReward);
        // The cell can show one item, so it is filled only when the reward text holds exactly one
        // entry. The amount is capped at INT32_MAX before it is narrowed to int.
        if (RewardItems* cell = rewardLibraryItem.Get(); cell && reward && reward->size() == 1)
            cell->Init(reward->front().first,
                       static_cast<int>(std::min<std::int64_t>(reward->front().second, INT32_MAX)));
        else if (!reward)
            Engine::Log::Error("LevelUpCharacterScene: the library reward \"" +
                               config->FeatureConstant.front().libraryReward + "\" does not read");
    }
    SetShown(libraryInfoObject, unlocked);
}

// A second tap while a claim is waiting is ignored, so the same reward is not requested twice at
// once.
void LevelUpCharacterScene::OnClaimLibraryRewardClicked() {
    if (claiming_)
        return;
    Engine::Forget(ClaimLibraryReward());
}

Engine::Task<void> LevelUpCharacterScene::ClaimLibraryReward() {
    Engine::Ref<LevelUpCharacterScene> self(this);
    Server::ServerManager* server = Server();
    if (!server)
        co_return;
    claiming_ = true;
    Server::RequestModel::LibraryClaimRewardRequest request;
    request.characterId = currentInventoryCard.characterId;
    // Copied because the player may have moved to another hero by the time the answer is handled.
    const std::string id = currentInventoryCard.characterId;
    std::map<std::string, int> rewards;
    auto call = server->LibraryClaimReward(request);
    auto flow =
        ServerFlow::Run("claiming a library reward", std::move(call),
                        [&id, &rewards](const Server::ResponseModel::LibraryClaimRewardResponse& response) {
                            ServerFlow::WriteTotals(response.itemsRemain);
                            rewards = response.itemsReward;
                            Server::ServerManager* now = Server::ServerManager::Instance();
                            if (now && now->SaveData)
                                now->SaveData->library.unlockedCharacters[id].claimedReward = true;
                        });
    const bool claimed = co_await flow;
    // Released on success and on failure alike, so a failed claim can be tried again.
    if (self)
        self->claiming_ = false;
    if (!claimed)
        co_return;
    if (self)
        SetShown(self->rewardLibraryPanel, false);
    if (Screens* screens = Screens::Instance()) {
        auto data = std::make_shared<PopupReward::PopupRewardData>();
        for (const auto& [item, amount] : rewards)
            data->DictRewardItems.Set(item, amount);
        // The reward popup is awaited, so the red dot is cleared only afterwards.
        auto shown = screens->PopupAndClose(Global::SceneName::PopupReward, data);
        co_await shown;
    }
    if (self)
        SetShown(self->storyRedDot, false);
    // The claim is already in the player document, so the HUD can recheck its own marker even if
    // this screen no longer exists.
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->CheckLibraryNotification();
}

// With the story panel open, going back only closes that panel; leaving the screen takes another
// press. Further presses during the wait in Leave are ignored.
void LevelUpCharacterScene::OnKeyBack() {
    if (Engine::GameObject* story = libraryInfoObject.Get(); story && story->activeSelf()) {
        story->SetActive(false);
        return;
    }
    if (leaving_)
        return;
    Engine::Forget(Leave());
}

Engine::Task<void> LevelUpCharacterScene::Leave() {
    Engine::Ref<LevelUpCharacterScene> self(this);
    leaving_ = true;
    // The shared preview is hidden before the wait, so the model does not stay visible while the
    // server answers.
    if (Character3DViewUI* preview = Character3DViewUI::Instance())
        preview->Hide();
    Engine::Task<void> flushed = CheckDelayLevelUp();
    co_await flushed;
    if (!self)
        co_return;
    self->leaving_ = false;
    // Set only after the flush, so whoever waits for this flag finds the level-ups already
    // settled. Closing the screen is the last step.
    self->IsAsyncComplete = true;
    if (Screens* screens = Screens::Instance())
        screens->Close();
}

}  // namespace Brennic::Ui::InGame
