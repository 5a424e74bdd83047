#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "framework/analytics/AnalyticEventBase.h"

namespace Brennic::Server::SaveModel {
struct User;
}

namespace Brennic::Game::Analytic {

// "campaign_start": a campaign boss fight was requested, with the stage, the five formation places
// and the main character's level and equipment.
class EventCampaignStart : public AnalyticEventBase {
public:
    EventCampaignStart() { eventName = "campaign_start"; }

    int StageId = 0;
    std::string CharSlot1;
    std::string CharSlot2;
    std::string CharSlot3;
    std::string CharSlot4;
    std::string CharSlot5;
    int MainCharLevel = 0;
    std::string WeaponId;
    std::string ArmorId;
    std::string HeadgearId;
    std::string TrinketId;

    AnalyticParams GetParams() const override { return DescribedParams(*this); }

    // Fills the fields from the player document: `stageId`; each formation place "main00" as it
    // stands, "Empty" when it is empty, otherwise the hero entry's part before its first "-" with
    // "HC_" taken out; the main character's level; each of its four equipment card ids' part before
    // the first "-", then the part after its first "_". Throws std::runtime_error (changing nothing)
    // for a formation of fewer than five places or an equipment slot that holds no such card id.
    void Fill(const Server::SaveModel::User& user, int stageId);
};
BOOST_DESCRIBE_STRUCT(EventCampaignStart, (),
                      (StageId, CharSlot1, CharSlot2, CharSlot3, CharSlot4, CharSlot5, MainCharLevel,
                       WeaponId, ArmorId, HeadgearId, TrinketId))

// "campaign_end": the fight was won ("Win"), lost ("Lose"), or left or retried from the pause
// popup ("Retreat"); the same eleven parameters, then `result`.
class EventCampaignEnd : public EventCampaignStart {
public:
    EventCampaignEnd() { eventName = "campaign_end"; }

    std::string Result;

    AnalyticParams GetParams() const override { return DescribedParams(*this); }
};
BOOST_DESCRIBE_STRUCT(EventCampaignEnd, (EventCampaignStart), (Result))

// What the battle director reports of a campaign boss fight: the event filled from the player
// document and sent. A failure while filling sends nothing and writes the error line
// "Analytic exception: " and the failure.
class CampaignAnalytics {
public:
    CampaignAnalytics() = delete;
    static void LogStart(const Server::SaveModel::User& user, int stageId);
    static void LogEnd(const Server::SaveModel::User& user, int stageId, const std::string& result);
};

}  // namespace Brennic::Game::Analytic
