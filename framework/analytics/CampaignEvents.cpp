/*
 * Turns the player document into the analytics events for the start and end of a campaign boss
 * fight and sends them. Both entry points build a local event, let the shared Fill shorten the ids
 * and copy the values, then hand it to AnalyticManager. A bad formation or equipment slot travels
 * as an exception up to the entry point, which logs it instead of passing it on.
 */
#include "framework/analytics/CampaignEvents.h"

#include <array>
#include <exception>
#include <stdexcept>

#include "framework/analytics/AnalyticManager.h"
#include "model/save/User.h"
#include "platform/core/Log.h"

namespace Brennic::Game::Analytic {

namespace {

constexpr std::string_view kMainCharacter = "main00";

// Without a dash, find returns npos and substr keeps the whole text.
std::string BeforeDash(const std::string& text) {
    return text.substr(0, text.find('-'));
}

std::string SlotValue(const std::string& entry) {
    if (entry == kMainCharacter)
        return entry;
    if (entry.empty())
        return "Empty";
    std::string hero = BeforeDash(entry);
    // The search resumes where the text was erased, since the following characters have moved
    // there: "HC_12-a" becomes "HC_12", then "12".
    for (std::size_t at = hero.find("HC_"); at != std::string::npos; at = hero.find("HC_", at))
        hero.erase(at, 3);
    return hero;
}

std::string EquipmentValue(const std::string& cardId, const char* slot) {
    const std::string head = BeforeDash(cardId);
    // Only the part before the dash is searched: "EQ_12_b-7" gives "12_b", while "EQ12-b_7"
    // throws, as does an empty id.
    const std::size_t underscore = head.find('_');
    if (underscore == std::string::npos)
        throw std::runtime_error(std::string("the ") + slot + " slot holds no equipment card (\"" + cardId +
                                 "\")");
    return head.substr(underscore + 1);
}

}  // namespace

void EventCampaignStart::Fill(const Server::SaveModel::User& user, int stageId) {
    const std::vector<std::string>& formation = user.formation.formationHeroes;
    if (formation.size() < 5)
        throw std::runtime_error("the formation has " + std::to_string(formation.size()) +
                                 " places, not five");
    const Server::SaveModel::MainCharacterData& main = user.mainCharacter;
    // All four ids are worked out before the first field is written, so a throw leaves the event
    // as it was.
    const std::array<std::string, 4> equipment = {EquipmentValue(main.weaponInventoryId, "weapon"),
                                                  EquipmentValue(main.armorInventoryId, "armor"),
                                                  EquipmentValue(main.headGearInventoryId, "headgear"),
                                                  EquipmentValue(main.trinketInventoryId, "trinket")};
    StageId = stageId;
    CharSlot1 = SlotValue(formation[0]);
    CharSlot2 = SlotValue(formation[1]);
    CharSlot3 = SlotValue(formation[2]);
    CharSlot4 = SlotValue(formation[3]);
    CharSlot5 = SlotValue(formation[4]);
    MainCharLevel = main.level;
    WeaponId = equipment[0];
    ArmorId = equipment[1];
    HeadgearId = equipment[2];
    TrinketId = equipment[3];
}

void CampaignAnalytics::LogStart(const Server::SaveModel::User& user, int stageId) {
    // The block takes in the sending as well, so a std::exception out of LogEvent is logged the
    // same way.
    try {
        EventCampaignStart event;
        event.Fill(user, stageId);
        AnalyticManager::LogEvent(event);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Analytic exception: ") + e.what());
    }
}

void CampaignAnalytics::LogEnd(const Server::SaveModel::User& user, int stageId, const std::string& result) {
    try {
        EventCampaignEnd event;
        event.Fill(user, stageId);
        event.Result = result;
        AnalyticManager::LogEvent(event);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Analytic exception: ") + e.what());
    }
}

}  // namespace Brennic::Game::Analytic
