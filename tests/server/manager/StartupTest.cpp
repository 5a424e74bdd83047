/*
 * Drives the startup operations of the server manager against one scripted HTTP peer and checks
 * what they request, which boxes they show and what they leave behind. A test points an address at
 * peer replies, starts a task, then waits on it with WaitForBox and Press, Await or FailureOf. The
 * document and bundle tests go through ApplyDocuments first, because it sets the addresses that
 * the downloads use. Throughout, two outcomes are told apart: a reply that raises a retry box and
 * keeps the task alive, and a reply that ends the task with an error text.
 */
#include "tests/server/manager/StartupTest.h"

#include <gtest/gtest.h>

#include "framework/assets/ResourceManager.h"
#include "model/config/ConfigAll.h"
#include "model/skills/SkillManager.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/json/Json.h"
#include "server/manager/ServerPrefKeys.h"

namespace Brennic::Server::Testing {
namespace {

using namespace std::chrono_literals;
using Box = std::vector<std::string>;

TEST_F(StartupTest, PortalIsAskedAgainAfterEveryRetryAndStatusBoxUntilTheServerIsOpen) {
    device().platform = Engine::RuntimePlatform::Android;
    // Seven replies meet six boxes: 503, an empty body and the text null each raise the retry box,
    // status 0 the maintenance notice, 1 the store notice, 7 a box without texts. Status 2 ends
    // the task with no box.
    manager().getConfigHostUrl = peer.Sequence("portal", {{503, "busy"},
                                                          {200, ""},
                                                          {200, "null"},
                                                          {200, PortalDocument(0)},
                                                          {200, PortalDocument(1)},
                                                          {200, PortalDocument(7)},
                                                          {200, PortalDocument(2)}});
    Engine::Task<void> task = manager().GetServerConfig();

    // Before the texts are loaded every box speaks the built-in English.
    const Box retry = {"Alert", "Network Error", "Retry"};
    const std::vector<Box> boxes = {
        retry,
        retry,
        retry,
        {"Notice", "Server is maintaining. Please try again later.", "Ok"},
        {"Notice", "New update available. Please download latest version on store.", "Ok"},
        {"", "", ""},
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(WaitForBox(), boxes[i]) << "box " << i;
        // At box 0 one request has been made, at box 1 two, and so on. A second request before the
        // press would make the count run ahead of i + 1.
        EXPECT_EQ(peer.Requests().size(), i + 1) << "the portal waits for the press of box " << i;
        // The store may open only through the press of box 4, so the list must be empty up to and
        // including i = 4. At i = 5 the condition allows an entry, and the exact list is compared
        // after the loop.
        EXPECT_TRUE(device().startedActivities().empty() || i > 4);
        Press();
    }
    Await(task);
    // A single entry shows that the store opened once. The id in it is the storePackageId that the
    // fixture's SetUp put into the deployment settings.
    EXPECT_EQ(device().startedActivities(), std::vector<std::string>{"market://details?id=com.example.game"});
    EXPECT_TRUE(log().Contains("unknown server status 7"));

    const std::vector<PeerRequest> requests = peer.Requests();
    // One first request plus one for each of the six presses. The retries must repeat the same
    // method, path, query and token, which the loop below checks for each request.
    ASSERT_EQ(requests.size(), 7u);
    for (const PeerRequest& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, "/version");
        EXPECT_EQ(request.query, "versionId=v0.37.1&serverId=-1");
        EXPECT_EQ(request.authorization, std::string("Bearer ") + kToken);
    }
    EXPECT_EQ(manager().hostUrl, "https://game.example");
    EXPECT_EQ(manager().assetBundleUrl, "https://cdn.example/android/b7");
    ASSERT_TRUE(manager().versionConfigData);
    EXPECT_EQ(manager().versionConfigData->socketInfo.host, "rt.example");
}

TEST_F(StartupTest, PortalNamesTheStoredServerAndFailuresEndTheOperationWithTheirText) {
    world().preferences().SetInt(ServerPrefKeys::ServerId, 3);
    struct Case {
        int status;
        std::string body;
        const char* message;  // a part of the error's message
    };
    // The reply's own text becomes the error when there is one; an empty 404 gets a built sentence
    // instead. The third body is cut-off JSON. The last two parse, but hold a value of the wrong
    // type, and the error gives the path to it.
    const Case cases[] = {
        {403, "Forbidden here", "Forbidden here"},
        {404, "", "the portal answered with HTTP status 404 and no text"},
        {200, "{\"api\":", "the portal's version document"},
        {200, R"({"api":5})", "at .api"},
        {200, R"({"versionInfo":{"status":"open"}})", "at .versionInfo.status"},
    };
    for (const Case& c : cases) {
        manager().getConfigHostUrl = peer.Reply(c.status, c.body);
        Engine::Task<void> task = manager().GetServerConfig();
        const std::string failure = FailureOf(task);
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.body << " gave " << failure;
        // These failures are final, so no box may invite a retry, unlike the 503 in the test
        // above.
        EXPECT_FALSE(BoxShown());
    }
    // The id stored in the preferences replaces the -1 that the first test sees with nothing
    // stored.
    EXPECT_EQ(peer.Requests().back().query, "versionId=v0.37.1&serverId=3");
    EXPECT_FALSE(manager().versionConfigData);
}

TEST_F(StartupTest, BundleAddressTakesThePlatformFolder) {
    SaveModel::VersionConfigData document;
    document.assetBundle.url = "https://cdn.example/base";
    document.assetBundle.version = "v12";
    const std::pair<Engine::RuntimePlatform, const char*> cases[] = {
        {Engine::RuntimePlatform::Android, "https://cdn.example/base/android/v12"},
        {Engine::RuntimePlatform::IPhonePlayer, "https://cdn.example/base/ios/v12"},
        {Engine::RuntimePlatform::LinuxPlayer, "https://cdn.example/base/android/v12"},
    };
    // The same document is applied three times to one manager. The address has to be built afresh
    // from the document each time; extending the previous address would give two platform folders
    // from the second case on.
    for (const auto& [platform, address] : cases) {
        device().platform = platform;
        manager().ApplyVersionConfig(document);
        EXPECT_EQ(manager().assetBundleUrl, address);
    }
}

// The portal document in force points every document at `url` and the bundles at `bundles`.
void ApplyDocuments(ServerManager& manager, const std::string& config, const std::string& skills,
                    const std::string& texts, const std::string& bundles = "https://cdn.invalid") {
    // Starts from a default document on each call, so an address given in an earlier call does not
    // survive into the next one. The default bundle host lies under .invalid, a reserved domain
    // that does not resolve, for tests that leave the bundles alone.
    SaveModel::VersionConfigData document;
    document.cfgClient.allConfig = config;
    document.cfgClient.allSkillConfig = skills;
    document.cfgClient.localizationConfig = texts;
    document.assetBundle.url = bundles;
    document.assetBundle.version = "b7";
    manager.ApplyVersionConfig(document);
}

TEST_F(StartupTest, DocumentsWaitAtTheRetryBoxForTheNetworkAndForAnEmptyDocument) {
    // A default ConfigAll written as JSON is a real document, though without entries, so the
    // fourth reply is accepted where blank text and null are not.
    const std::string emptyConfig = Engine::Json::Write(ConfigAll{});
    ApplyDocuments(manager(),
                   peer.Sequence("config", {{0, ""}, {200, "  "}, {200, "null"}, {200, emptyConfig}}), "",
                   peer.File("data/texts/LocalizationConfig.json"));

    Engine::Task<void> config = manager().DownloadConfig();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(WaitForBox(), (Box{"Alert", "Network Error", "Retry"}));
        Press();
    }
    Await(config);
    EXPECT_NE(manager().DataConfigs, nullptr);
    // The first request and one for each of the three presses.
    EXPECT_EQ(peer.Requests().size(), 4u);

    for (const PeerRequest& request : peer.Requests())
        EXPECT_EQ(request.path, "/") << "the same address each time";

    Engine::Task<void> texts = manager().DownloadLocalizationConfig();
    Await(texts);
    ASSERT_NE(manager().LocalizationConfig, nullptr);
    EXPECT_FALSE(manager().LocalizationConfig->LocalizationConfigData.empty());
}

TEST_F(StartupTest, SampleSkillDocumentIsReadAndOneWithAForeignTagFailsTheDownload) {
    // Only the skill address is filled; the configuration and text addresses stay empty because
    // this test does not download them.
    ApplyDocuments(manager(), "", peer.File("data/skills/SkillManager.json"), "");
    Engine::Task<void> skills = manager().DownloadSkillConfig();
    Await(skills);
    ASSERT_NE(manager().SkillManager, nullptr);
    EXPECT_FALSE(manager().SkillManager->DictActiveSkill.empty());

    ApplyDocuments(manager(), "", peer.File("tests/fixtures/skills/bad/foreign_type.json"), "");
    Engine::Task<void> foreign = manager().DownloadSkillConfig();
    const std::string failure = FailureOf(foreign);
    // rfind with start position 0 can match only at the beginning, so this checks a prefix without
    // searching the rest of the message.
    EXPECT_EQ(failure.rfind("the skill document: ", 0), 0u) << failure;
    // The failed download must not replace or clear the skills that the first download stored.
    EXPECT_FALSE(manager().SkillManager->DictActiveSkill.empty()) << "the document in force stays";
}

TEST_F(StartupTest, DocumentFailuresNameTheDocument) {
    using Download = Engine::Task<void> (ServerManager::*)();
    struct Case {
        Download download;
        int status;
        std::string body;
        const char* message;
    };
    // A refused request reports the reply's text, or a built sentence if that is empty. A 200 with
    // an unusable body reports the document's name first, then the detail.
    const Case cases[] = {
        {&ServerManager::DownloadConfig, 404, "Gone", "Gone"},
        {&ServerManager::DownloadConfig, 200, "[1]", "the configuration document: "},
        {&ServerManager::DownloadSkillConfig, 400, "", "the skill document answered with HTTP status 400"},
        {&ServerManager::DownloadSkillConfig, 200, "{", "the skill document: "},
        {&ServerManager::DownloadLocalizationConfig, 200, R"({"LocalizationConfigData":7})",
         "the localisation document: at .LocalizationConfigData"},
    };
    for (const Case& c : cases) {
        const std::string address = peer.Reply(c.status, c.body);
        // All three documents share one address, so only the member function in the case decides
        // which one is fetched and named in the error.
        ApplyDocuments(manager(), address, address, address);
        // The inner parentheses are needed: a call binds tighter than .*, so without them the
        // expression does not compile.
        Engine::Task<void> task = (manager().*c.download)();
        const std::string failure = FailureOf(task);
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.body << " gave " << failure;
    }
    EXPECT_EQ(manager().DataConfigs, nullptr);
    EXPECT_FALSE(BoxShown());
}

TEST_F(StartupTest, ManifestWaitsAtTheRetryBoxForTheNetwork) {
    // Without this component DownloadAssetBundle fails before it sends a request, as
    // ManifestFailuresEndTheOperation shows.
    world().CreateObject("ResourceManager").AddComponent<AssetBundle::ResourceManager>();
    // The first two replies each lead to the box; the 404 ends the operation with its body as the
    // error, so three requests need only two presses.
    ApplyDocuments(manager(), "", "", "", peer.Sequence("manifest", {{0, ""}, {503, ""}, {404, "gone"}}));
    Engine::Task<void> task = manager().DownloadAssetBundle();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(WaitForBox(), (Box{"Alert", "Network Error", "Retry"}));
        Press();
    }
    EXPECT_EQ(FailureOf(task), "gone");
    ASSERT_EQ(peer.Requests().size(), 3u);
    EXPECT_EQ(peer.Requests().back().path, "/android/b7/ResourceManifest.json");
}

TEST_F(StartupTest, SampleBundlesComeDownWithTheirProgress) {
    auto& resources = world().CreateObject("ResourceManager").AddComponent<AssetBundle::ResourceManager>();
    ApplyDocuments(manager(), "", "", "");
    // Set after ApplyDocuments, because applying a version document writes assetBundleUrl itself
    // and would overwrite the folder's address.
    manager().assetBundleUrl = peer.Folder("data/bundles");
    // Declared before the task, since the callback holds a reference to it and may run until the
    // task ends.
    std::vector<std::pair<int, int>> progress;
    Engine::Task<void> task =
        manager().DownloadAssetBundle([&](int count, int total) { progress.emplace_back(count, total); });
    Await(task, 60s);
    const AssetBundle::DownloadManifest* manifest = resources.assetManager().downloadManifest();
    ASSERT_NE(manifest, nullptr);
    const int total = static_cast<int>(manifest->BundleFiles.Count());
    ASSERT_GT(total, 0);
    // One report comes before the first bundle and one after each. Three bundles would give (0,3),
    // (1,3), (2,3) and (3,3).
    ASSERT_EQ(progress.size(), static_cast<size_t>(total + 1));
    for (int i = 0; i <= total; ++i)
        EXPECT_EQ(progress[static_cast<size_t>(i)], std::make_pair(i, total));
    // Each bundle must lie in a folder of its own name, under its hash as file name.
    for (const auto& [name, content] : manifest->BundleFiles)
        EXPECT_TRUE(world().files().Exists("assetBundle/" + name + "/" + content.Hash)) << name;
}

TEST_F(StartupTest, ManifestFailuresEndTheOperation) {
    const std::pair<std::string, const char*> cases[] = {
        {peer.Reply(404, "missing"), "missing"},
        {peer.Reply(200, "[1]"), "the bundle manifest: "},
    };
    ApplyDocuments(manager(), "", "", "", cases[0].first);
    Engine::Task<void> alone = manager().DownloadAssetBundle();
    EXPECT_EQ(FailureOf(alone), "the bundle manifest: there is no resource manager to read it");
    // The missing resource manager is noticed before anything is sent, so the reply prepared at
    // this address stays unused.
    EXPECT_TRUE(peer.Requests().empty());

    auto& resources = world().CreateObject("ResourceManager").AddComponent<AssetBundle::ResourceManager>();
    for (const auto& [address, message] : cases) {
        ApplyDocuments(manager(), "", "", "", address);
        Engine::Task<void> task = manager().DownloadAssetBundle();
        EXPECT_EQ(FailureOf(task).rfind(message, 0), 0u);
    }
    // Neither the refused request nor the unreadable manifest may leave a manifest in place.
    EXPECT_EQ(resources.assetManager().downloadManifest(), nullptr);
    EXPECT_FALSE(BoxShown());
}

TEST_F(StartupTest, RealtimeStartWaitsAtTheRetryBoxUntilTheConnectionIsUp) {
    SaveModel::VersionConfigData document;
    document.socketInfo = {"rt.example", 3001, 45.5f, 2.5f};
    manager().ApplyVersionConfig(document);
    std::vector<std::string> calls;
    int answers = 0;
    // The host is taken by value because this coroutine suspends: a reference parameter could
    // dangle once the caller's string is gone.
    startup().startRealtimeConnection = [&](std::string host, int port, float idle,
                                            float reconnect) -> Engine::Task<bool> {
        calls.push_back(host + ":" + std::to_string(port) + " " + std::to_string(idle) + " " +
                        std::to_string(reconnect));
        co_await Engine::NextFrame();
        // Only the first call answers false, which brings up the box once; the second call and
        // later ones succeed.
        co_return ++answers != 1;
    };
    Engine::Task<void> task = manager().InitSocket();
    EXPECT_EQ(WaitForBox(), (Box{"Alert", "Network Error", "Retry"}));
    Press();
    Await(task);
    // Two equal entries show that the retry repeats the same settings. std::to_string prints six
    // decimals, and 45.5 and 2.5 are exact in binary, so the text is stable.
    EXPECT_EQ(calls, (std::vector<std::string>(2, "rt.example:3001 45.500000 2.500000")));

    // A deployment that names its own realtime host goes there instead.
    Deployment::Current().realtimeHost = "127.0.0.1";
    Engine::Task<void> local = manager().InitSocket();
    Await(local);
    // Only the host changes; the port and both times still come from the portal's document.
    EXPECT_EQ(calls.back(), "127.0.0.1:3001 45.500000 2.500000");
}

}  // namespace
}  // namespace Brennic::Server::Testing
