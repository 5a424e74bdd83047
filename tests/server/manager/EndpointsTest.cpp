/*
 * Drives the server manager's operations against a scripted peer and checks what goes out, what
 * comes back and what the player sees meanwhile. A table of all operations feeds the tests that
 * cover every endpoint; the others use one or two operations to show a single rule. A test first
 * points hostUrl at an address that makes the peer answer, delay, hang or drop the request, then
 * starts the operation. It runs frames until the retry box shows or the task ends, and compares
 * the peer's list of received requests with what was expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/save/WireJson.h"
#include "net/transport/HttpRequest.h"
#include "server/manager/GameServerEndpoints.h"
#include "tests/server/manager/GameServerPeer.h"
#include "tests/server/manager/ManagerTest.h"
#include "tests/server/manager/ScriptedServerFixture.h"

namespace Brennic::Server::Testing {
namespace {

using namespace std::chrono_literals;
using ResponseModel::ResponseHead;
using Verb = HttpRequest::Method;

// The head of any operation's response.
template <class Response>
Engine::Task<ResponseHead> Head(Engine::Task<Response> task) {
    // The task is a by-value parameter, so this coroutine's frame owns it for as long as the
    // operation is suspended. Callers can then keep operations of different response types in one
    // vector.
    Response response = co_await task;
    // Copies just the ResponseHead part; the operation's own fields are dropped here, so tests
    // that need them call the manager directly.
    co_return static_cast<ResponseHead>(response);
}

// One row of the table: how to start an operation and what the peer should then receive. The table
// is matched to requests by verb and path together, because the two mailbox operations share a
// path.
struct Operation {
    const char* name;
    const char* path;
    Verb verb;
    // In seconds; the checks multiply it by 1000 to compare it with the peer's milliseconds.
    int timeOut;
    // Starts the operation on the given manager and returns at once with its running task. It can
    // be called again for a fresh request with the same content.
    std::function<Engine::Task<ResponseHead>(ServerManager&)> call;
    const char* body;  // the request as it goes out
};

// Name serves three times: as the row's text, as the prefix of the request type and as the
// manager's method. Fill is one expression on `request`; several assignments need parentheses
// around them, since the preprocessor would split the arguments at a bare comma, and braces do not
// prevent that. (void)0 leaves the request at its defaults. The request dies when the lambda
// returns, while the task still runs, so an operation must have taken what it needs by then.
#define OPERATION(Name, Path, Verb, TimeOut, Fill, Body)         \
    Operation {                                                  \
#Name, Path, Verb, TimeOut,                                    \
            [](ServerManager& manager) {                               \
                RequestModel::Name##Request request;                   \
                Fill;                                                  \
                return Head(manager.Name(request));                    \
            },                                                         \
            Body \
    }

// The table is built on the first call and then shared, so iterators from separate calls belong to
// the same vector and can be compared, as the lookup by name does.
const std::vector<Operation>& Operations() {
    using Enum::CampaignQuestType;
    using Enum::RaceCharacterType;
    // The bodies fix how fields are written. An unset string or list goes out as null, but one set
    // to empty stays "" or []; unset numbers and flags go out as 0 and false. An enum value is a
    // number (Headgear is 2), while an enum used as a map key is its name ("Human"). 9876543210
    // does not fit in 32 bits and must still arrive whole. GetUserSave has to stay the third row,
    // because a test reads its task as calls[2].
    static const std::vector<Operation> operations = {
        OPERATION(UserLogin, "/login", Verb::Post, 30,
                  (request.accountId = "", request.deviceId = "dev-1", request.accountTp = "ANDROID"),
                  R"({"accountId":"","deviceId":"dev-1","accountTp":"ANDROID","password":null})"),
        OPERATION(SwitchServer, "/user/switch.server", Verb::Post, 30,
                  (request.switchServerId = 2, request.versionId = "v0.37.1"),
                  R"({"switchServerId":2,"versionId":"v0.37.1"})"),
        OPERATION(GetUserSave, "/user/join", Verb::Post, 60, (void)0, R"({"serverId":null})"),
        OPERATION(ServerInfo, "/user/all.account", Verb::Get, 30, (void)0, "{}"),
        OPERATION(LinkAccount, "/user/link.account", Verb::Post, 30, (void)0,
                  R"({"deviceId":null,"socialId":null,"socialTp":null})"),
        OPERATION(LinkGoogleAccount, "/user/link.gg", Verb::Post, 30, request.serverAuthCode = "code",
                  R"({"serverAuthCode":"code"})"),
        OPERATION(RefreshTime, "/user/refresh.time", Verb::Get, 30, (void)0, "{}"),
        OPERATION(DateTimeNow, "/user/date.time.now", Verb::Get, 30, (void)0, "{}"),
        OPERATION(ChangeAvatar, "/user/change.avatar", Verb::Post, 30, request.avatarId = "A2",
                  R"({"avatarId":"A2"})"),
        OPERATION(ChangeProfileName, "/user/change.profile.name", Verb::Post, 30, (void)0,
                  R"({"profileName":null})"),
        OPERATION(CustomizeMainCharacter, "/user/customize.main.character", Verb::Post, 30,
                  (request.nickName = "Ash", request.sexIndex = 1),
                  R"({"faceId":null,"hairId":null,"eyeColorId":null,"hairColorId":null,"skinColorId":null,)"
                  R"("tattooId":null,"tattooColorId":null,"weaponInventoryId":null,"armorInventoryId":null,)"
                  R"("headGearInventoryId":null,"nickName":"Ash","sexIndex":1})"),
        OPERATION(SetCompletedTutorial, "/user/set.completed.tutorial", Verb::Post, 30,
                  (request.part = 3, request.feature = "gacha"), R"({"part":3,"feature":"gacha"})"),
        OPERATION(RedeemGiftCode, "/user/gift.code", Verb::Post, 30, (void)0, R"({"giftCode":null})"),

        OPERATION(LevelUp, "/user/level.up", Verb::Post, 30,
                  (request.characterCardId = "h1", request.levelAmount = 5),
                  R"({"characterCardId":"h1","levelAmount":5})"),
        OPERATION(StarUpgrade, "/user/star.upgrade", Verb::Post, 30,
                  (request.listUpgradeIds = std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}),
                  R"({"listUpgradeIds":[["a","b"],["c"]]})"),
        OPERATION(BlackSmith, "/user/black.smith", Verb::Post, 30, (void)0,
                  R"({"materialsEquipmentCardIds":null})"),
        OPERATION(EditEquipment, "/user/edit.equipment", Verb::Post, 30,
                  (request.changeId = "e1", request.type = Enum::EquipType::Headgear,
                   request.lvlUpDetail = std::map<std::string, int>{{"e1", 2}}),
                  R"({"changeId":"e1","type":2,"lvlUpDetail":{"e1":2}})"),
        OPERATION(ChangeEquipment, "/user/change.equipment", Verb::Post, 30,
                  request.type = Enum::EquipType::Weapon, R"({"id":null,"type":0})"),
        OPERATION(LevelUpEquipment, "/user/levelup.equipment", Verb::Post, 30, (void)0,
                  R"({"equipmentCardId":null})"),
        OPERATION(ChangeShowHeadgear, "/user/change.show.headgear", Verb::Post, 30, request.isShow = true,
                  R"({"isShow":true})"),
        OPERATION(
            ChangeFormation, "/user/change.formation", Verb::Post, 30,
            (request.formation = std::vector<std::string>{"h1", "", "main00"}, request.formationId = "0"),
            R"({"formation":["h1","","main00"],"formationId":"0"})"),
        OPERATION(AddToTotem, "/user/add.to.totem", Verb::Post, 30, (void)0,
                  R"({"characterCardId":null,"slotIndex":0})"),
        OPERATION(RemoveFromTotem, "/user/remove.from.totem", Verb::Post, 30, request.slotIndex = 2,
                  R"({"slotIndex":2})"),
        OPERATION(UnlockTotemSlot, "/user/unlock.totem.slot", Verb::Post, 30, (void)0, "{}"),
        OPERATION(UseConsumableItem, "/user/consumableitem", Verb::Post, 30, (void)0,
                  R"({"itemId":null,"quantity":0})"),
        OPERATION(ExpandInventorySlot, "/user/expand.slot.inventory", Verb::Post, 30,
                  (request.slotExpand = 10, request.inventoryType = "character"),
                  R"({"slotExpand":10,"inventoryType":"character"})"),
        OPERATION(LibraryClaimReward, "/user/library.claim.reward", Verb::Post, 30, (void)0,
                  R"({"characterId":null})"),

        OPERATION(EndBossBattle, "/user/end.boss.battle", Verb::Post, 30,
                  (request.battleId = "b-1", request.battleAreaStage = 2007),
                  R"({"battleId":"b-1","battleAreaStage":2007})"),
        OPERATION(EndDungeonBattle, "/user/end.dungeon.battle", Verb::Post, 30,
                  request.damageDeal = 9876543210,
                  R"({"battleId":null,"levelReward":0,"damageDeal":9876543210,"bossId":null})"),
        OPERATION(EndTowerBattle, "/user/end.tower.battle", Verb::Post, 30,
                  (request.isWin = true, request.towerType = "human", request.floor = 12),
                  R"({"isWin":true,"battleId":null,"towerType":"human","floor":12})"),
        OPERATION(ClaimIdleReward, "/user/claim.idle.reward", Verb::Get, 30, (void)0, "{}"),
        OPERATION(ClaimFastReward, "/user/claim.fast.reward", Verb::Get, 30, (void)0, "{}"),
        OPERATION(ClaimSevenDaysLogin, "/user/claim.event.seven.day", Verb::Get, 30, (void)0, "{}"),
        OPERATION(MailboxGet, "/user/mailbox", Verb::Get, 30, (void)0, "{}"),
        OPERATION(MailboxUpdate, "/user/mailbox", Verb::Post, 30,
                  (request.readItemIds = std::vector<std::string>{"m1"},
                   request.claimeditemIds = std::vector<std::string>{}),
                  R"({"readItemIds":["m1"],"deletedItemIds":null,"claimeditemIds":[]})"),

        OPERATION(Gacha, "/user/gacha", Verb::Post, 30, (request.quantity = 10, request.gachaTypeId = 1),
                  R"({"quantity":10,"gachaTypeId":1})"),
        OPERATION(ClaimGachaReward, "/user/claim.gacha.reward", Verb::Get, 30, (void)0, "{}"),
        OPERATION(UpdateGachaWishList, "/user/update.gacha.wishList", Verb::Post, 30,
                  (request.wishListConfig =
                       std::map<RaceCharacterType, std::vector<std::string>>{
                           {RaceCharacterType::Human, {"LH01"}}, {RaceCharacterType::Transcended, {}}}),
                  R"({"wishListConfig":{"Human":["LH01"],"Transcended":[]}})"),
        OPERATION(ResetFollower, "/user/reset.follower", Verb::Post, 30, (void)0,
                  R"({"characterCardId":null})"),
        OPERATION(
            RetireFollower, "/user/retire.follower", Verb::Post, 30,
            (request.characterCardIds = std::vector<std::string>{"h9"}, request.enableAutoRetire = true),
            R"({"characterCardIds":["h9"],"enableAutoRetire":true})"),
        OPERATION(SetAutoRetire, "/user/set.auto.retire", Verb::Post, 5, (void)0, R"({"enable":false})"),
        OPERATION(
            StartBountyQuest, "/user/start.bounty.quest", Verb::Post, 30,
            (request.bountyQuestId = 5, request.characterCardIds = std::vector<std::string>{"h1", "h2"}),
            R"({"bountyQuestId":5,"characterCardIds":["h1","h2"]})"),
        OPERATION(ClaimBountyQuest, "/user/claim.bounty.quest", Verb::Post, 30, request.bountyQuestId = 5,
                  R"({"bountyQuestId":5})"),
        OPERATION(RefreshBounty, "/user/refresh.bounty", Verb::Get, 30, (void)0, "{}"),
        OPERATION(StorePurchase, "/user/store.purchase", Verb::Post, 30,
                  (request.shopIndex = 1, request.slotId = 3), R"({"shopIndex":1,"slotId":3})"),
        OPERATION(StoreRefresh, "/user/store.refresh", Verb::Post, 30, (void)0, R"({"shopIndex":0})"),
        OPERATION(PurchaseConsumableIap, "/user/purchase.consumable.iap", Verb::Post, 30,
                  (request.receipt = "", request.configId = "IAP_1", request.isSendToMail = true),
                  R"({"receipt":"","configId":"IAP_1","isSendToMail":true})"),
        OPERATION(ClaimRewardedAd, "/user/claim.rewarded.ad", Verb::Get, 30, (void)0, "{}"),
        OPERATION(ClaimBattlePass, "/user/claim.battle.pass", Verb::Get, 30, (void)0, "{}"),

        OPERATION(SyncDailyQuestData, "/user/sync.daily.quest.data", Verb::Post, 30,
                  (request.questData = SaveModel::GroupQuest{{{"Q1", {2, false}}}, {true}, 1767312000000}),
                  R"({"questData":{"progress":{"Q1":{"acquireNumber":2,"isClaimed":false}},)"
                  R"("claimReward":[true],"resetTime":1767312000000}})"),
        OPERATION(SyncWeeklyQuestData, "/user/sync.weekly.quest.data", Verb::Post, 30, (void)0,
                  R"({"questData":null})"),
        OPERATION(
            SyncCampaignQuestData, "/user/sync.campaign.quest.data", Verb::Post, 30,
            (request.questData = std::map<CampaignQuestType, int>{{CampaignQuestType::CompleteStage, 4},
                                                                  {CampaignQuestType::ReachVIPLevel, 1}}),
            R"({"questData":{"CompleteStage":4,"ReachVIPLevel":1}})"),
        OPERATION(GetAllLeaderBoard, "/user/all.top1.lb", Verb::Get, 30, (void)0, "{}"),
        OPERATION(GetLeaderBoardDetail, "/user/lb.detail", Verb::Post, 30, request.lbName = "stage",
                  R"({"lbName":"stage"})"),
        OPERATION(GetStatusProgression, "/user/status.progression", Verb::Post, 30, (void)0,
                  R"({"progressionName":null})"),
        OPERATION(GetProgressionReward, "/user/progression.reward", Verb::Post, 30,
                  request.progressionName = "humanProgression", R"({"progressionName":"humanProgression"})"),
        OPERATION(CheckUnClaimedRewardProgressions, "/user/progression.check.unclaimed.reward", Verb::Get, 30,
                  (void)0, "{}"),
    };
    return operations;
}

#undef OPERATION

// Joins the manager's test world with the scripted game server, so that the tests below reach both
// through manager() and Peer().
class EndpointsTest : public WithScriptedGameServer<ManagerTest> {
protected:
    template <class T>
    T Finish(Engine::Task<T>& task, std::chrono::milliseconds limit = 10s) {
        // Runs the world until the task ends or the limit passes. The limit covers only replies
        // that come soon; tests that sit through a time-out wait with RunUntilReal and a longer
        // limit.
        return Await(task, limit);
    }
};

// Gives the verb as the peer reports it. Whatever is not Post becomes "GET", which suits a table
// that holds no other verb.
std::string VerbName(Verb verb) {
    return verb == Verb::Post ? "POST" : "GET";
}

TEST_F(EndpointsTest, EveryOperationHasItsPathVerbTimeOutAndBody) {
    // A guard on the table itself: a row added or dropped has to be acknowledged here, and the
    // sums below count on the full list.
    ASSERT_EQ(Operations().size(), 57u);
    // First attempt: no answer, so each operation gives up after its own time-out and waits at the
    // one retry box; the 60-second operation is answered after 33 seconds and never gives up.
    std::vector<Engine::Task<ResponseHead>> calls;
    for (const Operation& op : Operations()) {
        // The address changes from one turn to the next while earlier calls are still running, so
        // each operation must read hostUrl as it starts. A later change is seen only by its next
        // attempt.
        manager().hostUrl = op.timeOut == 60 ? Peer().Delayed(33000, 200, "{}") : Peer().Hang();
        calls.push_back(op.call(manager()));
    }
    // 57 operations less the one that gets its answer: 56 requests that the client gives up.
    const std::size_t expectedAborts = Operations().size() - 1;
    // All calls run side by side, so the wait is as long as the slowest, not the sum. The save's
    // reply comes at 33 s and the common time-out is 30 s, which leaves room within 45 s.
    RunUntilReal([&] { return Peer().Aborts().size() >= expectedAborts && calls[2].IsCompleted(); }, 45s,
                 "every operation's time-out");
    EXPECT_TRUE(BoxShown());
    EXPECT_FALSE(manager().IsBlockTouch()) << "touches are free while the retry box waits";

    // Each pair is a request's id and the milliseconds after which the client dropped it.
    const std::vector<std::pair<int, int>> aborts = Peer().Aborts();
    const std::map<int, int> abortedAfter(aborts.begin(), aborts.end());
    // emplace keeps the entry already there, so each key holds the earliest request even if
    // another with the same verb and path follows.
    std::map<std::string, PeerRequest> first;  // by verb and path
    for (const PeerRequest& request : Sent())
        first.emplace(request.method + " " + request.path, request);
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        const auto sent = first.find(VerbName(op.verb) + " " + op.path);
        // Has to be an ASSERT: the lines after it read through the iterator, which must not be
        // end().
        ASSERT_NE(sent, first.end());
        EXPECT_EQ(sent->second.body, op.body);
        EXPECT_EQ(sent->second.contentType, "application/json");
        EXPECT_EQ(sent->second.authorization, "Bearer tok");
        const auto aborted = abortedAfter.find(sent->second.id);
        // Its reply took 33 s, longer than the usual 30 s limit, so a client that applied the
        // common limit to it would show up here as an abort.
        if (op.timeOut == 60) {
            EXPECT_EQ(aborted, abortedAfter.end()) << "gave up before its 60 seconds";
        } else {
            ASSERT_NE(aborted, abortedAfter.end());
            // The window is 2 s early to 4 s late: 28000 to 34000 ms for a 30-second operation and
            // 3000 to 9000 ms for the 5-second one. The two ranges do not meet, so a mixed-up
            // time-out cannot pass.
            EXPECT_GE(aborted->second, op.timeOut * 1000 - 2000);
            EXPECT_LE(aborted->second, op.timeOut * 1000 + 4000);
        }
    }

    // One press sends every waiting operation again, with the same body, to the new address.
    manager().hostUrl = Peer().Reply(200, "{}");
    // Taken before the press, so that everything from this index on belongs to the second round.
    const std::size_t before = Sent().size();
    // The box is shared: 56 operations wait behind it and a single press must release them all.
    ASSERT_TRUE(PressBox());
    RunUntilReal(
        [&] { return std::all_of(calls.begin(), calls.end(), [](auto& c) { return c.IsCompleted(); }); }, 20s,
        "every operation");
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const ResponseHead head = calls[i].Result();
        EXPECT_EQ(head.errorMessage, "") << Operations()[i].name;
        // The peer answered 200, yet a success reports 0; httpCode is filled only for an error
        // reply that could be read.
        EXPECT_EQ(head.httpCode, 0);
    }
    const std::vector<PeerRequest> all = Sent();
    std::map<std::string, PeerRequest> second;
    for (std::size_t i = before; i < all.size(); ++i)
        second.emplace(all[i].method + " " + all[i].path, all[i]);
    // The save operation was answered in the first round, so it must be absent from the second: 56
    // keys, not 57.
    EXPECT_EQ(second.size(), Operations().size() - 1);
    // at() throws for a key that the first round did not have, so a request to a new path fails
    // the test as well.
    for (const auto& [key, request] : second)
        EXPECT_EQ(request.body, first.at(key).body) << key;
    EXPECT_FALSE(manager().IsBlockTouch());
}

// Takes one operation through each kind of failure that leads to the retry box, then lets the
// retry succeed. A 200 reply with an empty or null body belongs to them: it brings no response
// object, so it is treated like a broken connection.
TEST_F(EndpointsTest, NetworkFailuresAndEmptyRepliesWaitForTheRetryBox) {
    struct Case {
        const char* name;
        // Used for the first attempt only; the address is replaced by a good one before the box is
        // pressed.
        std::string firstAddress;
        std::size_t firstSends;  // what reaches the server before the player retries
    };
    // Each attempt reaches the server at most once: a reply lost after the server read the request
    // waits at the retry box like any other failure, and only the player's retry sends it again.
    const Case cases[] = {
        {"server error", Peer().Reply(503, "{}"), 1},
        {"refused connection", "https://127.0.0.1:1", 0},
        {"empty body", Peer().Reply(200, ""), 1},
        {"null body", Peer().Reply(200, "null"), 1},
        {"reply lost after the request was read", Peer().Sequence("lost-reply", {{0, ""}}), 1},
    };
    // In the lost-reply case the scripted status 0 makes the peer read the request and drop the
    // connection. The refused connection never gets that far, hence its count of 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().hostUrl = c.firstAddress;
        const std::size_t before = Sent().size();
        RequestModel::LevelUpRequest request;
        request.characterCardId = "h1";
        Engine::Task<ResponseModel::LevelUpResponse> call = manager().LevelUp(request);
        // The operation must work from its own copy. If it looked at the caller's request again
        // for the retry, the body check at the end would find this text instead of "h1".
        request.characterCardId = "changed after the call";
        RunUntilReal([&] { return BoxShown(); }, 10s, "the retry box");
        EXPECT_EQ(BoxText("Body"), "Network Error");
        EXPECT_FALSE(manager().IsBlockTouch());
        // Time for a resend that nobody asked for; without these frames the count below could be
        // right simply because it was taken too early.
        RunFrames(30);
        EXPECT_FALSE(call.IsCompleted());
        EXPECT_EQ(Sent().size(), before + c.firstSends);

        // Must come before the press, since the retry reads the address anew.
        manager().hostUrl = Peer().Reply(200, R"({"newLevel":6,"itemsRemain":{"CUR1":40}})");
        ASSERT_TRUE(PressBox());
        const ResponseModel::LevelUpResponse response = Finish(call);
        EXPECT_EQ(response.errorMessage, "");
        EXPECT_EQ(response.newLevel, 6);
        EXPECT_EQ(response.itemsRemain.at("CUR1"), 40);
        const std::vector<PeerRequest> sent = Sent();
        // Counted from the start of the case: the server error gives 1 + 1 = 2 requests, the
        // refused connection 0 + 1 = 1. The ASSERT also keeps the loop below from passing over an
        // empty range.
        ASSERT_EQ(sent.size(), before + c.firstSends + 1) << "the retry sends the request once";
        for (std::size_t i = before; i < sent.size(); ++i)
            EXPECT_EQ(sent[i].body, R"({"characterCardId":"h1","levelAmount":0})");
        // The next case waits for the box to appear, so one left open here would satisfy that wait
        // at once.
        EXPECT_FALSE(BoxShown());
    }
}

// Every operation of the endpoint table that changes what the player holds, GET or POST, on a kept
// connection whose server reads the request and then drops it unanswered: the request reached the
// server once, the operation waits at the retry box, and only the player's retry sends it again.
TEST_F(EndpointsTest, AnOperationThatChangesStateIsNeverSentAgainBehindThePlayersBack) {
    // The views point at string literals made by the macro below, which live as long as the
    // program.
    std::vector<std::string_view> changing;
// Expanded once for each row of the endpoint table. It uses the name and the effect and ignores
// the other columns; a row whose effect is Changes adds its name, so the list follows the table
// without being repeated here.
#define BRENNIC_CHANGING_ENDPOINT(Name, Path, Verb, Does, TimeOut) \
    if (HttpRequest::Effect::Does == HttpRequest::Effect::Changes) \
        changing.push_back(#Name);
    BRENNIC_GAME_SERVER_ENDPOINTS(BRENNIC_CHANGING_ENDPOINT)
#undef BRENNIC_CHANGING_ENDPOINT
    ASSERT_GT(changing.size(), 40u);
    for (const std::string_view name : changing) {
        SCOPED_TRACE(name);
        // The endpoint table has the names but no sample requests, so the matching row of
        // Operations() supplies the call.
        const auto op = std::find_if(Operations().begin(), Operations().end(),
                                     [&](const Operation& o) { return o.name == name; });
        // An endpoint that is new in the table and marked as changing state fails here until it
        // gets a row in Operations().
        ASSERT_NE(op, Operations().end()) << "the operation is missing from this test's list";
        // A read first, so that a connection to the server is kept open.
        manager().hostUrl = Peer().Reply(200, "{}");
        // The reply must be complete before the next call starts, otherwise the connection is
        // still busy and the operation would open another one.
        Engine::Task<ResponseModel::DateTimeNowResponse> read = manager().DateTimeNow({});
        ASSERT_EQ(Finish(read).errorMessage, "");

        // Two steps under a name of its own, so that every operation begins at the first: drop the
        // request, then answer 200. The address stays the same for the retry, which therefore gets
        // the second step.
        manager().hostUrl = Peer().Sequence("lost-" + std::string(name), {{0, ""}, {200, "{}"}});
        // Counts by verb and path instead of taking the total, so the read above does not disturb
        // the number. For DateTimeNow's own path it would, which is why `before` is taken after
        // that read.
        const auto reached = [&] {
            const std::vector<PeerRequest> sent = Sent();
            return std::count_if(sent.begin(), sent.end(), [&](const PeerRequest& r) {
                return r.method == VerbName(op->verb) && r.path == op->path;
            });
        };
        const auto before = reached();
        Engine::Task<ResponseHead> call = op->call(manager());
        // Also stops when the call completes. A silent resend would get the second step's 200 and
        // no box would ever show; the wait then ends at once and the checks below tell what
        // happened.
        RunUntilReal([&] { return BoxShown() || call.IsCompleted(); }, 10s, "the retry box");
        EXPECT_TRUE(BoxShown());
        EXPECT_FALSE(call.IsCompleted()) << "the lost reply was answered by a resend";
        EXPECT_EQ(reached(), before + 1);
        // With no box to press, the ASSERT below would end the whole test and leave the remaining
        // operations untried.
        if (call.IsCompleted())
            continue;  // answered by a resend, as said above; the next operation

        ASSERT_TRUE(PressBox());
        EXPECT_EQ(Finish(call).errorMessage, "");
        // One dropped request and one answered: two in all since `before`.
        EXPECT_EQ(reached(), before + 2) << "the player's retry sends it once more";
        EXPECT_FALSE(BoxShown());
    }
}

// These replies end the operation without a retry box, whether they carry a result, an error
// object or something unreadable. Only an error object that was read passes on the status as
// httpCode; a body the client cannot use becomes an errorMessage with both codes 0.
TEST_F(EndpointsTest, RepliesThatAreReadAsTheResponse) {
    manager().currentAuthorization = "";  // before the first login: no header at all
    // The whole player document as text, compared once more after the last case to show that
    // applying a reply is left to the caller.
    const std::string before = ToJson(document());
    int mailChecks = 0;
    // Stands in for the inbox reload and counts its calls. It captures locals by reference, so it
    // must not be called after this test's body has ended.
    seams().inboxForceLoad = [&] {
        EXPECT_FALSE(manager().IsBlockTouch()) << "touches are released first";
        ++mailChecks;
    };
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* errorMessage;  // a fragment; "" for none
        int errorCode;
        // A value sent in the body is overwritten: 99 becomes 0 on success and 5 becomes 401 on a
        // 401 reply.
        int httpCode;
        int items;  // CUR1 in the response
        // How often the inbox reload must run. The notice counts on an error reply too, but not
        // when another field makes the body unreadable: the case with a string for `items` also
        // announces mail and still expects 0.
        int mailChecks;
    };
    const Case cases[] = {
        {"success stamps its own httpCode", 200, R"({"httpCode":99,"items":{"CUR1":7}})", "", 0, 0, 7, 0},
        {"error object below 500", 401, R"({"errorMessage":"STRING_X","errorCode":401000,"httpCode":5})",
         "STRING_X", 401000, 401, 0, 0},
        {"receipt error", 400, R"({"errorMessage":"E","errorCode":4001022})", "E", 4001022, 400, 0, 0},
        {"not JSON", 404, "no such page", "invalid JSON", 0, 0, 0, 0},
        {"error status without a body", 404, "", "has no body", 0, 0, 0, 0},
        {"a string where a dictionary belongs", 200, R"({"items":"CUR1","noticeObj":{"mailbox":true}})",
         "at .items:", 0, 0, 0, 0},
        {"a list where an object belongs", 200, "[1,2]", "expected an object", 0, 0, 0, 0},
        {"new mail", 200, R"({"items":{"CUR1":1},"noticeObj":{"mailbox":true}})", "", 0, 0, 1, 1},
        {"new mail on an error reply", 400, R"({"errorMessage":"E","noticeObj":{"mailbox":true}})", "E", 0,
         400, 0, 1},
        {"no new mail", 200, R"({"noticeObj":{"mailbox":false}})", "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook adds to one counter for the whole test, so each case starts it from zero.
        mailChecks = 0;
        manager().hostUrl = Peer().Reply(c.status, c.body);
        Engine::Task<ResponseModel::ClaimIdleRewardResponse> call = manager().ClaimIdleReward({});
        // Checked before any frame runs: touches must be blocked by the call itself, or a second
        // tap in the same frame could start another operation.
        EXPECT_TRUE(manager().IsBlockTouch());
        const ResponseModel::ClaimIdleRewardResponse response = Finish(call);
        // An empty expectation begins with the terminating zero. It needs a branch of its own
        // because find("") succeeds in any text and would let an unexpected error pass.
        if (*c.errorMessage)
            EXPECT_NE(response.errorMessage.find(c.errorMessage), std::string::npos) << response.errorMessage;
        else
            EXPECT_EQ(response.errorMessage, "");
        EXPECT_EQ(response.errorCode, c.errorCode);
        EXPECT_EQ(response.httpCode, c.httpCode);
        // A missing key and a count of 0 are taken as the same, so the error cases can simply
        // expect 0.
        EXPECT_EQ(response.items.contains("CUR1") ? response.items.at("CUR1") : 0, c.items);
        EXPECT_EQ(mailChecks, c.mailChecks);
        EXPECT_FALSE(manager().IsBlockTouch());
        // Even a 404 page that is not JSON is final; asking the same question again would bring
        // the same answer.
        EXPECT_FALSE(BoxShown());
        // nullopt means that the header is absent, which differs from a header with an empty
        // value.
        EXPECT_EQ(Sent().back().authorization, std::nullopt);
    }
    EXPECT_EQ(ToJson(document()), before) << "no reply changes the player document by itself";
}

// Two operations overlap and the one that started first ends first. A plain on-off flag would be
// cleared by the quick one, so the block has to last until nothing is running.
TEST_F(EndpointsTest, TouchesStayBlockedUntilTheLastOperationEnds) {
    manager().hostUrl = Peer().Delayed(100, 200, "{}");
    Engine::Task<ResponseModel::ClaimFastRewardResponse> quick = manager().ClaimFastReward({});
    // Set after the quick call has started, which already took its own address; only the slow call
    // gets the 1500 ms delay.
    manager().hostUrl = Peer().Delayed(1500, 200, "{}");
    Engine::Task<ResponseModel::ClaimBattlePassResponse> slow = manager().ClaimBattlePass({});
    Finish(quick);
    EXPECT_TRUE(manager().IsBlockTouch()) << "the slow operation still holds touches";
    // Shows that the check above was made in time: had the slow call already ended, a block that
    // was still on would mean something else.
    EXPECT_FALSE(slow.IsCompleted());
    Finish(slow);
    EXPECT_FALSE(manager().IsBlockTouch());
}

// Two ways in which an operation cannot go on inside the client. In both the awaiting code must
// still get a response with an errorMessage, not an exception or a task that never ends.
TEST_F(EndpointsTest, FailuresInsideTheClientBecomeResponses) {
    // No message box to offer a retry in.
    world().Destroy(Ui::OverlayMessageBox::Instance()->gameObject());
    // A frame for the destruction to take effect before the operation looks for the box.
    RunFrames(1);
    // A 503 normally waits at the retry box. With no box nobody could ever release it, so the
    // operation has to end by itself.
    manager().hostUrl = Peer().Reply(503, "");
    Engine::Task<ResponseModel::RefreshBountyResponse> noBox = manager().RefreshBounty({});
    const ResponseModel::RefreshBountyResponse failed = Finish(noBox);
    EXPECT_NE(failed.errorMessage.find("no message box"), std::string::npos) << failed.errorMessage;
    EXPECT_EQ(failed.errorCode, 0);
    // Not 503: the failure reported is the client's own, as with an unreadable reply.
    EXPECT_EQ(failed.httpCode, 0);
    EXPECT_FALSE(failed.bounty.has_value());
    EXPECT_FALSE(manager().IsBlockTouch());

    // The manager goes away while a reply is on its way.
    manager().hostUrl = Peer().Delayed(300, 200, "{}");
    // The 300 ms delay keeps the reply outstanding while the manager is destroyed on the next
    // line.
    Engine::Task<ResponseModel::GachaResponse> orphan = manager().Gacha({});
    world().Destroy(manager().gameObject());
    RunFrames(1);
    // From here on manager() must not be used; the rest of the test works through the task alone.
    EXPECT_EQ(ServerManager::Instance(), nullptr);
    // The task must end although its manager is gone, which means that after each wait the
    // operation has to check for the manager before touching it.
    const ResponseModel::GachaResponse gone = Finish(orphan);
    EXPECT_NE(gone.errorMessage.find("went away"), std::string::npos) << gone.errorMessage;
}

// The hanging peer never answers, so the operation is still suspended when everything around it is
// torn down.
TEST_F(EndpointsTest, TheWorldMayEndWhileAnOperationWaits) {
    manager().hostUrl = Peer().Hang();
    Engine::Task<ResponseModel::MailboxGetResponse> waiting = manager().MailboxGet({});
    // Waits until the peer has the request, so that the world ends in the middle of an exchange
    // and not before the connection was made.
    RunUntilReal([&] { return Sent().size() == 1; }, 10s, "the request");
    RunFrames(3);
    EXPECT_FALSE(waiting.IsCompleted());
    RestartWorld();  // ends the manager, the transport and the awaiting task together
    // Getting here is the result. `waiting` is a local that outlives the old world, so its
    // destructor, which runs after this line, is part of what is tried.
    SUCCEED();
}

}  // namespace
}  // namespace Brennic::Server::Testing
