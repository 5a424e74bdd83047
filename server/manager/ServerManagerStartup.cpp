/*
 * Takes the manager from its initial state to one that can play: it asks the portal for the
 * version document, then fetches the bundles and the configuration, skill and localisation
 * documents that it points to, and opens the realtime connection. ApplyVersionConfig has to run
 * before the downloads, which throw without versionConfigData. The steps share one pattern: a
 * network failure shows the retry box and the loop starts again, while an error status or an
 * unreadable document throws to the caller. Parsed documents are stored in the manager's shared
 * fields only once they have been read completely.
 */
#include "server/manager/ServerManager.h"

#include <stdexcept>
#include <utility>

#include "framework/assets/ResourceManager.h"
#include "framework/scenes/BuildInfo.h"
#include "framework/scenes/Global.h"
#include "framework/ui/OverlayMessageBox.h"
#include "framework/ui/UiTexts.h"
#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/WireJson.h"
#include "model/skills/SkillManager.h"
#include "model/texts/LocalizationConfig.h"
#include "net/transport/HttpRequest.h"
#include "net/transport/ResponseData.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/json/Json.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerPrefKeys.h"
#include "server/manager/StartupSeams.h"

namespace Brennic::Server {

namespace {

constexpr int kPortalTimeOut = 30;
constexpr int kDocumentTimeOut = 60;
// Begins with a slash because assetBundleUrl is built without one at its end.
constexpr std::string_view kManifestFile = "/ResourceManifest.json";

// A build version of 1.2.0 gives "v1.2.0", the same form that GetUserSave sends as versionId in a
// server switch.
std::string BuildVersion() {
    return "v" + std::string(Game::BuildInfo::Version);
}

// The failure of an exchange that is not a network failure: the server's text, or, for an error
// status without a body, the status itself.
[[noreturn]] void FailWith(const ResponseData& result, std::string_view what) {
    // With no text, status 404 from the portal gives "the portal answered with HTTP status 404 and
    // no text". Since this never returns, callers can go on to the reply's data without an else
    // branch.
    if (!result.ErrorMessage.empty())
        throw std::runtime_error(result.ErrorMessage);
    throw std::runtime_error(std::string(what) + " answered with HTTP status " +
                             std::to_string(result.ErrorCode) + " and no text");
}

// The reader's failure with the name of the document it was reading.
template <class Read>
auto ReadDocument(std::string_view what, Read&& read) {
    // Counted before the reader runs, so a document that fails to parse is counted as well.
    ++Engine::World::Current().loadCounts().documentsRead;
    try {
        return read();
    } catch (const std::exception& e) {
        // The original exception type is lost here; callers see a runtime_error with the
        // document's name in front. Something thrown that is not a std::exception passes through
        // unchanged.
        throw std::runtime_error(std::string(what) + ": " + e.what());
    }
}

// Each text has a key and an English form because a box may be needed before any localisation is
// loaded: that download needs the portal's answer first.
struct StatusBox {
    const char* titleKey;
    const char* textKey;
    const char* englishTitle;
    const char* englishText;
};

constexpr StatusBox kMaintainBox = {"STRING_MAINTAIN_TITLE", "STRING_MAINTAIN_DESCRIPTION", "Notice",
                                    "Server is maintaining. Please try again later."};
constexpr StatusBox kUpdateBox = {"STRING_FORCE_UPDATE_TITLE", "STRING_FORCE_UPDATE_DESCRIPTION", "Notice",
                                  "New update available. Please download latest version on store."};

// The strings are taken by value so that the coroutine owns them while it is suspended.
Engine::Task<void> ShowBox(std::string title, std::string text, std::string button) {
    Ui::OverlayMessageBox* box = Ui::OverlayMessageBox::Instance();
    // Throwing matters for CheckServerStatus: if a missing box were passed over, GetServerConfig
    // would ask the portal again and again with no pause for the player.
    if (!box)
        throw std::runtime_error("there is no message box to show \"" + text + "\"");
    Engine::Task<void> shown = box->Show(std::move(title), std::move(text), std::move(button));
    co_await shown;
}

}  // namespace

void ServerManager::AwakeStartup() {
    currentAuthorization.clear();
    currentServerId = -1;
    getConfigHostUrl = Deployment::Current().portalUrl;
    // The battle configuration holder reads the configuration in force from here.
    Game::Model::ConfigManager::SetDataConfigsSource([]() -> const ConfigAll* {
        // The manager is looked up at each call and not captured, so the holder gets null, not a
        // dangling pointer, once the manager is gone. It also gets null until DownloadConfig has
        // succeeded.
        const ServerManager* manager = Instance();
        return manager ? manager->DataConfigs.get() : nullptr;
    });
    // With no stored type the player is a GUEST, which LoginRequest sends as ANDROID.
    currentLoginType = static_cast<Enum::AccountType>(GetWorld().preferences().GetInt(
        Game::Constant::Global::PlayerPrefKeys::LoginType, static_cast<int>(Enum::AccountType::GUEST)));
}

// Returns only once the portal has reported an open server and its document has been applied;
// until then the loop keeps asking, with a box between attempts.
Engine::Task<void> ServerManager::GetServerConfig() {
    Engine::Ref<ServerManager> self(this);
    // Saved by GetUserSave after a login; -1 goes to the portal when no login has been stored yet.
    const int serverId = GetWorld().preferences().GetInt(ServerPrefKeys::ServerId, -1);
    // The portal has its own token from the deployment settings. currentAuthorization is not used
    // here, as it is empty until a login succeeds.
    const std::string authorization = "Bearer " + Deployment::Current().portalToken;
    const std::string address =
        getConfigHostUrl + "/version?versionId=" + BuildVersion() + "&serverId=" + std::to_string(serverId);
    for (;;) {
        Engine::Task<ResponseData> sent = HttpRequest::PortalRequest(address, kPortalTimeOut, authorization);
        const ResponseData result = co_await sent;
        if (!self)
            throw std::runtime_error("the server manager went away while the portal was asked");
        if (result.ErrorCode == ResponseData::kNetworkError) {
            Engine::Task<void> pressed = ShowRetryBox();
            co_await pressed;
            // The next round works on locals alone until the manager is tested again after the
            // request.
            continue;
        }
        // Only 0 counts as success here. Any other status ends the startup step with an exception
        // and offers no retry.
        if (result.ErrorCode != 0)
            FailWith(result, "the portal");
        const std::optional<SaveModel::VersionConfigData> document =
            ReadDocument("the portal's version document",
                         [&] { return FromJson<SaveModel::VersionConfigData>(*result.Data); });
        // A reply that parses but holds no object is treated like a network failure, whereas
        // malformed text has already thrown inside ReadDocument.
        if (!document) {
            Engine::Task<void> pressed = ShowRetryBox();
            co_await pressed;
            continue;
        }
        Engine::Task<bool> checked = CheckServerStatus(*document);
        const bool closed = co_await checked;
        if (!self)
            throw std::runtime_error("the server manager went away while the portal was asked");
        // The player has just closed the maintenance or update box, so the portal is asked again.
        // The document is not applied, and hostUrl and the bundle address keep their former
        // values.
        if (closed)
            continue;
        ApplyVersionConfig(*document);
        co_return;
    }
}

// Returns true when the server is closed to this build and the portal must be asked again. The
// document is taken by reference and has to outlive the boxes; GetServerConfig keeps it in its own
// frame while it waits.
Engine::Task<bool> ServerManager::CheckServerStatus(const SaveModel::VersionConfigData& versionConfig) {
    const ServerStatus status = versionConfig.versionInfo.status;
    if (status == ServerStatus::None)
        co_return false;
    if (status == ServerStatus::Maintain || status == ServerStatus::Update) {
        const StatusBox& texts = status == ServerStatus::Maintain ? kMaintainBox : kUpdateBox;
        Engine::Task<void> shown = ShowBox(Ui::LocalizedOrEnglish(texts.titleKey, texts.englishTitle),
                                           Ui::LocalizedOrEnglish(texts.textKey, texts.englishText),
                                           Ui::LocalizedOrEnglish("STRING_OK", "Ok"));
        co_await shown;
        if (status == ServerStatus::Update) {
            Engine::Device& device = Engine::World::Current().Get<Engine::Device>();
            // The store page opens after the box is closed, and only on Android; other platforms
            // just show the box.
            if (device.platform == Engine::RuntimePlatform::Android)
                device.StartViewActivity("market://details?id=" + Deployment::Current().storePackageId);
        }
        co_return true;
    }
    // A status this build does not know counts as closed, so it cannot be mistaken for an open
    // server.
    Engine::Log::Warning("portal: unknown server status " + std::to_string(static_cast<int>(status)) +
                         "; the portal is asked again after the box");
    Engine::Task<void> shown = ShowBox("", "", "");
    co_await shown;
    co_return true;
}

// Runs at startup and again after a server switch, so everything derived from the document is
// rebuilt here together.
void ServerManager::ApplyVersionConfig(const SaveModel::VersionConfigData& versionConfig) {
    versionConfigData = versionConfig;
    hostUrl = versionConfig.api.url;
    // Every platform other than iPhone, desktop included, uses the android bundles.
    const char* folder = GetWorld().Get<Engine::Device>().platform == Engine::RuntimePlatform::IPhonePlayer
                             ? "ios"
                             : "android";
    // With url "base" and version "12" on Android this gives "base/android/12".
    assetBundleUrl = versionConfig.assetBundle.url + "/" + folder + "/" + versionConfig.assetBundle.version;
}

Engine::Task<void> ServerManager::DownloadAssetBundle(std::function<void(int count, int total)> callBack) {
    Engine::Ref<ServerManager> self(this);
    if (!versionConfigData)
        throw std::runtime_error("the bundle manifest: no portal document has been applied");
    if (!AssetBundle::ResourceManager::Instance())
        throw std::runtime_error("the bundle manifest: there is no resource manager to read it");
    // A copy, so the manifest and the bundles come from the same address even if another version
    // document is applied during the wait.
    const std::string baseUrl = assetBundleUrl;
    std::optional<std::string> manifest;
    for (;;) {
        Engine::Task<ResponseData> sent =
            HttpRequest::DownloadRequest(baseUrl + std::string(kManifestFile), kDocumentTimeOut);
        const ResponseData result = co_await sent;
        if (!self)
            throw std::runtime_error("the server manager went away while the bundle manifest was fetched");
        // A network failure waits for the player, as the documents' do; the reader would only
        // report the missing text.
        if (result.ErrorCode == ResponseData::kNetworkError) {
            Engine::Task<void> pressed = ShowRetryBox();
            co_await pressed;
            continue;
        }
        if (result.ErrorCode != 0)
            FailWith(result, "the bundle manifest");
        manifest = result.Data;
        break;
    }
    // Looked up again because the resource manager may have been destroyed while the manifest was
    // on its way.
    AssetBundle::ResourceManager* resources = AssetBundle::ResourceManager::Instance();
    if (!resources)
        throw std::runtime_error("the bundle manifest: the resource manager went away");
    // The new manifest is loaded before the bundle download starts; if it cannot be read, no
    // bundle is fetched.
    ReadDocument("the bundle manifest", [&] { resources->ReloadManifest(manifest); });
    Engine::Task<void> downloaded = resources->Download(baseUrl, [callBack](int count, int total) {
        // An empty callBack is allowed; progress is then dropped.
        if (callBack)
            callBack(count, total);
    });
    co_await downloaded;
    co_await Engine::NextFrame();
}

// Fetches one document and hands its text to `read`, which runs once at most, after a successful
// reply. The url is owned by the coroutine, but `what` is only a pointer and must stay valid until
// the task ends, as string literals do.
Engine::Task<void> ServerManager::DownloadDocument(const char* what, std::string url,
                                                   std::function<void(const std::string& text)> read) {
    Engine::Ref<ServerManager> self(this);
    if (!versionConfigData)
        throw std::runtime_error(std::string(what) + ": no portal document has been applied");
    for (;;) {
        Engine::Task<ResponseData> sent = HttpRequest::DownloadRequest(url, kDocumentTimeOut);
        const ResponseData result = co_await sent;
        if (!self)
            throw std::runtime_error(std::string("the server manager went away while ") + what +
                                     " was fetched");
        if (result.ErrorCode == ResponseData::kNetworkError) {
            Engine::Task<void> pressed = ShowRetryBox();
            co_await pressed;
            continue;
        }
        if (result.ErrorCode != 0)
            FailWith(result, what);
        // A body that holds no document goes to the retry box instead of to the reader.
        if (Engine::Json::IsAbsent(*result.Data)) {
            Engine::Task<void> pressed = ShowRetryBox();
            co_await pressed;
            continue;
        }
        // Runs after the test of self, which is why the readers below may capture `this`.
        ReadDocument(what, [&] { read(*result.Data); });
        co_return;
    }
}

Engine::Task<void> ServerManager::DownloadConfig() {
    // The empty address is never requested: DownloadDocument throws first when there is no version
    // document.
    const std::string url = versionConfigData ? versionConfigData->cfgClient.allConfig : "";
    Engine::Task<void> done =
        DownloadDocument("the configuration document", url, [this](const std::string& text) {
            auto config = std::make_shared<ConfigAll>(ConfigAll::Parse(text));
            // The configuration is prepared before it is published, since readers can reach
            // DataConfigs as soon as it is assigned. If parsing or preparing throws, the former
            // configuration stays in force.
            config->PrepareData();
            DataConfigs = std::move(config);
        });
    co_await done;
}

Engine::Task<void> ServerManager::DownloadSkillConfig() {
    const std::string url = versionConfigData ? versionConfigData->cfgClient.allSkillConfig : "";
    Engine::Task<void> done = DownloadDocument("the skill document", url, [this](const std::string& text) {
        // The type needs its namespace here because the member of the same name hides it. A failed
        // parse leaves the former object in place.
        SkillManager = std::make_shared<const Server::SkillManager>(Server::SkillManager::Parse(text));
    });
    co_await done;
}

Engine::Task<void> ServerManager::DownloadLocalizationConfig() {
    const std::string url = versionConfigData ? versionConfigData->cfgClient.localizationConfig : "";
    Engine::Task<void> done =
        DownloadDocument("the localisation document", url, [this](const std::string& text) {
            // Replaced as a whole, so code that still holds the former shared pointer keeps a
            // complete set of texts.
            LocalizationConfig =
                std::make_shared<const Server::LocalizationConfig>(Server::LocalizationConfig::Parse(text));
        });
    co_await done;
}

Engine::Task<void> ServerManager::InitSocket() {
    Engine::Ref<ServerManager> self(this);
    for (;;) {
        // Read again on each attempt, so a retry uses the version document in force at that
        // moment.
        const SaveModel::VersionConfigData::SocketInfo info =
            versionConfigData ? versionConfigData->socketInfo : SaveModel::VersionConfigData::SocketInfo{};
        const std::string& hostSetting = Deployment::Current().realtimeHost;
        // The deployment setting replaces the host alone; the port and both timing values still
        // come from the version document.
        const std::string host = hostSetting.empty() ? info.host : hostSetting;
        bool ready = false;
        StartupSeams& seams = StartupSeams::Current();
        if (seams.startRealtimeConnection) {
            Engine::Task<bool> started =
                seams.startRealtimeConnection(host, info.port, info.idleTimeToDc, info.timeReconnect);
            ready = co_await started;
        } else {
            // A missing hook counts as a failed attempt, so the player gets the retry box and the
            // step does not pass as done.
            Engine::Log::Error("InitSocket: there is no realtime connection to start");
        }
        if (!self)
            throw std::runtime_error("the server manager went away while the realtime connection was opened");
        if (ready)
            co_return;
        Engine::Task<void> pressed = ShowRetryBox();
        co_await pressed;
    }
}

}  // namespace Brennic::Server
