/*
 * Runs the forge, where three pieces of the same equipment become one of the next grade. The
 * save's forgeable cards are sorted into baseViewData, filtered into currentViewData and drawn
 * through a pool of card objects. Taps move cards in and out of three slots, and SynBlockData then
 * derives the list marks, the preview and the confirm button from those slots. Confirming sends
 * the slotted ids to the server, applies the reply to the save, reloads the list and plays the
 * result panel. OnKeyBack either leaves the scene, skips the running animation or closes the panel
 * and shows the refunds.
 */
#include "ui/heroes/BlackSmithScene.h"

#include <algorithm>
#include <charconv>
#include <regex>
#include <stdexcept>

#include "battle/logic/director/CoreManager.h"
#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "model/request/HeroRequests.h"
#include "model/response/HeroResponses.h"
#include "platform/anim/Animator.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "server/rules/CalculatorCombatPower.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/herowidgets/PopupSkillToolTip.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/questprogress/QuestManager.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Card = BlackSmithScene::Card;

// Only a starting size: SetDataView makes more card objects when the list is longer.
constexpr int kPooledCards = 50;
constexpr float kSlotsEmptyDelay = 2.5f;
constexpr float kLineOffsetX = -74;

using CellParts::Config;
using CellParts::SetText;

// Null when the config is not loaded or has no such id, so callers test the row before using it.
const Server::ConfigModel::EquipmentConfig* RowOf(const std::string& equipmentId) {
    const Server::ConfigAll* config = Config();
    return config ? config->EquipmentConfigRef.Find(equipmentId) : nullptr;
}

// The cap depends on the row's rarity alone, so two pieces of equal rarity share it. 0 stands for
// an unknown cap.
int MaxLevelOf(const Server::ConfigModel::EquipmentConfig& row) {
    const Server::ConfigAll* config = Config();
    const auto* max = config ? config->EquipmentMaxLvlConfigRef.Find(row.rarity) : nullptr;
    return max ? max->maxLevel : 0;
}

}  // namespace

// --- Class-wide rules ----------------------------------------------------------------------------------

std::string BlackSmithScene::NextGradeId(const std::string& equipmentId) {
    // Characters 3 and 4 hold the grade and the first three are kept, so "ABC04" gives "ABC05" and
    // "ABC09" gives "ABC10". Anything after the fifth character is dropped. The result is only a
    // computed id; callers must look it up to learn whether that grade exists.
    if (equipmentId.size() < 5)
        return {};
    int grade = 0;
    const char* first = equipmentId.data() + 3;
    const auto [end, error] = std::from_chars(first, first + 2, grade);
    // from_chars stops at the first character that is not a digit, so the end check turns away an
    // id such as "ABC4x", which would otherwise be read as grade 4.
    if (error != std::errc() || end != first + 2)
        return {};
    return Engine::Text::Format("{0}{1:D2}", equipmentId.substr(0, 3), grade + 1);
}

// A card qualifies when its own row and the row of its next grade are both in the config, which
// leaves out top-grade pieces. The cards are copies, so the list stays usable when the save
// changes.
std::vector<Card> BlackSmithScene::GetAvailableUpgradeEquipmentCard() {
    std::vector<Card> cards;
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = Config();
    if (!server || !server->SaveData || !config)
        return cards;
    for (const auto& [genId, card] : server->SaveData->inventory.equipmentCards) {
        const auto* row = config->EquipmentConfigRef.Find(card.equipmentId);
        if (!row)
            continue;
        const std::string next = NextGradeId(row->equipmentId);
        if (!next.empty() && config->EquipmentConfigRef.Contains(next))
            cards.push_back(card);
    }
    return cards;
}

// Returns the genIds of cards the player holds enough of to forge. It counts the whole inventory,
// not the filtered list, so a card's notice mark is the same under every filter.
std::set<std::string> BlackSmithScene::GetUpgradableCards() {
    std::set<std::string> upgradable;
    std::vector<Card> cards = GetAvailableUpgradeEquipmentCard();
    if (cards.size() < static_cast<size_t>(NumberRequireToUpgrade))
        return upgradable;
    std::stable_sort(cards.begin(), cards.end(),
                     [](const Card& a, const Card& b) { return a.equipmentId < b.equipmentId; });
    // Sorting has put equal ids side by side, so each pass takes one run from start to end. With
    // three "ABC04" and two "ABC05", the first run adds three genIds and the second adds none.
    for (size_t start = 0; start < cards.size();) {
        size_t end = start;
        while (end < cards.size() && cards[end].equipmentId == cards[start].equipmentId)
            ++end;
        if (end - start >= static_cast<size_t>(NumberRequireToUpgrade)) {
            for (size_t i = start; i < end; ++i)
                upgradable.insert(cards[i].genId);
        }
        start = end;
    }
    return upgradable;
}

// --- Lifecycle -----------------------------------------------------------------------------------------

std::string BlackSmithScene::SceneName() const {
    return std::string(Global::SceneName::Blacksmith);
}

void BlackSmithScene::OnAwake() {
    dictRefundItem.clear();
    // The position in this list is the slot index handed to SetCallBack and expected by
    // OnTapEquipmentSlot.
    listEquipmentCardSlot = {equipmentCardSlot1, equipmentCardSlot2, equipmentCardSlot3};
    if (cardTemplate) {
        for (int i = 0; i < kPooledCards; ++i) {
            Engine::GameObject& made = Engine::Instantiate(*cardTemplate, cardParent.Get());
            made.SetActive(false);
            if (auto* controller = made.GetComponent<EquipmentCardController>())
                equipmentCardCache.emplace_back(controller);
        }
    }
    for (int i = 0; i < NumberRequireToUpgrade; ++i) {
        if (EquipmentCardController* slot = listEquipmentCardSlot[i].Get())
            slot->SetCallBack(i, *this);
    }
    // The preview is no real slot: OnTapEquipmentSlot ignores an index of -1.
    if (EquipmentCardController* preview = equipmentCardSlotResult.Get())
        preview->SetCallBack(-1, *this);
    // The listeners hold a Ref and test it before each use, because a button or toggle event could
    // otherwise reach a scene that has been destroyed.
    Engine::Ref<BlackSmithScene> self(this);
    if (Engine::UI::Button* back = backButton.Get())
        back->onClick.AddListener([self] {
            if (self)
                self->OnKeyBack();
        });
    if (Engine::UI::Button* confirm = confirmButton.Get())
        confirm->onClick.AddListener([self] {
            if (self)
                self->OnTapConfirm();
        });
    for (int index = -1; index <= 3; ++index) {
        if (Engine::UI::Toggle* toggle = ToggleOf(index))
            toggle->onValueChanged.AddListener([self, index](bool isOn) {
                if (self)
                    self->OnChangeToggle(isOn, index);
            });
    }
}

// Indexes 0 to 3 must stay equal to the numeric values of typeEquip, because ApplyFilter casts
// that field straight to an index. -1 is the "all" toggle.
Engine::UI::Toggle* BlackSmithScene::ToggleOf(int index) const {
    switch (index) {
        case -1:
            return filterAllToggle.Get();
        case 0:
            return filterWeaponToggle.Get();
        case 1:
            return filterArmorToggle.Get();
        case 2:
            return filterHeadgearToggle.Get();
        case 3:
            return filterTrinketToggle.Get();
        default:
            return nullptr;
    }
}

void BlackSmithScene::OnShown() {
    if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
        hud->ChangeShowSetting(MainMenu::OverlayShowSetting::None);
    // The order matters: ApplyFilter copies from baseViewData, which LoadDataFromSave has to
    // refresh first. The confirm button is switched off below to match the emptied slots, and
    // SynBlockData switches it on again once three are filled.
    LoadDataFromSave();
    ApplyFilter();
    EmptySlots();
    if (EquipmentCardController* preview = equipmentCardSlotResult.Get())
        preview->ShowData(std::nullopt, std::nullopt);
    if (Engine::UI::Button* confirm = confirmButton.Get())
        confirm->interactable = false;
    IsAsyncComplete = true;
    if (Engine::UI::ScrollRect* scroll = scrollView.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
}

void BlackSmithScene::OnHidden() {
    for (const auto& pooled : equipmentCardCache) {
        if (EquipmentCardController* controller = pooled.Get())
            controller->SetSelected(false);
    }
    // Drops refunds that were not shown, so they cannot turn up on a later visit.
    dictRefundItem.clear();
}

// Touches the slots only. The marks in the list, the preview and the confirm button keep their
// state until the caller resets them or runs SynBlockData.
void BlackSmithScene::EmptySlots() {
    for (const auto& slot : listEquipmentCardSlot) {
        if (EquipmentCardController* controller = slot.Get())
            controller->ShowData(std::nullopt, std::nullopt);
    }
}

// --- The list ---------------------------------------------------------------------------------------------

void BlackSmithScene::LoadDataFromSave() {
    baseViewData = GetAvailableUpgradeEquipmentCard();
    // Higher rarity comes first, then the lower equipment type, then the higher level. genId
    // settles the remaining ties, so the order does not depend on how the inventory is stored.
    std::stable_sort(baseViewData.begin(), baseViewData.end(), [](const Card& x, const Card& y) {
        const auto* a = RowOf(x.equipmentId);
        const auto* b = RowOf(y.equipmentId);
        if (a && b && a->rarity != b->rarity)
            return a->rarity > b->rarity;
        if (a && b && a->typeEquip != b->typeEquip)
            return a->typeEquip < b->typeEquip;
        if (x.level != y.level)
            return x.level > y.level;
        return x.genId < y.genId;
    });
}

// A missing "all" toggle counts as switched on, so the full list is shown. Otherwise a card stays
// only if the toggle of its type is on; a type outside 0 to 3 has no toggle and is left out.
void BlackSmithScene::ApplyFilter() {
    const Engine::UI::Toggle* all = filterAllToggle.Get();
    if (!all || all->isOn()) {
        currentViewData = baseViewData;
    } else {
        currentViewData.clear();
        for (const Card& card : baseViewData) {
            const auto* row = RowOf(card.equipmentId);
            const Engine::UI::Toggle* toggle = row ? ToggleOf(static_cast<int>(row->typeEquip)) : nullptr;
            if (toggle && toggle->isOn())
                currentViewData.push_back(card);
        }
    }
    SetDataView();
}

void BlackSmithScene::SetDataView() {
    // Every pooled object is hidden first, so that a shorter list leaves no cards of the previous
    // one on screen.
    for (const auto& pooled : equipmentCardCache) {
        if (EquipmentCardController* controller = pooled.Get())
            controller->gameObject().SetActive(false);
    }
    while (equipmentCardCache.size() < currentViewData.size() && cardTemplate) {
        Engine::GameObject& made = Engine::Instantiate(*cardTemplate, cardParent.Get());
        made.SetActive(false);
        auto* controller = made.GetComponent<EquipmentCardController>();
        // Without the controller component the pool would never grow, and the loop would go on
        // making objects for ever.
        if (!controller)
            break;
        equipmentCardCache.emplace_back(controller);
    }
    const std::set<std::string> upgradable = GetUpgradableCards();
    size_t next = 0;
    for (const Card& card : currentViewData) {
        // Steps over pooled cards that have been destroyed. The pool's size still counts them, so
        // a list can run out of live entries; the check below then ends the drawing early.
        while (next < equipmentCardCache.size() && !equipmentCardCache[next])
            ++next;
        if (next >= equipmentCardCache.size())
            break;
        EquipmentCardController& controller = *equipmentCardCache[next++];
        controller.InitWithEquipmentData(*this, card);
        controller.ShowNotify(upgradable.contains(card.genId));
    }
    if (Engine::UI::ScrollRect* scroll = scrollView.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
}

// Keeps "all" and the type toggles exclusive. Turning "all" on clears the four types, turning a
// type on clears "all", and "all" cannot be turned off while no type is on. Turning a type off
// changes no other toggle.
void BlackSmithScene::OnChangeToggle(bool newValue, int index) {
    Engine::UI::Toggle* all = filterAllToggle.Get();
    if (index == -1 && newValue) {
        for (int type = 0; type <= 3; ++type) {
            if (Engine::UI::Toggle* toggle = ToggleOf(type))
                toggle->SetIsOn(false);
        }
    } else if (index == -1) {
        bool anyType = false;
        for (int type = 0; type <= 3; ++type) {
            const Engine::UI::Toggle* toggle = ToggleOf(type);
            anyType = anyType || (toggle && toggle->isOn());
        }
        if (!anyType && all)
            all->SetIsOn(true);
    } else if (newValue && all) {
        all->SetIsOn(false);
    }
    ApplyFilter();
    // Redrawing has bound the pooled objects to other cards, so their selected and disabled marks
    // must be worked out again from the slots.
    SynBlockData();
}

// --- Selection ---------------------------------------------------------------------------------------------

void BlackSmithScene::OnTapEquipmentCard(EquipmentCardController& card) {
    // A tap works as a switch: a card already in a slot is taken out, another goes into the first
    // empty slot. With all three slots full nothing is placed.
    const std::optional<Card> data = card.CurrentInventoryEquipmentCard;
    if (!data)
        return;
    for (const auto& slot : listEquipmentCardSlot) {
        EquipmentCardController* controller = slot.Get();
        // Compared by genId, since the pieces to be forged share their equipmentId and only genId
        // tells them apart.
        if (controller && controller->CurrentInventoryEquipmentCard &&
            controller->CurrentInventoryEquipmentCard->genId == data->genId) {
            controller->ShowData(std::nullopt, std::nullopt);
            SynBlockData();
            return;
        }
    }
    for (const auto& slot : listEquipmentCardSlot) {
        EquipmentCardController* controller = slot.Get();
        if (controller && !controller->CurrentInventoryEquipmentCard) {
            controller->ShowData(data, std::nullopt);
            break;
        }
    }
    SynBlockData();
}

// Takes a card back out by tapping its slot. The list may not contain that card under the current
// filter; the search then finds nothing and the slot is emptied all the same.
void BlackSmithScene::OnTapEquipmentSlot(int index) {
    EquipmentCardController* slot =
        index >= 0 && index < NumberRequireToUpgrade ? listEquipmentCardSlot[index].Get() : nullptr;
    if (!slot || !slot->CurrentInventoryEquipmentCard)
        return;
    const std::string genId = slot->CurrentInventoryEquipmentCard->genId;
    for (const auto& pooled : equipmentCardCache) {
        EquipmentCardController* controller = pooled.Get();
        if (controller && controller->CurrentInventoryEquipmentCard &&
            controller->CurrentInventoryEquipmentCard->genId == genId) {
            controller->SetSelected(false);
            break;
        }
    }
    slot->ShowData(std::nullopt, std::nullopt);
    SynBlockData();
}

// Rebuilds everything that depends on the slots from the slots themselves, so it can be called
// after any change and in any state. The first filled slot decides which equipmentId may be
// combined: other cards in the list are disabled, and matching ones are marked selected if they
// are slotted.
void BlackSmithScene::SynBlockData() {
    std::optional<std::string> selectedId;
    std::set<std::string> slotted;
    int filled = 0;
    int level = 0;
    std::optional<Card> first;
    for (const auto& slot : listEquipmentCardSlot) {
        const EquipmentCardController* controller = slot.Get();
        if (!controller || !controller->CurrentInventoryEquipmentCard)
            continue;
        const Card& card = *controller->CurrentInventoryEquipmentCard;
        if (!first)
            first = card;
        if (!selectedId)
            selectedId = card.equipmentId;
        slotted.insert(card.genId);
        level = std::max(level, card.level);
        ++filled;
    }
    for (const auto& pooled : equipmentCardCache) {
        EquipmentCardController* controller = pooled.Get();
        // Inactive objects are spare pool entries that may still hold a card from an earlier list.
        if (!controller || !controller->gameObject().activeSelf())
            continue;
        if (!selectedId) {
            controller->SetDisable(false);
            controller->SetSelected(false);
        } else if (controller->CurrentInventoryEquipmentCard &&
                   controller->CurrentInventoryEquipmentCard->equipmentId == *selectedId) {
            controller->SetSelected(slotted.contains(controller->CurrentInventoryEquipmentCard->genId));
        } else {
            controller->SetDisable(true);
            controller->SetSelected(false);
        }
    }
    if (EquipmentCardController* preview = equipmentCardSlotResult.Get()) {
        const auto* row = first ? RowOf(first->equipmentId) : nullptr;
        if (first && row) {
            // The preview is no owned card, so it has no genId. Its level is the highest among the
            // slotted cards and at least 1: levels 3, 7 and 5 preview as 7.
            previewResultData.genId.clear();
            previewResultData.equipmentId = NextGradeId(row->equipmentId);
            previewResultData.level = std::max(level, 1);
            preview->ShowData(previewResultData, previewResultData.equipmentId);
        } else {
            preview->ShowData(std::nullopt, std::nullopt);
        }
    }
    // More than two means all three slots, the same number that RequestBlacksmith insists on
    // before it sends anything.
    if (Engine::UI::Button* confirm = confirmButton.Get())
        confirm->interactable = filled > 2;
}

// --- The forge
// --------------------------------------------------------------------------------------------------

void BlackSmithScene::OnTapConfirm() {
    Engine::Forget(RequestBlacksmith());
}

// Sends the forge request and carries its result into the save and onto the screen. forging_ turns
// away a second tap while a request is still under way, so the same cards are not sent twice.
Engine::Task<void> BlackSmithScene::RequestBlacksmith() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (forging_ || !server || !server->SaveData || !server->DataConfigs)
        co_return;
    std::vector<std::string> ids;
    for (const auto& slot : listEquipmentCardSlot) {
        const EquipmentCardController* controller = slot.Get();
        if (controller && controller->CurrentInventoryEquipmentCard)
            ids.push_back(controller->CurrentInventoryEquipmentCard->genId);
    }
    if (ids.size() != static_cast<size_t>(NumberRequireToUpgrade))
        co_return;
    // Taken before the wait, because the scene can be destroyed while the server answers. After
    // the wait no field may be touched until this has been tested.
    Engine::Ref<BlackSmithScene> self(this);
    forging_ = true;
    // A refund belongs to the forge that gave it, never to a later one.
    dictRefundItem.clear();
    // Copied now, because the forge erases the material from the save while the result panel still
    // needs its old values.
    std::optional<Card> current;
    if (const EquipmentCardController* slot = listEquipmentCardSlot[0].Get())
        current = slot->CurrentInventoryEquipmentCard;
    std::optional<Card> result;
    // Written into the screen only once the flow is over: the screen may be gone by then.
    std::map<std::string, int> refunds;
    Server::RequestModel::BlackSmithRequest request;
    request.materialsEquipmentCardIds = ids;
    Engine::Task<Server::ResponseModel::BlackSmithResponse> call = server->BlackSmith(request);
    // The callback captures by reference, which holds because its captured locals live in this
    // coroutine until the awaited flow ends. It must not use the scene's own fields, as the scene
    // may no longer exist when it runs.
    Engine::Task<bool> flow = ServerFlow::Run(
        "the forge", std::move(call), [&](const Server::ResponseModel::BlackSmithResponse& response) {
            // Checked before the save is touched, so an answer without a result card removes no
            // materials.
            if (!response.resultEquipmentCard || response.resultEquipmentCard->genId.empty())
                throw std::runtime_error("the forge's answer holds no result card");
            Server::SaveModel::User& user = *server->SaveData;
            // Materials are erased before the new card is stored. In the other order, a result
            // that reused the genId of a material would be deleted again.
            for (const std::string& id : ids)
                user.inventory.equipmentCards.erase(id);
            const Card& made = *response.resultEquipmentCard;
            user.inventory.equipmentCards[made.genId] = made;
            // The new card is already in the inventory here, so the equipment change and the power
            // calculation that follow can find it.
            if (response.isChangeMainEquipment) {
                server->ChangeEquipmentCharacterForMain(made.genId);
                int power = 0;
                // The power is stored only when the calculation succeeds; otherwise the initial 0
                // would overwrite the player's value.
                if (Engine::Guarded("the combat power after a forge", [&] {
                        power = Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerAllTeam(
                            *server->DataConfigs, user);
                    }))
                    server->UpdateCombatPower(power);
                if (auto* director = Game::Logic::CoreManager::Instance())
                    Engine::Guarded("re-dressing the main character",
                                    [&] { director->UpdateMainCharEquipments(); });
                if (Character3DViewUI* preview = Character3DViewUI::Instance()) {
                    preview->LoadMainCharacter(preview->root3DChar.Get(), true);
                    preview->Hide();
                }
            }
            for (const auto& [item, total] : response.refundItems) {
                // Worked out before UpdateInventoryItem stores the new total, while the save still
                // has the old amount. The gain is what the refund popup shows later.
                const int gain = ServerFlow::Gain(user, item, total);
                server->UpdateInventoryItem(item, total);
                refunds[item] = gain;
            }
            // Read back from the save at the end, so that any change the steps above made to the
            // stored card is included.
            result = user.inventory.equipmentCards[made.genId];
        });
    const bool done = co_await flow;
    if (!self)
        co_return;
    // Cleared after failure as well as success, so the player can try again.
    forging_ = false;
    if (!done || !result)
        co_return;
    dictRefundItem = std::move(refunds);
    // Drops the spent cards from the list and brings in the new one if it can be forged further.
    // The slots keep showing the old cards until the delayed call below empties them.
    LoadDataFromSave();
    ApplyFilter();
    if (current)
        ShowResultPanel(*current, *result);
    Engine::Guarded("quest progress", [] {
        Game::Quest::QuestManager::Instance().UpdateQuestProgress(Server::Enum::QuestType::ForgeEquipment, 1);
    });
    delayEffectTween = Engine::Tweens::DelayedCall(
        kSlotsEmptyDelay,
        [self] {
            if (!self)
                return;
            self->EmptySlots();
            if (EquipmentCardController* preview = self->equipmentCardSlotResult.Get())
                preview->ShowData(std::nullopt, std::nullopt);
            self->SynBlockData();
        },
        true);
    // Without auto-kill the finished tween stays valid, so OnKeyBack can ask whether it has
    // already completed and avoid completing it twice.
    delayEffectTween.SetAutoKill(false).SetTarget(*this);
}

// --- The result panel
// -----------------------------------------------------------------------------------------

bool BlackSmithScene::IsResultShown() const {
    const Engine::GameObject* panel = resultPanel.Get();
    return panel && panel->activeSelf();
}

void BlackSmithScene::ShowResultPanel(const Card& cardCurrent, const Card& cardNext) {
    // Kept so that TestResult can replay the panel. It passes these same objects back in, and the
    // assignment then changes nothing.
    tempCurrent = cardCurrent;
    tempNext = cardNext;
    const auto* currentRow = RowOf(cardCurrent.equipmentId);
    const auto* nextRow = RowOf(cardNext.equipmentId);
    SetText(currentMaxLevelText, currentRow ? std::to_string(MaxLevelOf(*currentRow)) : "");
    SetText(nextMaxLevelText, nextRow ? std::to_string(MaxLevelOf(*nextRow)) : "");
    if (EquipmentCardView* view = resultCardView.Get())
        view->SetViewByCardId(cardNext.genId);
    // The first of an armour's passive skills is its own.
    const std::string skillId =
        nextRow ? nextRow->skillId.substr(0, nextRow->skillId.find(';')) : std::string();
    const bool hasSkill = !skillId.empty();
    if (Engine::GameObject* group = skillGroup.Get())
        group->SetActive(hasSkill);
    if (Engine::UI::CanvasGroup* panel = skillInfoGroup.Get())
        panel->gameObject().SetActive(hasSkill);
    if (hasSkill) {
        // Cut at the first ';' like the new card's skill. Without a ';' find returns npos and
        // substr takes the whole text.
        const std::string currentSkill =
            currentRow ? currentRow->skillId.substr(0, currentRow->skillId.find(';')) : std::string();
        // Characters 4 and 5 are shown as the skill level, so "WX-103" shows "03". The length
        // check leaves the text empty for shorter ids.
        SetText(currentSkillLevelText, currentSkill.size() >= 6 ? currentSkill.substr(4, 2) : "");
        SetText(nextSkillLevelText, skillId.size() >= 6 ? skillId.substr(4, 2) : "");
        // Builds the text key without its last character, which the loop replaces by each grade in
        // turn. "WX-103" becomes "WX_10", the leading W picks the active prefix, and grade 2 reads
        // "DESC_SKILL_ACTIVE_WX_102".
        std::string stem = skillId.substr(0, skillId.size() - 1);
        std::replace(stem.begin(), stem.end(), '-', '_');
        const std::string prefix = stem.starts_with('W') ? "DESC_SKILL_ACTIVE_" : "DESC_SKILL_PASSIVE_";
        // The grade is the last digit of the new equipment id: "ABC05" gives 5. An id ending in 0
        // or in no digit gives 0, which highlights no line and starts no scrolling.
        const char last = cardNext.equipmentId.empty() ? '0' : cardNext.equipmentId.back();
        const int grade = last >= '0' && last <= '9' ? last - '0' : 0;
        // Static, so the pattern is compiled once and reused by later calls.
        static const std::regex number{std::string(PopupSkillToolTip::NumberRegex)};
        for (int g = 1; g <= MaxEquipmentLevel; ++g) {
            std::string text = Localize(Engine::Text::Format("{0}{1}{2}", prefix, stem, g));
            // "$&" puts the matched number back inside the colour tag. Lines of other grades are
            // then wrapped in grey, so the new grade's line stands out.
            text = std::regex_replace(text, number, "<color=#00ffff>$&</color>");
            if (g != grade)
                text = "<color=#aaaaaa>" + text + "</color>";
            if (static_cast<size_t>(g - 1) < skillDescriptionTexts.size())
                SetText(skillDescriptionTexts[g - 1], text);
        }
        if (IconManager* icons = IconManager::Instance())
            CellParts::SetSprite(skillIconImage, icons->GetActiveSkillIcon(skillId));
        if (grade >= 1 && grade <= MaxEquipmentLevel)
            Engine::Forget(AlignSkillDescriptionPanel(grade));
    }
    if (Engine::GameObject* panel = resultPanel.Get())
        panel->SetActive(true);
    if (Engine::Animator* animator = topPanelAnimator.Get()) {
        // OnKeyBack switches this animator off, so it has to be enabled again before each showing.
        animator->SetEnabled(true);
        animator->Play("equipment_result_panel_top", 0, 0);
    }
    ShowFx();
    if (auto* sound = External::SoundManager::SoundManager::Instance())
        sound->PlayUiSound(External::SoundManager::SoundManager::UiClipId::starup_equipment, &gameObject());
}

// Scrolls the description list to the line of the new grade. It is started before the panel
// becomes active, and the two frames of waiting give the layout time to place the changed texts;
// positions read earlier could be out of date.
Engine::Task<void> BlackSmithScene::AlignSkillDescriptionPanel(int currentLevel) {
    Engine::Ref<BlackSmithScene> self(this);
    auto first = Engine::NextFrame();
    co_await first;
    auto second = Engine::NextFrame();
    co_await second;
    if (!self)
        co_return;
    Engine::UI::ScrollRect* scroll = skillDescriptionScroll.Get();
    Engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    Engine::UI::Text* line = static_cast<size_t>(currentLevel - 1) < skillDescriptionTexts.size()
                                 ? skillDescriptionTexts[currentLevel - 1].Get()
                                 : nullptr;
    if (!content || !line)
        co_return;
    // Moves the content opposite to the line's offset: with the content at (0, 0) and the line at
    // (0, -240), the content goes to (0, 240).
    const Engine::Vector3 at = line->transform().localPosition;
    content->anchoredPosition =
        Engine::Vector2(content->anchoredPosition.x - at.x, content->anchoredPosition.y - at.y);
}

// Hides the stat lines and the skill panel, then starts their entrance after a delay. isFxRunning
// stays true until the stat sequence completes or OnKeyBack skips it.
void BlackSmithScene::ShowFx() {
    if (Engine::Animator* animator = fxAnim.Get())
        animator->Play("equipment_result", 0, 0);
    for (const auto& line : statLines) {
        if (Engine::UI::CanvasGroup* group = line.Get())
            group->alpha = 0;
    }
    if (Engine::UI::CanvasGroup* panel = skillInfoGroup.Get())
        panel->alpha = 0;
    isFxRunning = true;
    Engine::Ref<BlackSmithScene> self(this);
    delayStatFx = Engine::Tweens::DelayedCall(
        statTimeFxDelay,
        [self] {
            if (self)
                self->ShowStatFx();
        },
        true);
    delayStatFx.SetTarget(*this);
}

// The sequence is built on the first showing and replayed afterwards, with the lines first put
// back to their invisible, shifted start.
void BlackSmithScene::ShowStatFx() {
    if (!statFxSequence) {
        InitStatFx();
        return;
    }
    for (const auto& line : statLines) {
        if (Engine::UI::CanvasGroup* group = line.Get()) {
            group->alpha = 0;
            auto& rect = static_cast<Engine::RectTransform&>(group->transform());
            rect.anchoredPosition = Engine::Vector2(kLineOffsetX, rect.anchoredPosition.y);
        }
    }
    statFxSequence.Restart();
}

void BlackSmithScene::InitStatFx() {
    using Engine::UI::CanvasGroup;
    Engine::Tween sequence = Engine::Tweens::Sequence();
    float end = 0;
    for (size_t i = 0; i < statLines.size(); ++i) {
        CanvasGroup* line = statLines[i].Get();
        if (!line)
            continue;
        line->alpha = 0;
        auto& rect = static_cast<Engine::RectTransform&>(line->transform());
        rect.anchoredPosition = Engine::Vector2(kLineOffsetX, rect.anchoredPosition.y);
        const float at = sequenceDelayStat * static_cast<float>(i) * speedMultiplier;
        sequence.Insert(at, Engine::Tweens::Fade(*line, 1, statTimeFx * speedMultiplier));
        sequence.Insert(at, Engine::Tweens::AnchorPosX(rect, 0, statTimeFx * speedMultiplier));
        end = std::max(end, at + statTimeFx * speedMultiplier);
    }
    if (CanvasGroup* panel = skillInfoGroup.Get()) {
        panel->alpha = 0;
        // end is the latest finish of the lines, so the skill panel fades in only once they are
        // all in place.
        sequence.Insert(end, Engine::Tweens::Fade(*panel, 1, statTimeFx * speedMultiplier));
    }
    Engine::Ref<BlackSmithScene> self(this);
    // Auto-kill is off because ShowStatFx and OnKeyBack restart this same sequence.
    sequence.SetUpdate(true).SetAutoKill(false).SetTarget(*this).OnComplete([self] {
        if (self)
            self->isFxRunning = false;
    });
    statFxSequence = sequence;
}

// Replays the last result; before the first forge there is none and nothing happens.
void BlackSmithScene::TestResult() {
    if (tempCurrent && tempNext)
        ShowResultPanel(*tempCurrent, *tempNext);
}

// Back has three meanings: without a result panel it leaves the scene, during the animation it
// jumps to the end with the panel still open, and after that it closes the panel.
void BlackSmithScene::OnKeyBack() {
    if (!IsResultShown()) {
        if (MainMenu::OverlayMenu* hud = MainMenu::OverlayMenu::Instance())
            hud->CheckBlacksmithNotification();
        Controller::OnKeyBack();
        return;
    }
    if (isFxRunning) {
        if (Engine::Animator* animator = topPanelAnimator.Get())
            animator->SetEnabled(false);
        if (Engine::UI::CanvasGroup* top = topPanel.Get())
            top->alpha = 0;
        // Start time 1 jumps to the end of the clip, where ShowFx passes 0 to play it from the
        // start.
        if (Engine::Animator* animator = fxAnim.Get())
            animator->Play("equipment_result", 0, 1);
        // Completing the pending call empties the slots at once instead of after the delay.
        if (delayEffectTween.IsActive() && !delayEffectTween.IsComplete())
            delayEffectTween.Complete();
        // Must come before the sequence is completed: a call left pending would start the stat
        // lines again after the skip. The sequence is then created or restarted if necessary, so
        // that Complete can bring it to its final state.
        if (delayStatFx.IsActive())
            delayStatFx.Complete();
        if (!statFxSequence)
            InitStatFx();
        else if (!statFxSequence.IsPlaying())
            statFxSequence.Restart();
        statFxSequence.Complete();
        isFxRunning = false;
        return;
    }
    if (Engine::GameObject* panel = resultPanel.Get())
        panel->SetActive(false);
    if (Engine::Animator* animator = topPanelAnimator.Get())
        animator->SetEnabled(false);
    if (Engine::Animator* animator = fxAnim.Get())
        animator->Play("equipment_result", 0, 1);
    // Undoes the 0 set when the animation was skipped, so the top panel is visible the next time.
    if (Engine::UI::CanvasGroup* top = topPanel.Get())
        top->alpha = 1;
    if (auto* sound = External::SoundManager::SoundManager::Instance())
        sound->StopUiSound(External::SoundManager::SoundManager::UiClipId::starup_equipment, &gameObject());
    // Refunds wait until the result panel is closed. They are not cleared here: the next forge or
    // OnHidden does that, and a further back press leaves the scene without reaching this point.
    if (!dictRefundItem.empty()) {
        auto data = std::make_shared<PopupReward::PopupRewardData>();
        for (const auto& [item, amount] : dictRefundItem)
            data->DictRewardItems.Set(item, amount);
        data->Title = Localize("STRING_TITLE_BLACK_SMITH_REFUND");
        if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
            Engine::Forget(screens->Popup(Global::SceneName::PopupReward, std::move(data)));
    }
}

}  // namespace Brennic::Ui::InGame
