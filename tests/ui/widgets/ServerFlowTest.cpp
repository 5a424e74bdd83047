/*
 * Checks the shared handling around server calls: running a request and applying its answer,
 * offering the store when currency is short, showing a server's message, and writing new item
 * totals. The flows are tasks that stop at a message box, so a test starts one, runs frames until
 * the box is up, presses a button, and then runs the task to its end. Refusals appear in the
 * overlay error box, while exceptions and shortages use the message popup. The journal of the test
 * screens tells whether and when the store was opened.
 */
#include "ui/widgets/ServerFlow.h"

#include <stdexcept>
#include <string>

#include "framework/ui/OverlayMessageBox.h"
#include "framework/ui/PopupMessage.h"
#include "framework/ui/UiTexts.h"
#include "model/response/HeroResponses.h"
#include "platform/core/Template.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "tests/ui/widgets/WidgetTest.h"

namespace Brennic::Ui::InGame {
namespace {

using Response = Server::ResponseModel::ResponseHead;

// The response is taken by value, so the coroutine holds its own copy however late it runs.
Engine::Task<Response> Answer(Response response) {
    co_return response;
}
Engine::Task<Response> Throw() {
    // The unreachable co_return below makes this a coroutine, so the exception is stored in the
    // task and surfaces inside the flow that awaits it, not at the call in the test.
    throw std::runtime_error("the answer held a card id 'HC_77' nobody owns");
    co_return Response{};
}

// The widget world with the overlay message box and a server clock whose day is not over.
class ServerFlowTest : public Testing::WidgetTest {
protected:
    ServerFlowTest() {
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        auto& clock = Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
        clock.nextTimeReset = std::numeric_limits<std::int64_t>::max();
        // Stands in for the store as a test screen that records its activations in the journal.
        AddScreen("s_iap");
        RunFrames(1);
    }
    // Null as long as no such controller is registered, which is why BoxOpen() tests it first.
    PopupMessage* Box() {
        return dynamic_cast<PopupMessage*>(manager().RegisteredController("s_popupMessage"));
    }
    // Being registered is not enough, since a controller can outlast its closing. The box has to
    // be active and also the current view.
    bool BoxOpen() {
        return Box() && Box()->gameObject().activeInHierarchy() &&
               manager().CurrentSceneView == "s_popupMessage";
    }
    bool ErrorBoxShown() { return FindByPath("OverlayMessageBox/Box")->activeSelf(); }
};

TEST_F(ServerFlowTest, AGuardedFlowAppliesASuccessShowsAFailureAndHidesAnExceptionsDetail) {
    int applied = 0;
    auto apply = [&](const Response&) { ++applied; };
    Engine::Task<bool> ok = ServerFlow::Run("the test flow", Answer({}), apply);
    EXPECT_TRUE(Run(std::move(ok)));
    EXPECT_EQ(applied, 1);

    Response refused;
    refused.errorMessage = "STRING_REFUSED";
    refused.httpCode = 400;
    Engine::Task<bool> failed = ServerFlow::Run("the test flow", Answer(refused), apply);
    RunUntil([&] { return ErrorBoxShown(); }, 30, "the error box");
    // The flow stays on the error box, so the box is confirmed before the task is run to its end.
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm")));
    EXPECT_FALSE(Run(std::move(failed)));
    EXPECT_EQ(applied, 1) << "a refusal applies nothing";

    Engine::Task<bool> broken = ServerFlow::Run("the test flow", Throw(), apply);
    ASSERT_TRUE(RunUntil([&] { return BoxOpen(); }, 60, "the message box"));
    EXPECT_EQ(Box()->messageText->text, Localize("STRING_ERROR_UNEXPECTED"));
    EXPECT_EQ(Box()->messageText->text.find("HC_77"), std::string::npos) << "the detail is not shown";
    // The exception's text goes to the log together with the flow's name, while the player gets a
    // general message.
    EXPECT_TRUE(log().Contains("the test flow failed: the answer held a card id 'HC_77' nobody owns"));
    EXPECT_FALSE(Box()->noButton->gameObject().activeSelf());
    Box()->OnYesButtonClicked();
    EXPECT_FALSE(Run(std::move(broken)));
}

TEST_F(ServerFlowTest, AShortageOpensTheStoreOnlyOnYesAndTellsTheCallerHowItEnded) {
    struct Case {
        const char* name;
        ShortageOffer offer;
        bool confirm;
        ShortageOutcome outcome;
    };
    const Case cases[] = {
        {"declined", {}, false, ShortageOutcome::Declined},
        {"full screen", {}, true, ShortageOutcome::StoreOpened},
        {"one button", {.withCancel = false}, true, ShortageOutcome::StoreOpened},
        {"as a popup", {.opening = StoreOpening::PopupUntilClosed}, true, ShortageOutcome::StoreClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal keeps counting across the cases, so a case compares with the count at its
        // own start.
        const int opened = journal->Count("s_iap", "OnActive");
        // -1 is a count the journal cannot give, so it marks a hook that did not run.
        int openedBeforeHook = -1;
        // Copied because the table is const and the hook has to be added to the offer.
        ShortageOffer offer = c.offer;
        // Notes the store's activations at the moment of the hook. If that equals the count at the
        // start, the store was not open yet.
        offer.beforeOpen = [&] { openedBeforeHook = journal->Count("s_iap", "OnActive"); };
        Engine::Task<ShortageOutcome> road = ServerFlow::OfferStoreForShortage(std::move(offer));
        ASSERT_TRUE(RunUntil([&] { return BoxOpen(); }, 60, "the box"));
        EXPECT_EQ(Box()->messageText->text, Localize("POPUP_NOT_ENOUGH_CURRENCY"));
        EXPECT_EQ(Box()->noButton->gameObject().activeSelf(), c.offer.withCancel);
        c.confirm ? Box()->OnYesButtonClicked() : Box()->OnNoButtonClicked();
        // With PopupUntilClosed the task ends after the store closes, so the test has to close it.
        // In the other accepted cases the task ends while the store may still be up.
        if (c.outcome == ShortageOutcome::StoreClosed) {
            ASSERT_TRUE(RunUntil([&] { return manager().CurrentSceneView == "s_iap"; }, 60, "the store"));
            RunFrames(3);
            EXPECT_FALSE(road.IsCompleted()) << "a store opened as a popup is awaited until it closes";
            manager().Close();
        }
        EXPECT_EQ(Run(std::move(road)), c.outcome);
        EXPECT_EQ(journal->Count("s_iap", "OnActive"), opened + (c.confirm ? 1 : 0));
        EXPECT_EQ(openedBeforeHook, c.confirm ? opened : -1) << "the hook runs just before the store opens";
        if (c.confirm) {
            EXPECT_EQ(Screen("s_iap")->lastData->URLTapIndex, "2-0");
            // A store opened full screen is still current here and must go before the next case.
            // The popup one was closed above.
            if (manager().CurrentSceneView == "s_iap")
                manager().Close();
            RunFrames(3);
        }
    }
}

TEST_F(ServerFlowTest, AServersTextShownAsAPureMessageKeepsItsMarkupFromParsing) {
    Engine::Task<void> shown = ServerFlow::ShowPureMessage("<color=red>Reset</color> failed");
    ASSERT_TRUE(RunUntil([&] { return BoxOpen(); }, 60, "the box"));
    // Inside noparse the colour tags are shown as plain characters instead of colouring the word.
    EXPECT_EQ(Box()->messageText->text, "<noparse><color=red>Reset</color> failed</noparse>");
    Box()->OnYesButtonClicked();
    Run(std::move(shown));
}

TEST_F(ServerFlowTest, GainsAreNewTotalsLessTheCountsHeldJustBefore) {
    // The player starts with 500 CUR2, so a total of 650 is a gain of 150. NEW9 is not held and
    // counts from 0, so its gain is 4. CUR1 is not held either, and its total of 0 still gets an
    // entry with gain 0.
    const std::map<std::string, int> gains =
        ServerFlow::WriteTotals({{"CUR2", 650}, {"NEW9", 4}, {"CUR1", 0}});
    EXPECT_EQ(gains, (std::map<std::string, int>{{"CUR1", 0}, {"CUR2", 150}, {"NEW9", 4}}));
    EXPECT_EQ(server().SaveData->inventory.items.at("CUR2"), 650);
    EXPECT_EQ(server().SaveData->inventory.items.at("NEW9"), 4);
    // The held count is now 650, so 600 gives -50: a loss is reported as a negative number, not
    // cut to 0. It also shows that a gain has to be taken before the totals are written.
    EXPECT_EQ(ServerFlow::Gain(*server().SaveData, "CUR2", 600), -50);
}

}  // namespace
}  // namespace Brennic::Ui::InGame
