/*
 * Logs the player in and leaves the manager with a bearer token and a player document. GetUserSave
 * sends either a plain login or, when currentServerId holds anything but -1, a server switch, and
 * tells the outcome by its return value: empty for success, otherwise the failure's text. That
 * text has already been shown in an error box, unless the manager itself was destroyed. The token
 * and SaveData are replaced only after the reply has been found complete, so a failed attempt
 * keeps the former token but leaves no document.
 */
#include "server/manager/ServerManager.h"

#include <stdexcept>

#include "framework/profile/GameServices.h"
#include "framework/scenes/BuildInfo.h"
#include "framework/scenes/Global.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/system/SystemInfo.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerPrefKeys.h"
#include "server/rules/CalculatorCombatPower.h"
#include "server/signin/SocialLogin.h"

namespace Brennic::Server {

namespace {

using Enum::AccountType;

// The login request for the account type; `authCode` is the platform sign-in's code for GG ("" when
// it failed).
RequestModel::UserLoginRequest LoginRequest(AccountType type, const std::string& authCode) {
    Engine::World& world = Engine::World::Current();
    RequestModel::UserLoginRequest request;
    request.deviceId = world.Get<Engine::SystemInfo>().deviceUniqueIdentifier;
    request.password = Deployment::Current().loginPassword;
    // A failed platform sign-in does not stop the login: GG with an empty code drops to the last
    // branch and goes out as ANDROID, like every type other than GG and TEST, so the deviceId is
    // what tells the player apart.
    if (type == AccountType::GG && !authCode.empty()) {
        request.accountId = authCode;
        request.accountTp = "GG";
    } else if (type == AccountType::TEST) {
        request.accountId = world.preferences().GetString(ServerPrefKeys::UserName, "");
        request.accountTp = "TEST";
    } else {
        request.accountId = "";
        request.accountTp = "ANDROID";
    }
    return request;
}

// What a successful reply must carry; the text of what it lacks, or "".
std::string MissingParts(const std::shared_ptr<SaveModel::User>& data, const std::string& token) {
    // The document is tested first, so a reply that lacks both parts reports only the document.
    // GetUserSave dereferences SaveData without a further test and relies on this check.
    if (!data)
        return "no player document";
    if (token.empty())
        return "no token";
    return "";
}

}  // namespace

// Stores the complete header value, prefix included. CallEndpoint reads it anew for each attempt,
// so a new token takes effect with the next send.
void ServerManager::SetAuthorizationToken(const std::string& token) {
    currentAuthorization = "Bearer " + token;
}

// The type is saved as its number and AwakeStartup casts that number back, so renumbering the enum
// would change the meaning of stored preferences.
void ServerManager::SetLoginType(Enum::AccountType loginType) {
    currentLoginType = loginType;
    GetWorld().preferences().SetInt(Game::Constant::Global::PlayerPrefKeys::LoginType,
                                    static_cast<int>(loginType));
}

Engine::Task<std::string> ServerManager::GetUserSave() {
    Engine::Ref<ServerManager> self(this);
    const auto gone = [] { return std::string("the server manager went away during the login"); };
    // Dropped before the first await, so the former player's document is not available while a
    // login runs or after it fails.
    SaveData.reset();

    std::string authCode;
    if (currentLoginType == AccountType::GG) {
        Engine::Task<std::string> signedIn = Game::SocialLogin::GetAuthCodeSocial();
        authCode = co_await signedIn;
        if (!self)
            co_return gone();
    }
    const RequestModel::UserLoginRequest login = LoginRequest(currentLoginType, authCode);

    if (currentServerId != -1) {
        RequestModel::SwitchServerRequest request;
        request.switchServerId = currentServerId;
        request.versionId = "v" + std::string(Game::BuildInfo::Version);
        Engine::Task<ResponseModel::SwitchServerResponse> sent = SwitchServer(request);
        ResponseModel::SwitchServerResponse reply = co_await sent;
        if (!self)
            co_return gone();
        // An incomplete reply is turned into an errorMessage, so it takes the same way out as an
        // error sent by the server.
        if (reply.errorMessage.empty()) {
            std::string missing = MissingParts(reply.data, reply.token);
            if (missing.empty() && !reply.apiInfo)
                missing = "no server addresses";
            if (!missing.empty())
                reply.errorMessage = "The server switch's reply holds " + missing;
        }
        if (!reply.errorMessage.empty()) {
            // currentServerId keeps the target, so the next attempt switches again.
            Engine::Task<void> shown = ShowErrorBox(reply.httpCode, reply.errorCode, reply.errorMessage);
            // Only locals are used after the box closes, so the manager may go away while it is
            // open.
            co_await shown;
            co_return reply.errorMessage;
        }
        // Replaces hostUrl, so the calls that follow go to the new server, with the token set on
        // the next line.
        ApplyVersionConfig(*reply.apiInfo);
        SetAuthorizationToken(reply.token);
        SaveData = std::move(reply.data);
        currentServerId = -1;
    } else {
        Engine::Task<ResponseModel::UserLoginResponse> sent = UserLogin(login);
        ResponseModel::UserLoginResponse reply = co_await sent;
        if (!self)
            co_return gone();
        if (reply.errorMessage.empty()) {
            if (const std::string missing = MissingParts(reply.data, reply.token); !missing.empty())
                reply.errorMessage = "The login reply holds " + missing;
        }
        if (!reply.errorMessage.empty()) {
            Engine::Task<void> shown = ShowErrorBox(reply.httpCode, reply.errorCode, reply.errorMessage);
            co_await shown;
            co_return reply.errorMessage;
        }
        SetAuthorizationToken(reply.token);
        SaveData = std::move(reply.data);
    }

    // A different player starts from the default local settings.
    Engine::Preferences& preferences = GetWorld().preferences();
    // The comparison must come before the new id is stored, or it would always match. On a first
    // login the stored id reads as empty, so a player with an id starts from the defaults too.
    if (preferences.GetString(ServerPrefKeys::LoginUserId, "") != SaveData->userId)
        GameServices::DeleteData();
    preferences.SetString(ServerPrefKeys::LoginUserId, SaveData->userId);
    // GetServerConfig sends this id to the portal at the next start.
    preferences.SetInt(ServerPrefKeys::ServerId, SaveData->serverId);

    // Fills in the missing item counts before the combat power is worked out from the document.
    UpdateUserData(*SaveData);
    if (SaveData->combatPower == 0 && DataConfigs) {
        // A document the rules cannot rate keeps the server's 0; the login itself stands.
        int power = 0;
        if (Engine::Guarded("CalculatorCombatPowerAllTeam", [&] {
                power =
                    Rpg::Utils::CalculatorCombatPower::CalculatorCombatPowerAllTeam(*DataConfigs, *SaveData);
            }))
            UpdateCombatPower(power);
    }
    co_return std::string();
}

}  // namespace Brennic::Server
