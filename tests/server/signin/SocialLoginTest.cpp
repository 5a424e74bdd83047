/*
 * Runs SocialLogin's sign-in and sign-out against a scripted platform and checks the codes handed
 * out and the calls made. A test fills the queues of outcomes and codes, then SignIn starts the
 * task and runs world frames until it completes. The scripted answers are posted to the world, so
 * a sign-in that waits for one cannot finish unless frames run. The fixture shares the platform
 * object with the world's PlayGamesService, which lets a test read the recorded calls afterwards.
 */
#include "server/signin/SocialLogin.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/device/PlayGamesPlatform.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Game {
namespace {

// A sign-in service scripted call by call; it answers on a later frame, as a platform would.
class ScriptedPlayGames final : public Engine::Social::IPlayGamesPlatform {
public:
    std::vector<std::string> calls;
    std::deque<bool> outcomes;        // one per authentication
    std::deque<std::string> current;  // what GetServerAuthCode reads, one per read
    std::deque<std::string> another;  // what GetAnotherServerAuthCode delivers
    Engine::Social::PlayGamesClientConfiguration configuration;

    void InitializeInstance(const Engine::Social::PlayGamesClientConfiguration& c) override {
        calls.push_back("initialize");
        configuration = c;
    }
    void SetDebugLogEnabled(bool enabled) override { calls.push_back(enabled ? "debug on" : "debug off"); }
    void Activate() override { calls.push_back("activate"); }
    void Authenticate(std::function<void(bool)> callback) override {
        calls.push_back("authenticate");
        // The queue must hold an outcome for each authentication the test triggers, since front()
        // on an empty deque is undefined.
        const bool outcome = outcomes.front();
        outcomes.pop_front();
        // Captures copies, because the locals are gone by the time the posted call runs.
        Engine::World::Current().Post([callback, outcome] { callback(outcome); });
    }
    // Leaves no entry in calls, so reads do not show in the expected list below.
    std::string GetServerAuthCode() override {
        std::string code = current.front();
        current.pop_front();
        return code;
    }
    void GetAnotherServerAuthCode(bool reAuthenticate, std::function<void(std::string)> callback) override {
        calls.push_back(reAuthenticate ? "another, re-authenticating" : "another");
        std::string code = another.front();
        another.pop_front();
        Engine::World::Current().Post([callback, code] { callback(code); });
    }
    void SignOut() override { calls.push_back("sign out"); }
};

class SocialLoginTest : public Engine::Testing::WorldTest {
protected:
    SocialLoginTest() : platform(std::make_shared<ScriptedPlayGames>()) {
        world().Get<Engine::Social::PlayGamesService>().SetPlatform(platform);
    }
    std::string SignIn() {
        Engine::Task<std::string> code = SocialLogin::GetAuthCodeSocial();
        RunUntil([&] { return code.IsCompleted(); }, 10, "the sign-in");
        return code.Result();
    }
    std::shared_ptr<ScriptedPlayGames> platform;
};

TEST_F(SocialLoginTest, EverySignInHandsOutAFreshCodeAndAFailureYieldsNone) {
    platform->outcomes = {true, true, false, true};
    // Three codes serve four sign-ins, as the failed third one reads none. The second reads "A"
    // again, already handed out, and so gets "B" from the other queue.
    platform->current = {"A", "A", "A"};
    platform->another = {"B"};
    EXPECT_EQ(SignIn(), "A");
    EXPECT_EQ(SignIn(), "B") << "the code read was handed out already";
    EXPECT_EQ(SignIn(), "");
    EXPECT_EQ(SignIn(), "A") << "after a failure the code read is taken";
    EXPECT_EQ(platform->calls,
              (std::vector<std::string>{"initialize", "debug off", "activate", "authenticate", "authenticate",
                                        "another, re-authenticating", "authenticate", "authenticate"}))
        << "configured once, with its debug log off";
    EXPECT_EQ(platform->configuration.scopes, std::vector<std::string>{"profile"});
    EXPECT_TRUE(platform->configuration.requestServerAuthCode);
    EXPECT_FALSE(platform->configuration.forceRefreshToken);
    EXPECT_TRUE(platform->configuration.requestIdToken);
    // The needle is the code with a closing quote, so a capital A elsewhere in the log does not
    // match.
    EXPECT_FALSE(log().Contains("A\"")) << "no code is logged";

    SocialLogin::LogOut();
    EXPECT_EQ(platform->calls.back(), "sign out");
}

TEST_F(SocialLoginTest, WithoutASignInServiceTheSignInFailsAtOnce) {
    // Replaces the platform that the fixture's constructor installed.
    world().Get<Engine::Social::PlayGamesService>().SetPlatform(nullptr);
    EXPECT_EQ(SignIn(), "");
}

}  // namespace
}  // namespace Brennic::Game
