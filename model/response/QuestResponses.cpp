/*
 * Converts the quest and leaderboard replies to and from JSON. The milestone occupants have a
 * hand-written converter whose Read and Write mirror each other over one list of pairs, so member
 * order survives a round trip. The reply structs themselves go through the wire macro.
 */
#include "model/response/QuestResponses.h"

#include "model/save/WireJsonImpl.h"

namespace Engine::Json {

void Converter<Brennic::Server::ResponseModel::ProgressionOccupants>::Read(
    const Value& v, Brennic::Server::ResponseModel::ProgressionOccupants& out, Context& c) {
    // The loop only appends, so a reused object would otherwise keep the entries of an earlier
    // reply.
    out.entries.clear();
    for (const Value::Member member : detail::DictMembers(v, {}, c)) {
        auto scope = c.Key(member.key);
        Brennic::Server::SaveModel::UserProgressionData occupant;
        ReadValue(member.value, occupant, c);
        // The key gets its own string; the occupant can be moved because each pass builds a new
        // one.
        out.entries.emplace_back(std::string(member.key), std::move(occupant));
    }
}

void Converter<Brennic::Server::ResponseModel::ProgressionOccupants>::Write(
    const Brennic::Server::ResponseModel::ProgressionOccupants& in, Writer& w) {
    w.BeginObject({}, in.entries.size());
    // Pairs go out as listed, with no sorting or merging.
    for (const auto& [key, occupant] : in.entries) {
        w.Key(key);
        WriteInto(occupant, w);
    }
    w.EndObject();
}

}  // namespace Engine::Json

BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::SyncDailyQuestDataResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::SyncWeeklyQuestDataResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::SyncCampaignQuestDataResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::GetAllLeaderBoardResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::GetLeaderBoardDetailResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::GetStatusProgressionResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::GetProgressionRewardResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::CheckUnClaimedRewardProgressionsResponse)
