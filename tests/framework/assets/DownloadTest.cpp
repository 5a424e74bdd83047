/*
 * Runs the bundle download against a local HTTPS content server and compares three records: the
 * files in the cache, the progress calls, and the server's own list of started and ended
 * transfers. One server process serves the whole suite, while each test has its own folder below
 * the content base. A test first writes its bundles there, then orders delays or faults through
 * the server's control requests, and only then starts the download. The manifest has to be loaded
 * before that, since the download takes its list of bundles from it.
 */
#include "framework/assets/AssetManager.h"

#include <fstream>

#include <boost/json.hpp>

#include "framework/assets/ResourceManager.h"
#include "framework/icons/IconManager.h"
#include "framework/ui/FrameworkResources.h"
#include "framework/ui/OverlayMessageBox.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/Transform.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Text.h"
#include "tests/framework/assets/BundleShelf.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/support/Pinning.h"

namespace Brennic::AssetBundle {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::PeerProcess;
using Server::HttpRequest;

// A content server on loopback serving a scratch folder below "/cdn"; each test serves its own
// sub-folder of it as its content base.
class DownloadTest : public Engine::Testing::NetWorldTest {
protected:
    // The folder and certificate must exist before the server starts, as their paths are its
    // arguments. The server announces its port on a line such as "PORT 8123", of which substr(5)
    // leaves "8123". Without that line port_ stays empty and SetUp fails each test with a clear
    // message.
    static void SetUpTestSuite() {
        dir_ = new Engine::Testing::TempDir();
        key_ =
            new Engine::Testing::TestCertificate(Engine::Testing::MakeTestCertificate(dir_->path(), "cdn"));
        fs::create_directories(dir_->path() / "content");
        peer_ = new PeerProcess(
            {"node", (Engine::Testing::DevServerDir() / "test-peers" / "content-server-peer.js").string(),
             key_->keyFile.string(), key_->certFile.string(), (dir_->path() / "content").string(), "/cdn"});
        if (auto line = peer_->WaitForLine("PORT "))
            port_ = line->substr(5);
    }
    // The server goes first, because it was started on the key files and the content folder inside
    // the temporary directory.
    static void TearDownTestSuite() {
        delete peer_;
        delete key_;
        delete dir_;
    }
    // The certificate's key has to be pinned before the first request, and the reset is already
    // one. The running test's name then becomes its folder name on the server.
    void SetUp() override {
        ASSERT_FALSE(port_.empty()) << "the content server did not start";
        Brennic::Testing::PinOnePeer(key_->publicKeyHex);
        Control("/_reset");
        name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // The content base of this test, and the folder behind it.
    std::string Base() const { return "https://127.0.0.1:" + port_ + "/cdn/" + name_; }
    fs::path Served() const { return dir_->path() / "content" / name_; }
    fs::path Cached(const std::string& bundle) const { return dataPath() / "assetBundle" / bundle; }

    // Control requests go through the same client as the downloads. The assertion ends only this
    // helper, not the test that called it, though the test still counts as failed.
    void Control(const std::string& pathAndQuery) {
        auto task = HttpRequest::DownloadRequest("https://127.0.0.1:" + port_ + pathAndQuery, 10);
        const Server::ResponseData reply = Await(task);
        ASSERT_EQ(reply.ErrorCode, 0) << reply.ErrorMessage;
    }
    // Zero for times or ms leaves that parameter out of the query. In the "status" mode ms carries
    // the HTTP status: ("failing", "status", 2, 503) sends "&times=2&ms=503". A file of "*" is
    // sent without the test's folder.
    void Misbehave(const std::string& file, const std::string& mode, int times = 0, int ms = 0) {
        std::string query = "/_control?path=" + (file == "*" ? file : name_ + "/" + file) + "&mode=" + mode;
        if (times > 0)
            query += "&times=" + std::to_string(times);
        if (ms > 0)
            query += "&ms=" + std::to_string(ms);
        Control(query);
    }
    // The files requested so far, as "start <file>" and "end <file>" in order.
    std::vector<std::string> Events() {
        // The server reports paths with the test's folder in front; cutting name_.size() + 1
        // characters removes the folder and its slash, so "<test>/pack10" becomes "pack10".
        auto task = HttpRequest::DownloadRequest("https://127.0.0.1:" + port_ + "/_events", 10);
        const Server::ResponseData reply = Await(task);
        std::vector<std::string> out;
        const boost::json::value events = boost::json::parse(reply.Data.value_or("[]"));
        for (const auto& e : events.as_array()) {
            const std::string path(e.at("path").as_string());
            out.push_back(std::string(e.at("event").as_string()) + " " + path.substr(name_.size() + 1));
        }
        return out;
    }
    // Counts starts rather than ends, so attempts that failed on the way are included.
    size_t Requests(const std::string& file) {
        const std::vector<std::string> events = Events();
        return static_cast<size_t>(std::count(events.begin(), events.end(), "start " + file));
    }

    // Runs the download of this test's content base, recording the progress calls.
    Engine::Task<void> StartDownload(AssetManager& assets) {
        // The callback writes into the fixture's vector, so each start clears what an earlier
        // download left there.
        progress.clear();
        return assets.Download(Base(), [this](int count, int total) { progress.emplace_back(count, total); });
    }
    void Finish(Engine::Task<void>& download, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        Await(download, limit);
    }

    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names of the files in a cache folder.
    static std::vector<std::string> FilesIn(const fs::path& folder) {
        // Throws if the folder does not exist. The names are sorted because directory iteration
        // has no guaranteed order.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    Testing::BundleShelf shelf;
    std::vector<std::pair<int, int>> progress;
    std::string name_;
    // Shared by all tests of the suite, created in SetUpTestSuite and deleted in
    // TearDownTestSuite; tests must not replace them.
    static inline Engine::Testing::TempDir* dir_ = nullptr;
    static inline Engine::Testing::TestCertificate* key_ = nullptr;
    static inline PeerProcess* peer_ = nullptr;
    static inline std::string port_;
};

// Takes the sample bundles through the whole path: download, cache comparison, a second download
// that has nothing to do, and finally a template loaded and used from the cache.
TEST_F(DownloadTest, TheSampleBundlesArriveOnceAndOpen) {
    fs::copy(fs::path(EMBERLODE_SOURCE_DIR) / "data" / "bundles", Served(), fs::copy_options::recursive);
    // The startup hook is added before the boot so that the ResourceManager instance exists when
    // it is fetched below.
    world().RegisterScene("s_empty", [] {});
    ResourceManager::AddStartupHook(world());
    world().Boot("s_empty");
    Ui::IconManager::RegisterKinds(world());
    RunFrames(1);
    ResourceManager& resources = *ResourceManager::Instance();

    // As the start-up download does it: the manifest, then the bundles.
    auto manifest = HttpRequest::DownloadRequest(Base() + "/ResourceManifest.json", 60);
    resources.ReloadManifest(Await(manifest).Data);
    const int total = static_cast<int>(resources.assetManager().downloadManifest()->BundleFiles.Count());
    // With five bundles or fewer a single batch would do, and the sample data would not exercise
    // the step to the next one.
    ASSERT_GT(total, 5);
    Engine::Task<void> first =
        resources.Download(Base(), [this](int count, int all) { progress.emplace_back(count, all); });
    Finish(first);
    // One call announces the start with (0, total) and one follows per stored bundle, hence total
    // + 1 calls in rising order.
    ASSERT_EQ(progress.size(), static_cast<size_t>(total) + 1);
    for (int i = 0; i <= total; ++i)
        EXPECT_EQ(progress[static_cast<size_t>(i)], std::make_pair(i, total));
    for (const auto& [name, content] : resources.assetManager().downloadManifest()->BundleFiles) {
        // Exactly one file may be in the folder, named by the hash, so a leftover temporary file
        // would fail this too.
        EXPECT_EQ(FilesIn(Cached(name)), std::vector<std::string>{content.Hash}) << name;
        EXPECT_EQ(ReadFile(Cached(name) / content.Hash), ReadFile(Served() / name)) << name;
    }

    // Everything is current now: one (0, 0) call and no transfer.
    const size_t requests = Events().size();
    progress.clear();
    Engine::Task<void> again =
        resources.Download(Base(), [this](int count, int all) { progress.emplace_back(count, all); });
    Finish(again);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 0}}));
    // The request count was taken before the second run, so an equal count shows that no bundle
    // was fetched again.
    EXPECT_EQ(Events().size(), requests);

    Engine::GameObject& icons = Engine::Instantiate(resources.LoadObject("IconManager"));
    RunFrames(1);
    Ui::IconManager* manager = icons.GetComponent<Ui::IconManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Ui::IconManager::Instance(), manager);
    EXPECT_NE(manager->GetItemIcon("CUR2"), nullptr);
}

TEST_F(DownloadTest, TwelveBundlesComeInBatchesOfFive) {
    for (int i = 0; i < 12; ++i)
        shelf.AddTemplates("pack" + std::to_string(10 + i), {"T" + std::to_string(i)});
    shelf.WriteServerLayout(Served());
    // The delay keeps the transfers of a batch open together long enough for the polling below to
    // see them at the same time.
    Misbehave("*", "delay", 0, 400);
    AssetManager assets(dataPath());
    assets.ReloadManifest(shelf.ManifestJson());
    Engine::Task<void> download = StartDownload(assets);
    size_t mostInFlight = 0;
    // The condition doubles as a probe: each time it is evaluated it samples the number of active
    // transfers and keeps the highest.
    ASSERT_TRUE(RunUntilReal(
        [&] {
            mostInFlight = std::max(mostInFlight, world().Get<Engine::Net::HttpClient>().ActiveCount());
            return download.IsCompleted();
        },
        std::chrono::seconds(20)));
    // Result rethrows what a faulted download threw, so a failure shows up here and not as a wrong
    // count further down.
    download.Result();
    EXPECT_EQ(mostInFlight, 5u);

    ASSERT_EQ(progress.size(), 13u);
    EXPECT_EQ(progress.front(), std::make_pair(0, 12));
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(progress[static_cast<size_t>(i)], std::make_pair(i, 12));

    // Every transfer of a batch starts once the batch before it has wholly ended.
    int ended = 0;
    std::vector<int> endedBeforeStart;
    for (const std::string& event : Events()) {
        if (event.starts_with("end "))
            ++ended;
        else
            endedBeforeStart.push_back(ended);
    }
    // Twelve bundles split into 5, 5 and 2. The first five start with nothing ended, the next five
    // after 5 ends and the last two after 10; a sliding window would give values in between, such
    // as 1 or 2.
    EXPECT_EQ(endedBeforeStart, (std::vector<int>{0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 10, 10}));
}

// Covers four states of a cache folder: empty, holding only old files, holding the right name, and
// not there at all. Only the right name counts as current, whatever the bytes are.
TEST_F(DownloadTest, TheCacheIsCheckedByTheNamesOfItsFilesOnly) {
    shelf.AddTemplates("empty", {"A"}, "ha");
    shelf.AddTemplates("stale", {"B"}, "hb2");
    shelf.AddTemplates("current", {"C"}, "hc");
    shelf.AddTemplates("nested/child", {"D"}, "hd");
    shelf.WriteServerLayout(Served());
    fs::create_directories(Cached("empty"));
    fs::create_directories(Cached("stale"));
    // Of the two old files only "hb1" is replaced; "hb9" is expected to stay beside the new "hb2".
    for (const char* old : {"hb1", "hb9"})
        std::ofstream(Cached("stale") / old) << "old";
    fs::create_directories(Cached("current"));
    std::ofstream(Cached("current") / "hc") << "damaged, but named right";
    AssetManager assets(dataPath());
    assets.ReloadManifest(shelf.ManifestJson());
    Engine::Task<void> download = StartDownload(assets);
    Finish(download);

    // Three of the four bundles need a transfer, and the current one does not enter the total.
    EXPECT_EQ(progress.front(), std::make_pair(0, 3));
    EXPECT_EQ(FilesIn(Cached("empty")), std::vector<std::string>{"ha"});
    EXPECT_EQ(FilesIn(Cached("stale")), (std::vector<std::string>{"hb2", "hb9"}));
    EXPECT_EQ(FilesIn(Cached("nested/child")), std::vector<std::string>{"hd"});
    EXPECT_EQ(ReadFile(Cached("current") / "hc"), "damaged, but named right");
    EXPECT_EQ(Requests("current"), 0u);
    // The bundle had no folder before, so this also covers creating both levels of a nested name
    // and opening the result.
    EXPECT_TRUE(assets.LoadAssetObject("D"));
}

// Each bundle fails in its own way at first and succeeds on a later attempt, so every one must end
// up stored and loadable.
TEST_F(DownloadTest, BadTransfersAreRetriedAfterGrowingPausesAndNeverStored) {
    for (const char* name : {"cut", "foreign", "failing", "dropped", "missing"})
        shelf.AddTemplates(name, {std::string("T_") + name});
    shelf.WriteServerLayout(Served());
    // The counts limit the faults: "failing" answers 503 twice and so needs three requests, the
    // others fail once and need two.
    Misbehave("cut", "cut", 1);
    Misbehave("foreign", "foreign", 1);
    Misbehave("failing", "status", 2, 503);
    Misbehave("dropped", "drop", 1);
    Misbehave("missing", "status", 1, 404);
    AssetManager assets(dataPath());
    assets.ReloadManifest(shelf.ManifestJson());
    // The pauses are measured on the world's unscaled clock, which is read again once the download
    // has ended.
    const double start = world().time().unscaledTime;
    Engine::Task<void> download = StartDownload(assets);
    Finish(download);

    EXPECT_EQ(progress.back(), std::make_pair(5, 5));
    EXPECT_EQ(Requests("failing"), 3u);
    EXPECT_EQ(Requests("cut"), 2u);
    EXPECT_GE(world().time().unscaledTime - start, 1.5);  // 0.5 s, then 1 s
    for (const char* name : {"cut", "foreign", "failing", "dropped", "missing"}) {
        // A single file per folder shows that the bad attempt left nothing behind, and the
        // container check shows that the file kept is a whole one.
        const std::vector<std::string> files = FilesIn(Cached(name));
        ASSERT_EQ(files.size(), 1u) << name;
        EXPECT_EQ(Engine::AssetBundle::FindContainerFault(ReadFile(Cached(name) / files[0])), "") << name;
        EXPECT_TRUE(assets.LoadAssetObject(std::string("T_") + name)) << name;
    }
    // These messages show that damaged bodies were recognised by their content, although the
    // requests themselves brought data back.
    EXPECT_TRUE(log().Contains("the bundle is cut"));
    EXPECT_TRUE(log().Contains("not a bundle file"));
}

TEST_F(DownloadTest, AfterFourFailuresTheRetryBoxWaitsForThePlayer) {
    Ui::RegisterFrameworkResources(world());
    // The box must exist before the download fails, because the retry is offered through its
    // instance.
    Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
    RunFrames(1);
    Ui::OverlayMessageBox& box = *Ui::OverlayMessageBox::Instance();
    shelf.AddTemplates("flaky", {"F"});
    shelf.WriteServerLayout(Served());
    // Four failures use up the automatic attempts exactly, so the fifth request, made after the
    // tap, is the first to succeed.
    Misbehave("flaky", "status", 4, 500);
    AssetManager assets(dataPath());
    assets.ReloadManifest(shelf.ManifestJson());
    Engine::Task<void> download = StartDownload(assets);
    ASSERT_TRUE(RunUntilReal([&] { return box.initState == 0; }, std::chrono::seconds(20)));
    EXPECT_EQ(box.bodyText->text, "Network Error");
    EXPECT_EQ(box.confirmText->text, "Retry");
    EXPECT_EQ(Requests("flaky"), 4u);
    RunFrames(200);  // the box waits: no further attempt
    EXPECT_EQ(Requests("flaky"), 4u);
    EXPECT_FALSE(download.IsCompleted());

    // The tap resumes the same download task; the caller does not have to start a new one.
    box.OnTapConfirm();
    Finish(download);
    EXPECT_EQ(Requests("flaky"), 5u);
    EXPECT_EQ(progress.back(), std::make_pair(1, 1));
}

TEST_F(DownloadTest, ABundleThatCannotBeWrittenFailsTheDownloadAndKeepsTheOthers) {
    shelf.AddTemplates("fine", {"A"});
    shelf.AddTemplates("blocked/inner", {"B"});
    shelf.WriteServerLayout(Served());
    fs::create_directories(dataPath() / "assetBundle");
    // A plain file named "blocked" makes it impossible to create the folder "blocked/inner" in the
    // cache.
    std::ofstream(dataPath() / "assetBundle" / "blocked") << "a file where the folder should be";
    AssetManager assets(dataPath());
    assets.ReloadManifest(shelf.ManifestJson());
    Engine::Task<void> download = StartDownload(assets);
    // Waits for completion only, so that the fault can be examined before the result is taken.
    ASSERT_TRUE(RunUntilReal([&] { return download.IsCompleted(); }, std::chrono::seconds(20)));
    ASSERT_TRUE(download.IsFaulted());
    try {
        download.Result();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("\"blocked/inner\" cannot be written"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(FilesIn(Cached("fine")), std::vector<std::string>{shelf.HashOf("fine")});
    // The blocked bundle arrives but cannot be stored, so the progress stops at 1 of 2.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));

    // Without a manifest the call still returns a task, and the error is found in that task rather
    // than thrown at the caller.
    AssetManager none(dataPath());
    Engine::Task<void> withoutManifest = none.Download(Base(), nullptr);
    EXPECT_TRUE(withoutManifest.IsFaulted());
}

TEST_F(DownloadTest, AWorldThatEndsMidDownloadLeavesNothingHalfWritten) {
    shelf.AddTemplates("slow", {"S"});
    shelf.WriteServerLayout(Served());
    Misbehave("slow", "delay", 0, 300);
    {
        auto assets = std::make_unique<AssetManager>(dataPath());
        assets->ReloadManifest(shelf.ManifestJson());
        Engine::Task<void> download = StartDownload(*assets);
        assets.reset();  // its owner goes first; the transfer runs on
        // Ending the world before the transfer is active would test nothing; the delay leaves time
        // to catch it in flight.
        RunUntilReal([&] { return world().Get<Engine::Net::HttpClient>().ActiveCount() == 1; });
        RestartWorld();
        // The end of the world must complete the task, or code awaiting it would stay suspended.
        EXPECT_TRUE(download.IsCompleted());
    }
    // The folder may have been created already, but no file may be in it. Its existence is tested
    // first because FilesIn throws on a missing one.
    EXPECT_TRUE(!fs::exists(Cached("slow")) || FilesIn(Cached("slow")).empty());
}

TEST_F(DownloadTest, AManifestThatArrivesBrokenIsRefusedAndTheOldOneKept) {
    shelf.AddTemplates("only", {"O"});
    shelf.WriteServerLayout(Served());
    AssetManager assets(dataPath());
    assets.ReloadManifest(shelf.ManifestJson());
    for (const char* mode : {"cut", "foreign", "status"}) {
        // The fault applies to one request, so each round gets its own broken reply; 404 is meant
        // for the "status" mode.
        Misbehave("ResourceManifest.json", mode, 1, 404);
        auto fetched = HttpRequest::DownloadRequest(Base() + "/ResourceManifest.json", 60);
        const Server::ResponseData reply = Await(fetched);
        // The reply is passed on without looking at its error code, so ReloadManifest itself has
        // to refuse it and must leave the loaded manifest untouched.
        EXPECT_THROW(assets.ReloadManifest(reply.Data), ManifestError) << mode;
        ASSERT_NE(assets.downloadManifest(), nullptr);
        EXPECT_TRUE(assets.downloadManifest()->BundleFiles.ContainsKey("only"));
    }
}

}  // namespace
}  // namespace Brennic::AssetBundle
