/*
 * Drives the manager's GetUserSave against the scripted game server and checks both what was sent
 * and what the manager, preferences and files hold afterwards. A test sets hostUrl to an address
 * that carries the reply, runs Login, then reads the last request from the peer. Cases in a table
 * share one world, so what a login stores is the starting point of the next and their order
 * matters. The tests cover the sign-in types, a change of player, the rating of combat power,
 * failed replies, a server switch and the stored login type.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/profile/GameServices.h"
#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "platform/device/PlayGamesPlatform.h"
#include "platform/system/SystemInfo.h"
#include "server/manager/ServerPrefKeys.h"
#include "server/rules/CalculatorCombatPower.h"
#include "server/signin/SocialLogin.h"
#include "tests/server/manager/StartupTest.h"

namespace Brennic::Server::Testing {
namespace {

using Enum::AccountType;

// A player document: the test fixture with the given user and server ids and combat power.
boost::json::object Document(const std::string& userId, int serverId, int combatPower) {
    // A file that cannot be opened reads as empty text, which the parser rejects by throwing.
    std::ifstream file(std::string(EMBERLODE_SOURCE_DIR) + "/tests/fixtures/save/user.json");
    boost::json::object user =
        boost::json::parse(std::string(std::istreambuf_iterator<char>(file), {})).as_object();
    user["userId"] = userId;
    user["serverId"] = serverId;
    user["combatPower"] = combatPower;
    return user;
}

std::string LoginReply(const std::string& token, const boost::json::object& user) {
    return boost::json::serialize(boost::json::object{{"token", token}, {"data", user}});
}

// A sign-in service that signs in (or refuses) at once and hands out the next of its codes.
class ScriptedPlayGames final : public Engine::Social::IPlayGamesPlatform {
public:
    bool succeed = true;
    // GetServerAuthCode reads this number as it stands, while GetAnotherServerAuthCode raises it
    // first, so the codes run "code-0", "code-1" and so on.
    int issued = 0;
    void InitializeInstance(const Engine::Social::PlayGamesClientConfiguration&) override {}
    void SetDebugLogEnabled(bool) override {}
    void Activate() override {}
    // The callback runs before Authenticate returns, so a sign-in needs no frames of its own.
    void Authenticate(std::function<void(bool)> callback) override { callback(succeed); }
    std::string GetServerAuthCode() override { return "code-" + std::to_string(issued); }
    void GetAnotherServerAuthCode(bool, std::function<void(std::string)> callback) override {
        callback("code-" + std::to_string(++issued));
    }
    void SignOut() override {}
};

class LoginTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // The expected request bodies name this device id.
        world().Get<Engine::SystemInfo>().deviceUniqueIdentifier = "dev-7";
        playGames = std::make_shared<ScriptedPlayGames>();
        world().Get<Engine::Social::PlayGamesService>().SetPlatform(playGames);
        auto config = std::make_shared<ConfigAll>();
        // Just two items are in the table, so a document's other items, such as ITEM_BOX, are
        // unknown to it.
        for (const char* id : {"CUR1", "ITEM_NEW"})
            config->ItemConfig.push_back({id});
        // The rows must be in place before the tables are prepared from them.
        config->PrepareData();
        manager().DataConfigs = config;
    }

    // Runs the login to its end, pressing the error box when it comes up; returns its result.
    std::string Login() {
        Engine::Task<std::string> login = manager().GetUserSave();
        // A login that fails stays pending while its box is up, so waiting for completion alone
        // would run into the time limit.
        RunUntilReal([&] { return login.IsCompleted() || BoxShown(); }, std::chrono::seconds(10),
                     "the login");
        if (!login.IsCompleted()) {
            // The text is read while the box is still up; pressing it then lets the login finish.
            // A login without a box leaves shownBox untouched.
            shownBox = BoxText("Body");
            Press();
        }
        return Await(login);
    }

    std::shared_ptr<ScriptedPlayGames> playGames;
    std::string shownBox;
};

// The first three types send the same anonymous ANDROID login. GG sends a sign-in code as the
// account and falls back to that anonymous form when sign-in is refused. TEST sends the stored
// name, or an empty one.
TEST_F(LoginTest, RequestFollowsTheAccountTypeAndCarriesTheLastToken) {
    struct Case {
        AccountType type;
        bool signInSucceeds;
        const char* userName;  // the stored "UserName", or null
        const char* body;
    };
    // The order counts: the second GG case gets "code-1" only because the first has already used
    // "code-0".
    const Case cases[] = {
        {AccountType::GUEST, true, nullptr,
         R"({"accountId":"","deviceId":"dev-7","accountTp":"ANDROID","password":"4321"})"},
        {AccountType::GC, true, nullptr,
         R"({"accountId":"","deviceId":"dev-7","accountTp":"ANDROID","password":"4321"})"},
        {AccountType::FB, true, nullptr,
         R"({"accountId":"","deviceId":"dev-7","accountTp":"ANDROID","password":"4321"})"},
        {AccountType::GG, true, nullptr,
         R"({"accountId":"code-0","deviceId":"dev-7","accountTp":"GG","password":"4321"})"},
        // The code of the last sign-in is not handed out twice.
        {AccountType::GG, true, nullptr,
         R"({"accountId":"code-1","deviceId":"dev-7","accountTp":"GG","password":"4321"})"},
        {AccountType::GG, false, nullptr,
         R"({"accountId":"","deviceId":"dev-7","accountTp":"ANDROID","password":"4321"})"},
        {AccountType::TEST, true, "tester",
         R"({"accountId":"tester","deviceId":"dev-7","accountTp":"TEST","password":"4321"})"},
        {AccountType::TEST, true, nullptr,
         R"({"accountId":"","deviceId":"dev-7","accountTp":"TEST","password":"4321"})"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        playGames->succeed = c.signInSucceeds;
        // The preference outlives a case, so it is removed where a case wants none.
        if (c.userName)
            world().preferences().SetString(ServerPrefKeys::UserName, c.userName);
        else
            world().preferences().DeleteKey(ServerPrefKeys::UserName);
        manager().currentLoginType = c.type;
        // Every login gets a token of its own, so the header shows which reply it came from: the
        // third request must carry "tok-2", the token of the second reply.
        const std::string token = "tok-" + std::to_string(++n);
        manager().hostUrl = peer.Reply(200, LoginReply(token, Document("u-1", 1, 5)));
        EXPECT_EQ(Login(), "");
        const PeerRequest request = peer.Requests().back();
        EXPECT_EQ(request.path, "/login");
        EXPECT_EQ(request.body, c.body);
        if (n == 1)
            EXPECT_EQ(request.authorization, std::nullopt) << "the first login of a run has no token";
        else
            EXPECT_EQ(request.authorization, "Bearer tok-" + std::to_string(n - 1));
        EXPECT_EQ(manager().currentAuthorization, "Bearer " + token);
    }
    // By the end "code-1" is no longer remembered, because the refused GG case came after it.
    EXPECT_EQ(world().Get<Game::SocialLogin>().lastAuthCode, "") << "a failed sign-in is the last code";
}

// The login compares the reply's user id with the stored "LoginUserId" and deletes the settings
// file when they differ. The second case relies on the id stored by the first, and the third on
// that id being "u-1".
TEST_F(LoginTest, NewPlayerStartsFromDefaultSettingsAndTheDocumentIsCompleted) {
    struct Case {
        const char* userId;
        int combatPower;
        bool settingsKept;
    };
    const Case cases[] = {
        {"u-1", 0, false},   // first start: no "LoginUserId" yet, so the file goes too
        {"u-1", 777, true},  // the same player again
        {"u-2", 0, false},   // another player
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId);
        // The file is written anew for each case, since an earlier login may have deleted it; only
        // then does its presence afterwards tell whether this login kept it.
        GameServices::Init();
        GameServices::SaveData();
        ASSERT_TRUE(world().files().Exists(GameServices::FilePath()));
        manager().hostUrl = peer.Reply(200, LoginReply("tok", Document(c.userId, 4, c.combatPower)));
        ASSERT_EQ(Login(), "");
        EXPECT_EQ(world().files().Exists(GameServices::FilePath()), c.settingsKept);
        EXPECT_EQ(world().preferences().GetString(ServerPrefKeys::LoginUserId), c.userId);
        EXPECT_EQ(world().preferences().GetInt(ServerPrefKeys::ServerId), 4);
        ASSERT_NE(manager().SaveData, nullptr);
        // Items are merged from both sides: ids of the table are added with a count of 0 and
        // nothing in the document is dropped.
        const auto& items = manager().SaveData->inventory.items;
        EXPECT_EQ(items.at("ITEM_NEW"), 0) << "an item new to the table is added";
        EXPECT_EQ(items.at("ITEM_BOX"), 0) << "one the table lacks stays";
        EXPECT_EQ(items.at("CUR1"), 2147483647);
        // The test's configuration cannot rate a team: a power of 0 stays, with a log line.
        EXPECT_EQ(manager().SaveData->combatPower, c.combatPower);
    }
    // The two cases with a power of 0 try the rating; 777 is taken as it is.
    EXPECT_TRUE(log().Contains("CalculatorCombatPowerAllTeam failed"));
}

// Uses the sample configuration in place of the small one from SetUp, so that a team can really be
// rated.
TEST_F(LoginTest, PowerOfZeroIsRatedByTheRules) {
    std::ifstream file(std::string(EMBERLODE_SOURCE_DIR) + "/data/config/config.json");
    auto config =
        std::make_shared<ConfigAll>(ConfigAll::Parse(std::string(std::istreambuf_iterator<char>(file), {})));
    config->PrepareData();
    manager().DataConfigs = config;
    world().CreateObject("ConfigManager").AddComponent<Game::Model::ConfigManager>();
    // The new component gets a frame in the world before the login begins.
    RunFrames(1);
    // The power of 0 is what makes the login work out a rating.
    boost::json::object user = Document("u-1", 1, 0);
    // A main character alone, in equipment of the sample configuration.
    boost::json::object cards;
    boost::json::object main = {{"level", 10}};
    const std::pair<const char*, const char*> slots[] = {{"weaponInventoryId", "W0101"},
                                                         {"armorInventoryId", "A0101"},
                                                         {"headGearInventoryId", "H0101"},
                                                         {"trinketInventoryId", "T0101"}};
    // One id serves as the card's key, its genId and its equipmentId, so the slot of the main
    // character leads to the card of the same name.
    for (const auto& [slot, equipmentId] : slots) {
        cards[equipmentId] = {{"genId", equipmentId}, {"equipmentId", equipmentId}, {"level", 3}};
        main[slot] = equipmentId;
    }
    // The fixture's own cards and totem are replaced, so nothing but the main character and its
    // four pieces can add to the power.
    user["inventory"].as_object()["characterCards"] = boost::json::object();
    user["inventory"].as_object()["equipmentCards"] = cards;
    user["mainCharacter"] = main;
    user["totem"] = boost::json::object();
    manager().hostUrl = peer.Reply(200, LoginReply("tok", user));
    ASSERT_EQ(Login(), "");
    // The expected value comes from the same rules applied to the document the login left, so the
    // test holds when the sample data changes.
    const int rated =
        Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerAllTeam(*config, *manager().SaveData);
    // Equality alone would also pass with 0 on both sides, which is what a failed rating leaves.
    EXPECT_GT(rated, 0);
    EXPECT_EQ(manager().SaveData->combatPower, rated);
}

// Each reply fails at a different point: the status, the missing document, the empty token, a
// document of the wrong type, and text that is not JSON. None may leave a trace in the manager or
// the preferences.
TEST_F(LoginTest, FailedOrMisshapenRepliesShowTheErrorBoxAndKeepTheLastToken) {
    struct Case {
        int status;
        std::string body;
        const char* shown;  // a part of the box's text, which is also the result
    };
    // Only a part of the text is compared, as the parser's messages hold more than the words given
    // here.
    const Case cases[] = {
        {400, R"({"errorMessage":"STRING_ERR_BANNED","errorCode":12})", "STRING_ERR_BANNED"},
        {200, R"({"token":"t"})", "The login reply holds no player document"},
        {200, LoginReply("", Document("u-1", 1, 1)), "The login reply holds no token"},
        {200, R"({"token":"t","data":5})", "at .data"},
        {200, "<html>", "syntax"},
    };
    manager().currentAuthorization = "Bearer old";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        manager().hostUrl = peer.Reply(c.status, c.body);
        // Login sets this only when a box appears, so an older text would hide a missing box.
        shownBox.clear();
        const std::string result = Login();
        EXPECT_NE(result.find(c.shown), std::string::npos) << result;
        EXPECT_EQ(shownBox, result) << "the box shows the failure";
        // The case with an empty token matters most here: its document is complete, yet it must
        // not be taken over.
        EXPECT_EQ(manager().SaveData, nullptr);
        EXPECT_EQ(manager().currentAuthorization, "Bearer old");
    }
    // With no id stored, a later login still counts as a first start.
    EXPECT_FALSE(world().preferences().HasKey(ServerPrefKeys::LoginUserId));
}

// A server id in currentServerId turns the next login into a switch request, and -1 means that
// none is pending. The three attempts are refused, incomplete and complete, and only the last may
// change the addresses and token.
TEST_F(LoginTest, PendingServerSwitchTakesTheNewServersAddressesTokenAndDocument) {
    device().platform = Engine::RuntimePlatform::Android;
    manager().currentServerId = 2;
    manager().currentAuthorization = "Bearer old";
    // Refused first: the target stays, so the next attempt switches again.
    manager().hostUrl = peer.Reply(400, R"({"errorMessage":"STRING_ERR_FULL","errorCode":3})");
    EXPECT_EQ(Login(), "STRING_ERR_FULL");
    EXPECT_EQ(manager().currentServerId, 2);

    // Status 200 is not enough: this reply lacks "apiInfo", so even its token "t" is ignored and
    // the next request still carries "Bearer old".
    manager().hostUrl = peer.Reply(200, R"({"token":"t","data":{"userId":"u-9"}})");
    EXPECT_EQ(Login(), "The server switch's reply holds no server addresses");

    boost::json::object reply = {
        {"token", "tok-s3"},
        {"data", Document("u-9", 2, 10)},
        {"apiInfo", boost::json::parse(PortalDocument(2, "https://s3.example", "https://cdn3"))}};
    manager().hostUrl = peer.Reply(200, boost::json::serialize(reply));
    EXPECT_EQ(Login(), "");
    const PeerRequest request = peer.Requests().back();
    EXPECT_EQ(request.path, "/user/switch.server");
    EXPECT_EQ(request.body, R"({"switchServerId":2,"versionId":"v0.37.1"})");
    EXPECT_EQ(request.authorization, "Bearer old");
    // All three attempts are looked at, so a failed switch may not fall back to an ordinary login
    // either.
    for (const PeerRequest& sent : peer.Requests())
        EXPECT_NE(sent.path, "/login") << "a switch sends no login";
    EXPECT_EQ(manager().currentServerId, -1);
    // From here on the manager points at the new address and no longer at the peer, so a further
    // login in this test would need hostUrl set again.
    EXPECT_EQ(manager().hostUrl, "https://s3.example");
    EXPECT_EQ(manager().assetBundleUrl, "https://cdn3/android/b7");
    EXPECT_EQ(manager().currentAuthorization, "Bearer tok-s3");
    ASSERT_NE(manager().SaveData, nullptr);
    EXPECT_EQ(manager().SaveData->userId, "u-9");
    EXPECT_EQ(world().preferences().GetInt(ServerPrefKeys::ServerId), 2);
}

// The type has to survive in the preferences, because the restart leaves no manager to remember
// it. A new component is therefore asked, not manager(), which belonged to the world before the
// restart.
TEST_F(LoginTest, LoginTypeIsStoredAndReadAtCreation) {
    EXPECT_EQ(manager().GetCurrentLoginType(), AccountType::GUEST) << "no stored type: a guest";
    manager().SetLoginType(AccountType::GG);
    RestartWorld();
    Engine::GameObject& object = world().CreateObject("ServerManager");
    EXPECT_EQ(object.AddComponent<ServerManager>().GetCurrentLoginType(), AccountType::GG);
}

}  // namespace
}  // namespace Brennic::Server::Testing
