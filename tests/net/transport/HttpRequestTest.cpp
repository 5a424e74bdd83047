/*
 * Runs the HTTPS request functions against a local Node peer that listens on two ports, each with
 * its own key. The suite creates the certificates and starts the peer once, and each fixture test
 * begins by setting the pinned keys again, since pins are shared static state. A request task is
 * awaited through Run, and its result is checked as a success, an HTTP status failure or a network
 * error. The remaining tests cover key pinning per kind of server, the handling of lost replies,
 * bundle downloads and byte conversion.
 */
#include "net/transport/HttpRequest.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>

#include "tests/platform/net/NetWorldTest.h"
#include "tests/platform/net/PeerProcess.h"

namespace Brennic::Server {
namespace {

using Engine::Testing::PeerProcess;
using Engine::Testing::TestCertificate;
// The caller declares the effect separately from the method, so a GET can also be marked as
// changing state.
constexpr HttpRequest::Effect Reads = HttpRequest::Effect::Reads;
constexpr HttpRequest::Effect Changes = HttpRequest::Effect::Changes;

// Two HTTPS servers on loopback with keys of their own (A and B), and a third key (C) that no
// server presents.
class HttpRequestTest : public Engine::Testing::NetWorldTest {
protected:
    static void SetUpTestSuite() {
        dir_ = new Engine::Testing::TempDir();
        // The order fixes the indices used below: 0 is A, 1 is B, 2 is C.
        for (const char* name : {"a", "b", "c"}) {
            keys_.push_back(Engine::Testing::MakeTestCertificate(dir_->path(), name));
        }
        // Key and certificate files go in pairs, A first and then B, matching the PORT 0 and PORT
        // 1 lines read next. C is not passed, so pinning to it must make a connection fail.
        peer_ = new PeerProcess({"node",
                                 (Engine::Testing::DevServerDir() / "test-peers" / "https-peer.js").string(),
                                 keys_[0].keyFile.string(), keys_[0].certFile.string(),
                                 keys_[1].keyFile.string(), keys_[1].certFile.string()});
        // The prefix is 7 characters long, so a line such as "PORT 0 4433" leaves "4433". Without
        // the line the port stays empty, which SetUp reports.
        if (auto line = peer_->WaitForLine("PORT 0 "))
            portA_ = line->substr(7);
        if (auto line = peer_->WaitForLine("PORT 1 "))
            portB_ = line->substr(7);
    }
    // The peer goes first because it was started with key files that live in the temporary
    // directory.
    static void TearDownTestSuite() {
        delete peer_;
        keys_.clear();
        delete dir_;
    }
    void SetUp() override {
        // A fatal failure here keeps the test body from running with an address that lacks its
        // port.
        ASSERT_FALSE(portA_.empty() || portB_.empty()) << "the HTTPS peer did not start";
        // Every server pinned to the server on port A unless a test says otherwise.
        Pin({A(), A(), {A(), B(), C(), C()}});
    }

    // These return references into keys_, valid only between suite setup and teardown.
    static const std::string& A() { return keys_[0].publicKeyHex; }
    static const std::string& B() { return keys_[1].publicKeyHex; }
    static const std::string& C() { return keys_[2].publicKeyHex; }
    static std::string OnA(const std::string& path) { return "https://127.0.0.1:" + portA_ + path; }
    static std::string OnB(const std::string& path) { return "https://127.0.0.1:" + portB_ + path; }
    // The fields are, in order, the key for downloads, the key for the portal, and the four
    // candidate keys for the game server.
    static void Pin(const PinnedKeys& keys) { HttpRequest::SetPinnedKeys(keys); }

    // Taking the task by value keeps it alive until Await returns. The 15 second bound is shorter
    // than the 30 or 60 many tests pass as the request's own limit.
    template <class T>
    T Run(Engine::Task<T> task) {
        return Await(task, std::chrono::seconds(15));
    }

    // An empty body is still a success: Data then holds "", whereas a failure leaves it as
    // nullopt.
    static void ExpectSuccess(const ResponseData& r, const std::string& data) {
        EXPECT_EQ(r.Data, data);
        EXPECT_EQ(r.ErrorMessage, "");
        EXPECT_EQ(r.ErrorCode, 0);
    }
    static void ExpectNetworkError(const ResponseData& r) {
        EXPECT_EQ(r.Data, std::nullopt);
        EXPECT_FALSE(r.ErrorMessage.empty());
        EXPECT_EQ(r.ErrorCode, ResponseData::kNetworkError);
    }

    static inline Engine::Testing::TempDir* dir_ = nullptr;
    static inline std::vector<TestCertificate> keys_;
    static inline PeerProcess* peer_ = nullptr;
    static inline std::string portA_, portB_;
};

// A GET with a body is unusual but has to arrive intact, so the peer echoes what it received as
// JSON.
TEST_F(HttpRequestTest, GameServerGetCarriesItsJsonBodyAndBearer) {
    const ResponseData r = Run(
        HttpRequest::SendWebRequest(OnA("/echo"), HttpRequest::Method::Get, Reads, "{}", "Bearer t0k", 30));
    ASSERT_EQ(r.ErrorCode, 0) << r.ErrorMessage;
    const boost::json::object echo = boost::json::parse(*r.Data).as_object();
    EXPECT_EQ(echo.at("method"), "GET");
    EXPECT_EQ(echo.at("contentType"), "application/json");
    EXPECT_EQ(echo.at("authorization"), "Bearer t0k");
    EXPECT_EQ(echo.at("body"), "{}");
}

TEST_F(HttpRequestTest, EmptyBodyAndEmptyAuthorizationSendNeither) {
    for (HttpRequest::Method method : {HttpRequest::Method::Get, HttpRequest::Method::Post}) {
        const ResponseData r = Run(HttpRequest::SendWebRequest(OnA("/echo"), method, Reads, "", "", 30));
        ASSERT_EQ(r.ErrorCode, 0) << r.ErrorMessage;
        const boost::json::object echo = boost::json::parse(*r.Data).as_object();
        EXPECT_EQ(echo.at("method"), method == HttpRequest::Method::Post ? "POST" : "GET");
        // Null in the echo means the header was absent, which is stricter than an empty value. It
        // must hold for POST as well as GET.
        EXPECT_TRUE(echo.at("contentType").is_null());
        EXPECT_TRUE(echo.at("authorization").is_null());
        EXPECT_EQ(echo.at("body"), "");
    }
    const ResponseData portal = Run(HttpRequest::PortalRequest(OnA("/echo"), 30, ""));
    ASSERT_EQ(portal.ErrorCode, 0) << portal.ErrorMessage;
    EXPECT_TRUE(boost::json::parse(*portal.Data).as_object().at("authorization").is_null());
    const ResponseData bearer = Run(HttpRequest::PortalRequest(OnA("/echo"), 30, "Bearer portal"));
    EXPECT_EQ(boost::json::parse(*bearer.Data).as_object().at("authorization"), "Bearer portal");
}

// A request that changes state, GET or POST, with or without a body, that the server reads and
// then drops without a reply on a kept connection: it reaches the server once and comes back as a
// network error (the caller's retry box). A read rides the kept connection.
TEST_F(HttpRequestTest, ARequestThatChangesStateWhoseReplyIsLostIsNotSentAgain) {
    // A failed count comes back as -1, which keeps std::stol from throwing on missing data.
    auto count = [&](const char* path) {
        const ResponseData r =
            Run(HttpRequest::SendWebRequest(OnA(path), HttpRequest::Method::Get, Reads, "", "", 30));
        return std::stol(r.Data.value_or("-1"));
    };
    for (HttpRequest::Method method : {HttpRequest::Method::Get, HttpRequest::Method::Post}) {
        for (const char* body : {R"({"storeId":"S1","packId":"P1"})", ""}) {
            SCOPED_TRACE(std::string(method == HttpRequest::Method::Post ? "POST " : "GET ") + body);
            // Besides giving the baseline, this read leaves an open connection for the drop to
            // use. A reused connection that closes without a reply is where HTTP clients commonly
            // resend by themselves, and a resend would show up as before + 2.
            const long before = count("/drops");  // the connection stays open for the next request
            ExpectNetworkError(
                Run(HttpRequest::SendWebRequest(OnA("/drop"), method, Changes, body, "Bearer x", 30)));
            EXPECT_EQ(count("/drops"), before + 1) << "the request reached the server once";
        }
    }
    // Asking for the count uses a connection too, so if either of the next two requests opened a
    // new one, the second count would be higher.
    const long connections = count("/connections");
    ExpectSuccess(
        Run(HttpRequest::SendWebRequest(OnA("/empty"), HttpRequest::Method::Get, Reads, "{}", "", 30)), "");
    EXPECT_EQ(count("/connections"), connections) << "reads ride the kept connection";
}

TEST_F(HttpRequestTest, ClassifiesTheOutcome) {
    ExpectSuccess(Run(HttpRequest::DownloadRequest(OnA("/empty"), 60)), "");

    // A status below 500 that is not a success keeps its code, and the response body becomes the
    // error message.
    const ResponseData notFound = Run(HttpRequest::DownloadRequest(OnA("/status/404"), 60));
    EXPECT_EQ(notFound.Data, std::nullopt);
    EXPECT_EQ(notFound.ErrorCode, 404);
    EXPECT_EQ(notFound.ErrorMessage, "status 404 body");

    // A redirect is not followed: it fails like any other status below 500.
    const ResponseData moved = Run(HttpRequest::DownloadRequest(OnA("/redirect"), 60));
    EXPECT_EQ(moved.Data, std::nullopt);
    EXPECT_EQ(moved.ErrorCode, 302);
    EXPECT_EQ(moved.ErrorMessage, "moved");
    EXPECT_EQ(Run(HttpRequest::DownloadAssetBundle(OnA("/redirect"))), std::nullopt);

    // 499 is the last status reported under its own number; from 500 on the result is a network
    // error.
    const ResponseData teapot = Run(HttpRequest::SendWebRequest(OnA("/status/499"), HttpRequest::Method::Post,
                                                                Changes, "{}", "Bearer x", 30));
    EXPECT_EQ(teapot.ErrorCode, 499);
    EXPECT_EQ(teapot.ErrorMessage, "status 499 body");

    // A server error is a network error, carrying the client's error text rather than the body.
    for (const std::string path : {"/status/500", "/status/503"}) {
        const ResponseData serverError = Run(HttpRequest::DownloadRequest(OnA(path), 60));
        ExpectNetworkError(serverError);
        EXPECT_EQ(serverError.ErrorMessage.find("body"), std::string::npos) << serverError.ErrorMessage;
    }

    // The limit of 1 makes this request give up on its own, well inside the 15 seconds that Run
    // waits.
    const ResponseData timedOut =
        Run(HttpRequest::SendWebRequest(OnA("/slow"), HttpRequest::Method::Get, Reads, "", "", 1));
    ExpectNetworkError(timedOut);

    ExpectNetworkError(Run(HttpRequest::DownloadRequest("https://127.0.0.1:1/refused", 5)));

    // An address that is not HTTP(S) is never followed: no local file is read past the pins.
    const std::filesystem::path local = dir_->path() / "local.txt";
    // The temporary stream closes at the end of this statement, so the file exists with its
    // content on disk and the failures below cannot come from a missing file.
    std::ofstream(local) << "local file";
    ExpectNetworkError(Run(HttpRequest::DownloadRequest("file://" + local.string(), 5)));
    EXPECT_EQ(Run(HttpRequest::DownloadAssetBundle("file://" + local.string())), std::nullopt);
}

TEST_F(HttpRequestTest, EachServerIsPinnedToItsKey) {
    // Every slot holds the key no server presents, so all four kinds of request have to fail, and
    // the game server index stays at -1 for no match.
    Pin({C(), C(), {C(), C(), C(), C()}});
    ExpectNetworkError(Run(HttpRequest::DownloadRequest(OnA("/empty"), 10)));
    ExpectNetworkError(Run(HttpRequest::PortalRequest(OnA("/empty"), 10, "")));
    ExpectNetworkError(
        Run(HttpRequest::SendWebRequest(OnA("/empty"), HttpRequest::Method::Get, Reads, "", "", 10)));
    EXPECT_EQ(HttpRequest::LogicCertificateHandler::CurrentPubKeyIndex(), -1);
    EXPECT_EQ(Run(HttpRequest::DownloadAssetBundle(OnA("/bytes"))), std::nullopt);

    // Downloads now expect B and the portal expects A. Trying both servers with each shows that
    // neither accepts the other's key.
    Pin({B(), A(), {A(), C(), C(), C()}});
    ExpectSuccess(Run(HttpRequest::DownloadRequest(OnB("/empty"), 10)), "");
    ExpectNetworkError(Run(HttpRequest::DownloadRequest(OnA("/empty"), 10)));
    ExpectSuccess(Run(HttpRequest::PortalRequest(OnA("/empty"), 10, "")), "");
    ExpectNetworkError(Run(HttpRequest::PortalRequest(OnB("/empty"), 10, "")));
}

TEST_F(HttpRequestTest, GameServerKeepsTheFirstKeyThatMatched) {
    // B sits at index 1, so a first contact with that server skips A at index 0 and latches 1.
    Pin({A(), A(), {A(), B(), C(), C()}});
    ExpectSuccess(
        Run(HttpRequest::SendWebRequest(OnB("/empty"), HttpRequest::Method::Post, Changes, "", "", 10)), "");
    EXPECT_EQ(HttpRequest::LogicCertificateHandler::CurrentPubKeyIndex(), 1);

    // The server with the first key, accepted by a fresh process, is refused from now on.
    ExpectNetworkError(
        Run(HttpRequest::SendWebRequest(OnA("/empty"), HttpRequest::Method::Post, Changes, "", "", 10)));
    // A refused server leaves the latched index as it was.
    EXPECT_EQ(HttpRequest::LogicCertificateHandler::CurrentPubKeyIndex(), 1);
    // Only the game server latches: the portal still takes the first key.
    ExpectSuccess(Run(HttpRequest::PortalRequest(OnA("/empty"), 10, "")), "");
    // The refusal in between has not disturbed the latch: B is still accepted.
    ExpectSuccess(
        Run(HttpRequest::SendWebRequest(OnB("/empty"), HttpRequest::Method::Post, Changes, "", "", 10)), "");
}

TEST_F(HttpRequestTest, AssetBundleIsTheBodyOrAbsent) {
    // The body is 256 bytes running from 0 to 255, so it includes zero bytes and bytes that are
    // not valid UTF-8, which treating it as text could cut or alter.
    const std::optional<std::vector<std::uint8_t>> bundle =
        Run(HttpRequest::DownloadAssetBundle(OnA("/bytes")));
    ASSERT_TRUE(bundle.has_value());
    ASSERT_EQ(bundle->size(), 256u);
    EXPECT_EQ((*bundle)[0], 0);
    EXPECT_EQ((*bundle)[255], 255);
    // Both kinds of failure give nullopt, so a caller of this function cannot tell a 404 from a
    // 503.
    EXPECT_EQ(Run(HttpRequest::DownloadAssetBundle(OnA("/status/404"))), std::nullopt);
    EXPECT_EQ(Run(HttpRequest::DownloadAssetBundle(OnA("/status/503"))), std::nullopt);
}

TEST_F(HttpRequestTest, UnreadableCertificateIsRejected) {
    // The handlers are called directly, without a connection, to show that bytes which do not
    // parse as a certificate are refused instead of throwing.
    const std::vector<std::uint8_t> garbage(64, 0x30);
    EXPECT_FALSE(HttpRequest::CdnCertificateHandler().ValidateCertificate(garbage));
    EXPECT_FALSE(HttpRequest::PortalCertificateHandler().ValidateCertificate(garbage));
    EXPECT_FALSE(HttpRequest::LogicCertificateHandler().ValidateCertificate(garbage));
    EXPECT_FALSE(HttpRequest::LogicCertificateHandler().ValidateCertificate({}));
    // The index is static and outlives the temporary handlers, so this checks that a rejected
    // certificate latches nothing. It also relies on the pinning in SetUp to clear an index
    // latched by an earlier test in the same process.
    EXPECT_EQ(HttpRequest::LogicCertificateHandler::CurrentPubKeyIndex(), -1);
}

// Needs no servers, hence a plain TEST outside the fixture. The two bytes C3 A9 encode one
// character and must pass through unchanged, giving three bytes in all with no terminator.
TEST(HttpRequestBytesTest, GetBytesIsUtf8) {
    EXPECT_EQ(HttpRequest::GetBytes("a\xC3\xA9"), (std::vector<std::uint8_t>{0x61, 0xC3, 0xA9}));
    EXPECT_TRUE(HttpRequest::GetBytes("").empty());
}

}  // namespace
}  // namespace Brennic::Server
