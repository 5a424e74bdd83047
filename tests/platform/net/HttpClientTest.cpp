/*
 * Drives the HTTPS client against a local Node peer, apart from a few requests to a loopback port
 * that should refuse them. Most requests go through Exchange, which adds an accepting certificate
 * handler if there is none, hands the request to the world's client and awaits the reply; tests
 * that need overlapping or unfinished requests call Send themselves. Failures come back as values
 * in the response. The peer's counts of connections and dropped requests show how the client
 * reuses connections and whether it sent something twice. The closing test reads keys from
 * certificate bytes without any peer.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/net/CertificateHandler.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/platform/net/PeerProcess.h"

namespace Engine::Net {
namespace {

using Testing::PeerProcess;
using Testing::TestCertificate;

// Accepts every certificate and keeps the public key of the last one it saw.
class RecordingHandler : public CertificateHandler {
public:
    explicit RecordingHandler(bool accept = true) : accept_(accept) {}
    bool ValidateCertificate(std::span<const std::uint8_t> certificate) override {
        // Counts handshakes judged by this handler: a request that rides an existing connection
        // leaves it unchanged.
        ++calls;
        // A certificate whose key cannot be read leaves an empty string, which then differs from
        // any expected key.
        seenKey = GetPublicKeyString(certificate).value_or("");
        return accept_;
    }
    int calls = 0;
    std::string seenKey;

private:
    bool accept_;
};

// The same checks under another connection group.
class OtherGroupHandler : public RecordingHandler {};

// One peer process and one certificate serve the whole suite, while the client under test belongs
// to the world. The peer's counters therefore carry on from test to test, and tests compare
// differences, not absolute counts.
class HttpClientTest : public Testing::NetWorldTest {
protected:
    static void SetUpTestSuite() {
        // The order matters: the certificate files are written into the directory, and the peer is
        // started with their paths. The teardown goes the other way, so the peer is gone before
        // its files are.
        dir_ = new Testing::TempDir();
        certificate_ = new TestCertificate(Testing::MakeTestCertificate(dir_->path(), "peer"));
        peer_ = new PeerProcess({"node", (Testing::DevServerDir() / "test-peers" / "https-peer.js").string(),
                                 certificate_->keyFile.string(), certificate_->certFile.string()});
        // The prefix is seven characters long, so the rest of the line is the port number. Without
        // such a line the port stays empty and SetUp fails every test with a clear message.
        if (auto line = peer_->WaitForLine("PORT 0 "))
            port_ = line->substr(7);
    }
    static void TearDownTestSuite() {
        delete peer_;
        delete certificate_;
        delete dir_;
    }
    // A fatal failure in SetUp keeps the test body from running, so no request goes to a URL
    // without a port.
    void SetUp() override { ASSERT_FALSE(port_.empty()) << "the HTTPS peer did not start"; }

    static std::string Url(const std::string& path) { return "https://127.0.0.1:" + port_ + path; }

    // Takes the request by value, so the default handler is set on a copy and a caller can send
    // the same request again with another handler.
    WebResponse Exchange(WebRequest request) {
        if (!request.certificateHandler)
            request.certificateHandler = std::make_shared<RecordingHandler>();
        Task<WebResponse> task = world().Get<HttpClient>().Send(std::move(request));
        // The limit is longer than the timeouts the tests set, so the client's own timeout is
        // reported first.
        return Await(task, std::chrono::seconds(15));
    }

    static inline Testing::TempDir* dir_ = nullptr;
    static inline TestCertificate* certificate_ = nullptr;
    static inline PeerProcess* peer_ = nullptr;
    static inline std::string port_;
};

TEST_F(HttpClientTest, GetCarriesHeadersAndABody) {
    WebRequest request;
    request.url = Url("/echo");
    request.headers = {{"Authorization", "Bearer abc"}, {"X-Custom", "one"}};
    request.body = R"({"a":1})";
    request.contentType = "application/json";
    request.timeoutSeconds = 10;
    const WebResponse response = Exchange(request);
    ASSERT_EQ(response.error, "");
    EXPECT_EQ(response.status, 200);
    const boost::json::object echo = boost::json::parse(response.body).as_object();
    EXPECT_EQ(echo.at("method"), "GET");
    EXPECT_EQ(echo.at("contentType"), "application/json");
    EXPECT_EQ(echo.at("authorization"), "Bearer abc");
    EXPECT_EQ(echo.at("custom"), "one");
    EXPECT_EQ(echo.at("body"), R"({"a":1})");
}

// The content type describes a body, so it is left out when there is none, even though the request
// names one and whatever the method is.
TEST_F(HttpClientTest, EmptyBodySendsNoContentType) {
    for (HttpMethod method : {HttpMethod::Get, HttpMethod::Post}) {
        WebRequest request;
        request.method = method;
        request.url = Url("/echo");
        request.contentType = "application/json";
        const WebResponse response = Exchange(request);
        ASSERT_EQ(response.error, "");
        const boost::json::object echo = boost::json::parse(response.body).as_object();
        EXPECT_EQ(echo.at("method"), method == HttpMethod::Post ? "POST" : "GET");
        // The peer reports a header it did not receive as null, which tells it apart from one sent
        // with an empty value.
        EXPECT_TRUE(echo.at("contentType").is_null()) << echo;
        EXPECT_TRUE(echo.at("authorization").is_null()) << echo;
        EXPECT_EQ(echo.at("body"), "");
    }
}

TEST_F(HttpClientTest, ReportsStatusBodyAndErrorText) {
    struct Case {
        std::string path;
        long status;
        std::string body;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"/empty", 200, "", ""},
        {"/status/204", 204, "", ""},
        // A redirect is not followed, and its body is not the answer.
        {"/redirect", 302, "moved", "HTTP/1.1 302 Found"},
        {"/status/404", 404, "status 404 body", "HTTP/1.1 404 Not Found"},
        {"/status/503", 503, "status 503 body", "HTTP/1.1 503 Service Unavailable"},
    };
    // An error status is still a completed exchange: the status and body are kept, the error holds
    // the status line, and transportFailure stays false. The 2xx rows leave the error empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WebRequest request;
        request.url = Url(c.path);
        const WebResponse response = Exchange(request);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.error, c.error);
        EXPECT_FALSE(response.transportFailure);
    }
}

TEST_F(HttpClientTest, KeepsTheWholeBinaryBody) {
    WebRequest request;
    request.url = Url("/bytes");
    const WebResponse response = Exchange(request);
    // The body holds the bytes 0 to 255 in order. The first is zero, so treating the body as a C
    // string anywhere on the way would lose all of it. The cast below is needed where char is
    // signed: byte 200 would otherwise compare as -56.
    ASSERT_EQ(response.body.size(), 256u);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(static_cast<unsigned char>(response.body[i]), i);
}

TEST_F(HttpClientTest, BodyLongerThanTheLimitFailsTheExchange) {
    struct Case {
        std::string path;
        size_t limit;
        bool fits;
    };
    // The limit itself is allowed: 1000 bytes fit in 1000, and 1001 do not. In the rows that fit,
    // the limit is also the expected body size.
    const std::vector<Case> cases = {
        {"/sized/1000", 1000, true},      {"/sized/1001", 1000, false}, {"/chunked/20000", 20000, true},
        {"/chunked/20001", 20000, false}, {"/empty", 0, true},          {"/bytes", 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WebRequest request;
        request.url = Url(c.path);
        request.maxBodyBytes = c.limit;
        const WebResponse response = Exchange(request);
        if (c.fits) {
            EXPECT_EQ(response.error, "");
            EXPECT_EQ(response.body.size(), c.limit);
        } else {
            EXPECT_TRUE(response.transportFailure);
            EXPECT_EQ(response.error, "Reply body longer than " + std::to_string(c.limit) + " bytes");
            // What arrived before the limit was passed is dropped, so a caller cannot take a
            // cut-off body for a whole one.
            EXPECT_EQ(response.body, "");
        }
    }
}

TEST_F(HttpClientTest, HandlerSeesThePresentedKeyAndCanReject) {
    auto accepting = std::make_shared<RecordingHandler>(true);
    WebRequest request;
    request.url = Url("/empty");
    request.certificateHandler = accepting;
    EXPECT_EQ(Exchange(request).error, "");
    // The handler is given the certificate the peer really presented, since its key equals the one
    // made for this suite.
    EXPECT_EQ(accepting->seenKey, certificate_->publicKeyHex);

    struct Rejecting : CertificateHandler {
        bool ValidateCertificate(std::span<const std::uint8_t>) override { return false; }
    };
    // A handler of a different type, so the connection accepted a moment ago cannot serve this
    // request and a new handshake has to be judged.
    request.certificateHandler = std::make_shared<Rejecting>();
    const WebResponse response = Exchange(request);
    EXPECT_TRUE(response.transportFailure);
    // The rejection comes before any HTTP reply, so there is no status to report.
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.error, "Certificate rejected by the certificate handler");
}

TEST_F(HttpClientTest, TransportFailuresAreValues) {
    WebRequest slow;
    slow.url = Url("/slow");
    // One second keeps the test short and ends well inside the wait in Exchange.
    slow.timeoutSeconds = 1;
    const WebResponse timedOut = Exchange(slow);
    EXPECT_TRUE(timedOut.transportFailure);
    EXPECT_NE(timedOut.error.find("timed out"), std::string::npos) << timedOut.error;

    WebRequest refused;
    // Nothing is expected to listen on this port, so the connection attempt itself fails. The
    // error text comes from below and is only checked for being there.
    refused.url = "https://127.0.0.1:1/echo";
    const WebResponse noConnection = Exchange(refused);
    EXPECT_TRUE(noConnection.transportFailure);
    EXPECT_FALSE(noConnection.error.empty());
}

TEST_F(HttpClientTest, ReusesConnectionsWithinAGroup) {
    // Connections of earlier tests died with their worlds; count from here.
    auto count = [&] {
        WebRequest request;
        request.url = Url("/connections");
        return std::stol(Exchange(request).body);
    };
    // The counting request needs a connection too, so it opens the group's first one, and that one
    // is already in the number.
    const long before = count();
    // Each Exchange makes a new handler object, yet the connection is shared: handlers of the same
    // type form one group, not each object its own.
    for (int i = 0; i < 4; ++i) {
        WebRequest request;
        request.url = Url("/echo");
        request.body = "{}";
        request.contentType = "application/json";
        ASSERT_EQ(Exchange(request).error, "");
    }
    EXPECT_EQ(count(), before) << "every request of one group rides the first connection";

    // A handler of another group never rides a connection that a different handler validated.
    auto other = std::make_shared<OtherGroupHandler>();
    WebRequest request;
    request.url = Url("/empty");
    request.certificateHandler = other;
    ASSERT_EQ(Exchange(request).error, "");
    // One call proves that a new handshake took place for this handler. The count below is asked
    // for with the usual handler and rides the old connection, so the total has grown by exactly
    // one.
    EXPECT_EQ(other->calls, 1);
    EXPECT_EQ(count(), before + 1);
}

// Parallel requests that end one after another keep every connection they opened for the next ones,
// so that a second burst needs no new TLS handshake.
TEST_F(HttpClientTest, ABurstOfParallelRequestsKeepsItsConnectionsForTheNextBurst) {
    auto count = [&] {
        WebRequest request;
        request.url = Url("/connections");
        return std::stol(Exchange(request).body);
    };
    auto burst = [&] {
        // All five are sent before the first is awaited, so they overlap and cannot take turns on
        // one connection.
        std::vector<Task<WebResponse>> replies;
        for (int i = 0; i < 5; ++i) {
            WebRequest request;
            // The paths run from /after/0 to /after/160 in steps of 40, so the replies end one
            // after another. Connections are then given back while others are still busy, which is
            // when a small pool would close them.
            request.url = Url("/after/" + std::to_string(40 * i));
            request.certificateHandler = std::make_shared<RecordingHandler>();
            replies.push_back(world().Get<HttpClient>().Send(std::move(request)));
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Await(replies[static_cast<size_t>(i)]).body, "after " + std::to_string(40 * i));
    };
    burst();
    // Taken between the bursts on a connection that is already kept. If any had been closed after
    // the first burst, the second would have to open new ones and the total would rise.
    const long afterFirst = count();
    burst();
    EXPECT_EQ(count(), afterFirst) << "the second burst rides the connections of the first";
}

// A request that changes state goes out once even on a kept connection that the peer closes after
// reading it: libcurl's own resend would repeat a purchase behind the player's back.
TEST_F(HttpClientTest, ARequestThatChangesStateIsNotResentWhenItsConnectionBreaks) {
    auto drops = [&] {
        WebRequest request;
        request.url = Url("/drops");
        return std::stol(Exchange(request).body);
    };
    // The first count is also needed for its side effect: the purchase must go out on a reused
    // connection, as that is the case in which libcurl would resend.
    const long before = drops();  // and the connection is kept for the next request
    WebRequest purchase;
    purchase.method = HttpMethod::Post;
    purchase.url = Url("/drop");
    purchase.body = R"({"item":"CUR2"})";
    purchase.contentType = "application/json";
    // Marks the request as one that must not be repeated. The loss is then reported to the caller,
    // who alone can decide what to do next.
    purchase.changesState = true;
    const WebResponse lost = Exchange(purchase);
    EXPECT_TRUE(lost.transportFailure);
    EXPECT_EQ(lost.status, 0);
    // A resend would have been read and dropped as well, making the difference two.
    EXPECT_EQ(drops(), before + 1) << "the peer read the request once";
}

// Even a connection that is refused at once must not complete inside Send, so callers can rely on
// having the task before anything happens to it.
TEST_F(HttpClientTest, CompletesInAFrameNotInsideSend) {
    WebRequest request;
    request.url = "https://127.0.0.1:1/refused";
    Task<WebResponse> task = world().Get<HttpClient>().Send(request);
    EXPECT_FALSE(task.IsCompleted());
    // The request counts as active from Send until its task completes, and not beyond.
    EXPECT_EQ(world().Get<HttpClient>().ActiveCount(), 1u);
    const WebResponse response = Await(task);
    EXPECT_TRUE(response.transportFailure);
    EXPECT_EQ(world().Get<HttpClient>().ActiveCount(), 0u);
}

TEST_F(HttpClientTest, WorldEndingMidRequestAbandonsIt) {
    WebRequest request;
    request.url = Url("/slow");
    // Set by hand, because Send is called directly and the default from Exchange does not apply.
    request.certificateHandler = std::make_shared<RecordingHandler>();
    Task<WebResponse> task = world().Get<HttpClient>().Send(request);
    // Gives the request some frames to get under way, so that the world ends in the middle of it
    // and not before it began.
    RunFrames(20);
    RestartWorld();
    // The task outlives the world that ran it. It has to end as cancelled, or code waiting on it
    // would wait for ever.
    EXPECT_TRUE(task.IsCanceled());
}

// A server that asks for a new handshake on a reused connection: the client refuses, the request
// goes again on a fresh connection, and every handshake is judged by the handler of the request
// that opened its connection, never by one whose request has completed.
TEST_F(HttpClientTest, RenegotiationOnAReusedConnectionIsRefused) {
    // This test starts a peer of its own, so its connections are numbered from 1 and the suite's
    // counters are left alone.
    PeerProcess peer({"node",
                      (Testing::DevServerDir() / "test-peers" / "renegotiating-https-peer.js").string(),
                      certificate_->keyFile.string(), certificate_->certFile.string()});
    const std::optional<std::string> port = peer.WaitForLine("PORT ");
    ASSERT_TRUE(port.has_value()) << "the renegotiating peer did not start";

    // Request 1 opens connection 1. Request 2 reuses it, is asked for a new handshake, refuses and
    // goes again on connection 2. Request 3 does the same from connection 2 to 3. So request i is
    // answered by connection i, and its handler judges exactly one handshake.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // A new handler for each request, so that a call shows which request's handler was asked.
        auto handler = std::make_shared<RecordingHandler>();
        WebRequest request;
        request.url = "https://127.0.0.1:" + port->substr(5) + "/";
        request.certificateHandler = handler;
        const WebResponse response = Exchange(request);
        EXPECT_EQ(response.error, "");
        EXPECT_EQ(response.body, std::to_string(i)) << "the connection that answered";
        EXPECT_EQ(handler->calls, 1);
    }
    // Waits until the peer has reported both attempts, from requests 2 and 3. Checking for
    // finished renegotiations before that could pass merely because the output had not arrived.
    EXPECT_TRUE(peer.WaitForCount("RENEGOTIATING ", 2));
    EXPECT_EQ(peer.CountLines("RENEGOTIATED "), 0u);
}

TEST(CertificateHandlerTest, PublicKeyStringIsTheKeyAsOpensslWritesIt) {
    Testing::TempDir dir;
    const TestCertificate certificate = Testing::MakeTestCertificate(dir.path(), "key");
    const std::filesystem::path der = dir.path() / "cert.der";
    // GetPublicKeyString reads the binary DER form, the one a handler is given, so the file is
    // converted first. The quotes keep a path with spaces in one piece.
    ASSERT_EQ(std::system(("openssl x509 -in '" + certificate.certFile.string() + "' -outform DER -out '" +
                           der.string() + "'")
                              .c_str()),
              0);
    std::ifstream in(der, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());

    const std::optional<std::string> key = CertificateHandler::GetPublicKeyString(bytes);
    ASSERT_TRUE(key.has_value());
    // Two hex digits stand for a byte, so this is a key of 270 bytes.
    EXPECT_EQ(key->size(), 540u);
    EXPECT_EQ(*key, certificate.publicKeyHex);

    // Input that is no whole certificate gives no key and does not throw: nothing at all, the
    // first half of a real one, and 300 equal bytes.
    EXPECT_EQ(CertificateHandler::GetPublicKeyString({}), std::nullopt);
    const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 2);
    EXPECT_EQ(CertificateHandler::GetPublicKeyString(truncated), std::nullopt);
    const std::vector<std::uint8_t> garbage(300, 0x5a);
    EXPECT_EQ(CertificateHandler::GetPublicKeyString(garbage), std::nullopt);
}

}  // namespace
}  // namespace Engine::Net
