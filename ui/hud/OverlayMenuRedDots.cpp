// The HUD overlay's red dots and trigger-offer buttons: one flag per feature, the rules that compute
// them, the dots of the three bars, the lazy inventory watch list and the left dropdown's offer
// buttons. The rules read the player document and the configuration; the parts that belong to
// screens beside the HUD come through HudSeams.

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "framework/ui/ScreenParts.h"
#include "model/config/ConfigAll.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/hud/HudSeams.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/questprogress/QuestManager.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Server::SaveModel::User;

// The fixed ids the inventory dot watches, before the heroes' shard ids.
constexpr std::string_view kWatchedItems[] = {"ITEM005", "ITEM006", "ITEM007", "ITEM008",
                                              "ITEM009", "ITEM010", "ITEM012", "ITEM013",
                                              "ITEM020", "ITEM021", "ITEM022", "ITEM023"};

// Null while there is no manager or no loaded player document. The flag rules fetch it anew on
// each run and do not keep the pointer.
User* Document() {
    Server::ServerManager* manager = Server::ServerManager::Instance();
    return manager ? manager->SaveData.get() : nullptr;
}

const Server::ConfigAll* Config() {
    Server::ServerManager* manager = Server::ServerManager::Instance();
    return manager ? manager->DataConfigs.get() : nullptr;
}

// An id that is not in the inventory counts as 0 and is not added by the lookup. A requirement of
// 0 is therefore met even by an item the player does not hold.
int64_t Count(const User& user, const std::string& id) {
    const auto found = user.inventory.items.find(id);
    return found == user.inventory.items.end() ? 0 : found->second;
}

// Whether a feature is unlocked; a feature without an unlock row is logged and counts as locked.
bool Unlocked(const Server::ConfigAll& config, std::string_view feature) {
    try {
        // The rule throws out_of_range when the row is missing, and only that is turned into
        // "locked"; other exceptions pass through to the caller.
        return Rpg::Utils::Utilities::CheckUnlockFeature(config, feature);
    } catch (const std::out_of_range&) {
        Engine::Log::Warning("OverlayMenu: no unlock row for \"" + std::string(feature) +
                             "\"; it counts as locked");
        return false;
    }
}

void SetDot(const Engine::Ref<Engine::GameObject>& dot, bool on) {
    if (Engine::GameObject* object = dot.Get())
        object->SetActive(on);
}

bool DotShown(const Engine::Ref<Engine::GameObject>& dot) {
    // Asks for the state in the hierarchy, so a dot that is switched on under a hidden parent does
    // not count as shown.
    const Engine::GameObject* object = dot.Get();
    return object && object->activeInHierarchy();
}

// The amount after the "-" of a price entry; -1 when it does not read as a whole number.
int64_t PriceAmount(std::string_view entry) {
    const size_t dash = entry.find('-');
    if (dash == std::string_view::npos)
        return -1;
    try {
        size_t used = 0;
        const std::string amount(entry.substr(dash + 1));
        const long long value = std::stoll(amount, &used);
        // The whole rest has to be a number. Examples: "A-300" gives 300; "A-30x" reads two of
        // three characters and gives -1; "A-" makes stoll throw and gives -1 as well.
        return used == amount.size() ? value : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// Empty parts are kept: "a;b" gives two parts, "a;" gives "a" and an empty one, and an empty text
// gives one empty part. The parts are views into the text, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace

// --- Flag rules ------------------------------------------------------------------------------------

void OverlayMenu::CheckGachaNotification() {
    // Cleared first, so that each early return leaves the dot off and not at its earlier value.
    hasGachaNotification = false;
    const User* user = Document();
    const Server::ConfigAll* config = Config();
    if (!user || !config)
        return;
    for (const auto& row : config->GachaCost) {
        // Each entry is an alternative, and one that can be paid is enough. Example: with
        // "X-10;Y-5" a player holding five Y gets the dot without any X. Entries that cannot be
        // read are skipped.
        for (std::string_view entry : Split(row.item1, ';')) {
            const size_t dash = entry.find('-');
            const int64_t amount = PriceAmount(entry);
            if (dash == std::string_view::npos || amount < 0)
                continue;
            if (Count(*user, std::string(entry.substr(0, dash))) >= amount) {
                hasGachaNotification = true;
                return;
            }
        }
    }
}

void OverlayMenu::CheckTotemNotification() {
    hasTotemNotification = false;
    const User* user = Document();
    const Server::ConfigAll* config = Config();
    if (!user || !config || !Unlocked(*config, "totem"))
        return;
    const auto& totem = user->totem;
    // With fewer than four main heroes there is no dot, whatever the slots or the currency say.
    if (!totem.mainHeroList || totem.mainHeroList->size() < 4)
        return;
    const size_t owned = totem.totemSlotList ? totem.totemSlotList->size() : 0;
    if (totem.totemSlotList) {
        for (const auto& slot : *totem.totemSlotList) {
            // A slot that is empty and has no cooldown left is enough by itself; the price of a
            // further slot is then not looked at.
            if (slot.characterCardId.empty() && slot.cooldown <= 0) {
                hasTotemNotification = true;
                return;
            }
        }
    }
    // The number of owned slots is also the index of the next slot's cost row: with three owned,
    // row 3 is the price of the fourth. Once there are as many slots as rows, nothing is left to
    // buy and the flag stays false.
    if (owned < config->TotemSlotCost.size())
        hasTotemNotification = Count(*user, "CUR5") >= config->TotemSlotCost[owned].totemPointRequire;
}

void OverlayMenu::CheckBlacksmithNotification() {
    hasBlacksmithNotification = false;
    auto& seams = HudSeams::Current();
    if (!seams.availableUpgradeEquipmentCards)
        return;
    std::vector<Server::SaveModel::InventoryEquipmentCard> cards = seams.availableUpgradeEquipmentCards();
    if (cards.size() < 3)
        return;
    // Sorting puts equal ids side by side, so three of a kind shows up as three neighbours.
    // Example: the ids A, A, B, B, B match at index 4, where the two cards before it are also B.
    // The start at index 2 keeps both look-backs inside the list.
    std::sort(cards.begin(), cards.end(),
              [](const auto& a, const auto& b) { return a.equipmentId < b.equipmentId; });
    for (size_t i = 2; i < cards.size(); ++i) {
        if (cards[i].equipmentId == cards[i - 1].equipmentId &&
            cards[i].equipmentId == cards[i - 2].equipmentId) {
            hasBlacksmithNotification = true;
            return;
        }
    }
}

void OverlayMenu::CheckStarUpgradeNotification() {
    auto& seams = HudSeams::Current();
    // A seam that is not set counts as "no", here and in the fast-reward rule below.
    hasStarUpgradeNotification = seams.hasStarUpgradeCard && seams.hasStarUpgradeCard();
}

void OverlayMenu::CheckFastRewardNotification() {
    auto& seams = HudSeams::Current();
    hasFastRewardNotification = seams.canUseFastReward && seams.canUseFastReward();
}

void OverlayMenu::CheckDungeonNotification() {
    hasDungeonNotification = false;
    const User* user = Document();
    const Server::ConfigAll* config = Config();
    if (!user || !config || !Unlocked(*config, "mode"))
        return;
    const int vip = user->progress.currentLevelVip;
    // The VIP level is used directly as the row index, so it has to be checked against both ends
    // of the table first.
    if (vip < 0 || static_cast<size_t>(vip) >= config->VipConfig.size()) {
        Engine::Log::Warning("OverlayMenu: no VIP row for level " + std::to_string(vip) + "; no dungeon dot");
        return;
    }
    // Example: with a row value of 3, two tickets turn the dot on and three leave it off.
    hasDungeonNotification = user->dungeon.currentTicket < config->VipConfig[vip].dungeonTicket;
}

void OverlayMenu::CheckBountyNotification() {
    hasBountyNotification = false;
    const User* user = Document();
    const Server::ConfigAll* config = Config();
    const Server::TimeManager* time = Server::TimeManager::Instance();
    if (!user || !config || !time || !Unlocked(*config, "mode"))
        return;
    const int64_t now = time->GetDateTimeNow();
    for (const auto& [id, quest] : user->bounty.quests) {
        // Zero marks a quest without a start. Without this test its end would fall in 1970 and it
        // would count as finished.
        if (quest.startTime == 0)
            continue;
        const auto* row = config->BountyConfigRef.Find(id);
        if (!row) {
            Engine::Log::Warning("OverlayMenu: no bounty row " + std::to_string(id) +
                                 "; the quest is skipped");
            continue;
        }
        // The start is in milliseconds, so 30 minutes add 1,800,000. The cast widens the factor
        // before the multiplication, which would pass the limit of a 32-bit integer from 35,792
        // minutes on.
        const int64_t end = quest.startTime + static_cast<int64_t>(row->durationMinutes) * 60000;
        // The end is converted to the clock's own time value before the comparison. A quest that
        // ends exactly now counts as finished.
        if (Engine::DateTime::FromUnixMilliseconds(end) <= now) {
            hasBountyNotification = true;
            return;
        }
    }
}

void OverlayMenu::CheckLibraryNotification() {
    hasLibraryNotification = false;
    if (const User* user = Document()) {
        // One unlocked character with an unclaimed reward is enough.
        for (const auto& [id, entry] : user->library.unlockedCharacters) {
            if (!entry.claimedReward) {
                hasLibraryNotification = true;
                return;
            }
        }
    }
}

void OverlayMenu::CheckLeaderboardNotification() {
    // A locked feature clears the flag at once. Otherwise the last answer stays in place until the
    // new one arrives, so the dot does not flicker during the request.
    const Server::ConfigAll* config = Config();
    if (!config || !Unlocked(*config, "wallOfHonor")) {
        HasLeaderboardNotification = false;
        return;
    }
    if (HudSeams::Current().checkLeaderboardNotification)
        Engine::Forget(LeaderboardCheckFlow());
}

Engine::Task<void> OverlayMenu::LeaderboardCheckFlow() {
    Engine::Ref<OverlayMenu> self(this);
    // The function is copied into the flow, so replacing the seam during the await does not
    // destroy the callable that is still running.
    const std::function<Engine::Task<bool>()> check = HudSeams::Current().checkLeaderboardNotification;
    Engine::Task<bool> asked = check();
    const bool answer = co_await asked;
    if (!self)
        co_return;
    HasLeaderboardNotification = answer;
    // Only a positive answer redraws the bar here; a negative one is stored and shows with the
    // next CheckRedDotBottomBar.
    if (answer)
        CheckRedDotBottomBar();
}

void OverlayMenu::CheckEventNotification() {
    const User* user = Document();
    const Engine::UI::Button* button = btnSevenDaysLogin.Get();
    // Without a document an empty record is used, and the const reference keeps that temporary
    // alive to the end of the method. The test of user below still keeps the flag off in that
    // case.
    const auto& login = user ? user->eventData.sevenDaysLogin : Server::SaveModel::SevenDaysLogin{};
    // The button has to be visible as well, so once CheckSevenDaysLoginDay has hidden it there is
    // no dot for it.
    hasEventNotification =
        user && login.dayClaimed < login.totalLoginDay && button && button->gameObject().activeInHierarchy();
}

void OverlayMenu::CheckInboxNotification() {
    auto& seams = HudSeams::Current();
    hasInboxNotification = seams.inboxRedDot && seams.inboxRedDot();
    CheckRedDotSideBar();
}

bool OverlayMenu::HasItemInventoryRedDot() {
    auto& has = ItemInventoryHasNotifications();
    // The inventory is counted once, and later calls answer from the stored set. A change in the
    // inventory shows only after isItemInventoryDataChecked has been cleared.
    if (isItemInventoryDataChecked)
        return !has.empty();
    isItemInventoryDataChecked = true;
    has.clear();
    const User* user = Document();
    const Server::ConfigAll* config = Config();
    if (!user || !config)
        return false;
    // The list depends on the configuration and not on the inventory, so it is built once and
    // outlives the recounts. A hero with the id "7" adds the candidate "HS_7".
    if (!isWatchListBuilt_) {
        isWatchListBuilt_ = true;
        std::vector<std::string> candidates(std::begin(kWatchedItems), std::end(kWatchedItems));
        for (const auto& hero : config->FollowerCharacter)
            candidates.push_back("HS_" + hero.followerId);
        auto& watched = ItemInventoryCheckNotifications();
        for (const std::string& id : candidates) {
            const auto* row = config->ConsumableItemConfigRef.Find(id);
            // Candidates without an item row are left out, as they have no amount to compare with.
            // Repeated ids are left out too, so each id is counted once.
            if (!row ||
                std::find(watchedItemIds_.begin(), watchedItemIds_.end(), id) != watchedItemIds_.end())
                continue;
            // The two lists grow together: entry i of one holds the id and entry i of the other
            // its amount. The counting loop below relies on this, so neither may be changed alone.
            watchedItemIds_.push_back(id);
            listAmountOfItemToCheck.push_back(row->requireQuantity);
            watched.insert(id);
        }
    }
    for (size_t i = 0; i < watchedItemIds_.size(); ++i) {
        if (Count(*user, watchedItemIds_[i]) >= listAmountOfItemToCheck[i])
            has.insert(watchedItemIds_[i]);
    }
    return !has.empty();
}

// --- Bars ------------------------------------------------------------------------------------------

void OverlayMenu::CheckRedDotBottomBar() {
    const Server::ConfigAll* config = Config();
    if (config && Unlocked(*config, "camp"))
        SetDot(baseTabRedDot, hasGachaNotification || hasTotemNotification || hasBlacksmithNotification ||
                                  hasStarUpgradeNotification || HasLeaderboardNotification);
    if (config && Unlocked(*config, "mode")) {
        // Bounties finish by the clock without any action of the player, so this flag is computed
        // again at each refresh; the other flags are used as last stored.
        CheckBountyNotification();
        SetDot(modeTabRedDot, hasDungeonNotification || hasBountyNotification);
    }
    SetDot(formationTabRedDot, hasLibraryNotification);
}

void OverlayMenu::CheckRedDotSideBar() {
    SetDot(mailRedDot, hasInboxNotification);
    // The quest manager is only reached for when both the document and the configuration exist;
    // otherwise the quest dot is switched off.
    Game::Quest::QuestManager* quests =
        Document() && Config() ? &Game::Quest::QuestManager::Instance() : nullptr;
    SetDot(questRedDot, quests && quests->HasNotification());
    SetDot(inventoryRedDot, HasItemInventoryRedDot());
    // Has to come after the inventory dot is set, because DotShown reads that object's present
    // state. The dropdown's own dot stands in for the hidden ones, so it is off while the dropdown
    // is open.
    SetDot(rightDropdownRedDot,
           !isRightDropdownExpand && (DotShown(inventoryRedDot) || hasInboxNotification));
}

void OverlayMenu::CheckRedDotLeftSideBar() {
    auto& seams = HudSeams::Current();
    SetDot(iapShopRedDot, seams.storeHasNotification && seams.storeHasNotification());
    // The event flag has to be fresh before the two lines that use it: the event dot and the
    // dropdown's dot.
    CheckEventNotification();
    SetDot(eventRedDot, hasEventNotification);
    const User* user = Document();
    const bool offers = user && !user->iap.listTriggerOffer.empty();
    SetDot(leftDropdownRedDot, !isLeftDropdownExpand && (offers || hasEventNotification));
}

void OverlayMenu::SetInboxActive(bool isActive) {
    if (auto& slot = HudSeams::Current().setInboxActive)
        slot(isActive);
}

void OverlayMenu::CheckStoreNotification() {
    if (auto& slot = HudSeams::Current().checkStoreNotification)
        slot();
}

// --- Trigger-offer buttons -------------------------------------------------------------------------

void OverlayMenu::CheckTriggerOffer() {
    Engine::GameObject* model = triggerOfferButtonTemplate.Get();
    // The height one button adds to the dropdown. Example: a template 100 high gives a step of
    // 120; without a template the step is 20.
    const float step = (model ? Screen::Rect(*model).sizeDelta.y : 0) + 20;
    // All buttons are hidden first and the loop below shows as many as there are offers, so
    // surplus ones from an earlier call stay hidden and can be used again.
    for (const auto& button : listTriggerOfferBtn) {
        if (Engine::GameObject* object = button.Get())
            object->SetActive(false);
    }
    // The base heights hold one step per button counted last time, whatever the list holds now.
    int shown = 0;
    const User* user = Document();
    if (user && !user->iap.listTriggerOffer.empty()) {
        Engine::Transform* parent = model ? model->transform().parent() : nullptr;
        auto& bind = HudSeams::Current().bindTriggerOfferButton;
        for (const auto& offer : user->iap.listTriggerOffer) {
            Engine::GameObject* button = nullptr;
            // The count of shown buttons is also the index of the next one to reuse. Example: two
            // buttons and three offers reuse 0 and 1 and create a third under the template's
            // parent. An offer that gets no button is skipped without advancing the count, so the
            // heights grow only by buttons that are shown.
            if (static_cast<size_t>(shown) < listTriggerOfferBtn.size()) {
                button = listTriggerOfferBtn[shown].Get();
            } else if (triggerOfferButtonPrefab) {
                button = &Engine::Instantiate(triggerOfferButtonPrefab, parent);
                listTriggerOfferBtn.emplace_back(button);
            }
            if (!button) {
                Engine::Log::Warning("OverlayMenu: no trigger-offer button for offer \"" + offer.id + "\"");
                continue;
            }
            button->SetActive(true);
            if (bind)
                bind(*button, offer.id);
            ++shown;
        }
    } else if (!listTriggerOfferBtn.empty()) {
        // With no offers left the buttons are destroyed, and the list is cleared so that no dead
        // references are reused later.
        for (const auto& button : listTriggerOfferBtn) {
            if (Engine::GameObject* object = button.Get())
                GetWorld().Destroy(*object);
        }
        listTriggerOfferBtn.clear();
    }
    // Only the difference from the last call is added. Example: one button last time, three now
    // and a step of 120 give 240; a repeat with the same offers gives 0, so calling again does not
    // let the heights grow.
    const float change = static_cast<float>(shown - offerStepsInBaseHeights_) * step;
    offerStepsInBaseHeights_ = shown;
    // Both heights change by the same amount. ToggleDropdown computes the closed list as list
    // height minus area height, so that difference stays the same, and the next opening uses the
    // new values.
    baseLeftHiddenSize.y += change;
    baseLeftDropDownSize.y += change;
    // An open dropdown takes its new size at once; a closed one keeps its closed size, which does
    // not depend on the buttons.
    if (shown == 0 && isLeftDropdownExpand) {
        if (Engine::RectTransform* area = leftHiddenArea.Get())
            area->sizeDelta = baseLeftHiddenSize;
        if (Engine::RectTransform* list = leftDropDownList.Get())
            list->sizeDelta = baseLeftDropDownSize;
    }
}

}  // namespace Brennic::Ui::MainMenu
