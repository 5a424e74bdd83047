/*
 * Drives the reward popup through the scene stack, as the game would: a test builds the popup's
 * data, opens it by key, reads the cells and title back, then closes it and waits for the stack to
 * empty. The controller found under the key outlives a close, so a test can open it several times
 * and see which cells were kept. Visible cells are told from pooled ones by their active flag. The
 * ids come from the small configuration and player the base fixture sets up.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/RewardItems.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

constexpr const char* kPopup = "s_popupReward";

class PopupRewardTest : public WidgetTest {
protected:
    // Adds the entries one by one in the order given, which is also the order the tests expect the
    // cells in.
    static std::shared_ptr<PopupReward::PopupRewardData> Rewards(
        std::vector<std::pair<std::string, int>> entries, std::string title = "") {
        auto data = std::make_shared<PopupReward::PopupRewardData>();
        for (auto& [id, amount] : entries)
            data->DictRewardItems.Add(id, amount);
        data->Title = std::move(title);
        return data;
    }
    // The result of the cast is dereferenced unchecked, so a test must have opened the popup
    // before it calls this.
    PopupReward& Popup() { return *dynamic_cast<PopupReward*>(manager().RegisteredController(kPopup)); }
    // Pooled cells stay in listRewardItems while inactive, so the ids are filtered by the active
    // flag and keep the list's order.
    std::vector<std::string> ShownCells() {
        std::vector<std::string> shown;
        for (const auto& cell : Popup().listRewardItems) {
            if (cell->gameObject().activeSelf())
                shown.push_back(cell->itemId);
        }
        return shown;
    }
    std::string Title() {
        return FindByPath(std::string(kPopup) + "/Canvas/Box/Title")->GetComponent<Engine::UI::Text>()->text;
    }
    // A close takes some frames, 60 at the most here. The idle tab is not among StackKeys, so an
    // empty list means the popup has gone.
    void Closed() {
        RunUntil([&] { return StackKeys().empty(); }, 60, "the popup to close");
    }
};

TEST_F(PopupRewardTest, RowsBeyondTheLimitScrollAndTheViewIsSizedToTheRowsShown) {
    // Opened once without data: it loads and shows nothing.
    Run(manager().Popup(kPopup));
    EXPECT_TRUE(ShownCells().empty());
    Popup().ClosePopup();
    Closed();

    // One row is 200 high, cell plus gap. Seven entries in four columns need two rows: with maxRow
    // 1 one row shows, 200 high, and the rest scrolls; with maxRow 2 both fit in 400 and nothing
    // scrolls. Nine entries need three rows, so maxRow 2 caps the view at 400 and it scrolls.
    struct Case {
        int entries;
        int maxRow;
        bool scrolls;
        float height;
    };
    const char* ids[] = {"CUR1", "CUR2", "ITEM016", "ITEM018", "ITEM020", "UHC01", "CHEST1", "HC_1", "EC_1"};
    // Four columns of 180-high cells, 20 apart.
    for (const Case& c :
         std::vector<Case>{{7, 1, true, 200}, {7, 2, false, 400}, {3, 2, false, 200}, {9, 2, true, 400}}) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries, " + std::to_string(c.maxRow) + " rows");
        std::vector<std::pair<std::string, int>> entries;
        for (int i = 0; i < c.entries; ++i)
            entries.emplace_back(ids[i], 10);
        // Set before the opening, because the view's size and scrolling are checked as soon as the
        // opening ends.
        Popup().maxRow = c.maxRow;
        Run(manager().Popup(kPopup, Rewards(entries)));
        // Rows past the limit still have active cells; they are reached by scrolling, not dropped.
        EXPECT_EQ(ShownCells().size(), static_cast<size_t>(c.entries));
        EXPECT_EQ(Popup().scrollRect->vertical, c.scrolls);
        auto& view = static_cast<Engine::RectTransform&>(Popup().scrollRect->transform());
        EXPECT_FLOAT_EQ(view.sizeDelta.y, c.height);
        EXPECT_FLOAT_EQ(view.sizeDelta.x, 800);
        Popup().ClosePopup();
        Closed();
    }
}

TEST_F(PopupRewardTest, EachOpeningShowsExactlyItsEntriesInOrderWithItsTitle) {
    Run(manager().Popup(kPopup, Rewards({{"CUR2", 15000}, {"HC_1", 1}, {"EC_1", 1}}, "")));
    // This is the text of STRING_TITLE_REWARDS in the fixture's texts.
    EXPECT_EQ(Title(), "Rewards");
    EXPECT_EQ(ShownCells(), (std::vector<std::string>{"CUR2", "HC_1", "EC_1"}));
    EXPECT_EQ(PlayingSounds(), std::vector<std::string>{"show_popup_reward"});
    // Five cells exist although three are shown; the other two wait inactive.
    EXPECT_EQ(Popup().listRewardItems.size(), 5u);
    Engine::UI::Tap(*FindByPath(std::string(kPopup) + "/Canvas/Background"));
    Closed();
    EXPECT_TRUE(ShownCells().empty());

    Run(manager().Popup(kPopup, Rewards({{"ITEM016", 2}, {"CUR1", 9}}, "Quest done")));
    EXPECT_EQ(Title(), "Quest done");
    EXPECT_EQ(ShownCells(), (std::vector<std::string>{"ITEM016", "CUR1"}));
    PressBack();
    Closed();

    // Beyond the five first cells the pool grows, and keeps what it made.
    Run(manager().Popup(kPopup, Rewards({{"CUR1", 1},
                                         {"CUR2", 2},
                                         {"ITEM016", 3},
                                         {"ITEM018", 4},
                                         {"ITEM020", 5},
                                         {"UHC01", 6},
                                         {"CHEST1", 7}})));
    EXPECT_EQ(ShownCells().size(), 7u);
    EXPECT_EQ(Popup().listRewardItems.size(), 7u);
    Popup().ClosePopup();
    Closed();
    EXPECT_EQ(Popup().listRewardItems.size(), 7u);
}

TEST_F(PopupRewardTest, UnknownIdsFromTheServerAreSkippedAndDoNotCountAsRows) {
    auto data = Rewards({{"CUR1", 5}, {"GHOST", 1}, {"HC_404", 1}, {"EC_404", 1}, {"HC_9", 1}, {"CUR2", 7}});
    // This task ends when the popup closes, not when it has opened, so running it to its end here
    // would wait for a close nobody makes. The stack is watched instead.
    auto opening = manager().PopupAndClose(kPopup, data);
    RunUntil([&] { return StackKeys() == std::vector<std::string>{kPopup}; }, 60, "the popup");
    EXPECT_EQ(ShownCells(), (std::vector<std::string>{"CUR1", "CUR2"}));
    EXPECT_EQ(Popup().listRewardItems.size(), 5u);  // the skipped ones went back to the pool
    EXPECT_FALSE(Popup().scrollRect->vertical);
    // Two cells fill one row, 200 high. Counting the six entries would have given two rows.
    EXPECT_FLOAT_EQ(static_cast<Engine::RectTransform&>(Popup().scrollRect->transform()).sizeDelta.y, 200);
    for (const char* id : {"GHOST", "HC_404", "EC_404", "HC_9"})
        EXPECT_TRUE(log().Contains(std::string("\"") + id + "\"")) << id;
    EXPECT_FALSE(opening.IsCompleted());
    // The back press is what lets the pending task finish in the next step.
    PressBack();
    Run(std::move(opening));
    EXPECT_TRUE(Popup().IsClosePopup);
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
