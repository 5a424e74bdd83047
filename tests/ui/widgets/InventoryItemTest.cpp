/*
 * Checks how item cells turn reward text into icons, tags and counts, alone and in pooled lists. A
 * cell takes either an id with a count or an entry such as "CUR1-1500", looks the item up and
 * hides itself when it cannot show it. Lists split a text at the semicolons, hand the entries to
 * cells from their pool and add cells when these run out. The tooltip layer fills the same kind of
 * cell but treats unknown items in its own way.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/widgets/ToolTipController.h"
#include "platform/core/Template.h"
#include "platform/ui/PointerGesture.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/ListConsumableItems.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

class InventoryItemTest : public WidgetTest {
protected:
    // Made on first use and then kept, so a test that calls Init many times works on one cell.
    // Anything left over from the item before would show up in the next case.
    InventoryItem& Cell() {
        if (!cell)
            cell = MakeCell("InventoryItem").GetComponent<InventoryItem>();
        return *cell;
    }
    InventoryItem* cell = nullptr;
};

TEST_F(InventoryItemTest, TheCellShowsTheItemWithItsTagTimeSkipAndCount) {
    struct Case {
        const char* entry;  // a reward entry, or an id with `stack`
        int stack;
        const char* background;
        const char* icon;
        const char* tag;  // "hidden" when hidden
        const char* special;
        const char* count;
    };
    // A count of 0 leaves the text empty, a negative one is printed as it is, and 25000 becomes
    // 25K. The icon need not carry the item's own id, as UHC01 shows with LH01.
    const std::vector<Case> cases = {
        {"CUR1-1500", 0, "itemBackground:Yellow", "CUR1", "hidden", "hidden", "1500"},
        {"CUR2", 25000, "itemBackground:Purple", "CUR2", "hidden", "hidden", "25K"},
        {"CUR2", 0, "itemBackground:Purple", "CUR2", "hidden", "hidden", ""},
        {"CUR2", -3, "itemBackground:Purple", "CUR2", "hidden", "hidden", "-3"},
        {"ITEM018", 2, "itemBackground:Green", "ITEM018", "itemTag:IdleReward", "8 hours", "2"},
        {"CHEST1", 1, "itemBackground:Purple", "CHEST1", "hidden", "hidden", "1"},
        {"UHC01", 1, "itemBackground:Red", "LH01", "itemTag:UniqueHeroCard", "hidden", "1"},
        {"LOOSE1", 4, "itemBackground:Blue", "", "hidden", "hidden", "4"},  // no consumable row: no tag
    };
    Engine::GameObject& object = Cell().gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string entry = c.entry;
        const bool isEntry = entry.find('-') != std::string::npos;
        // A dash marks a reward entry, which brings its own count, so the stack column is not used
        // for it. The cast to string_view selects the overload that parses an entry.
        ASSERT_TRUE(isEntry ? Cell().Init(std::string_view(entry)) : Cell().Init(entry, c.stack));
        const std::string id = isEntry ? entry.substr(0, entry.find('-')) : entry;
        EXPECT_TRUE(object.activeSelf());
        EXPECT_EQ(Cell().currentId, id);
        EXPECT_EQ(TextOf(object, "Id"), id);
        EXPECT_EQ(SpriteOf(object, "Background"), c.background);
        EXPECT_EQ(SpriteOf(object, "Icon"), c.icon);
        EXPECT_EQ(SpriteShown(object, "Tag"), c.tag);
        EXPECT_EQ(TextShown(object, "Special", "Special/Text"), c.special);
        EXPECT_EQ(TextOf(object, "Stack"), c.count);
    }
    // The owner's marks stay as the owner set them.
    Cell().SetChecked(true);
    Cell().Init("CUR1", 1);
    EXPECT_TRUE(Cell().Checked());
}

TEST_F(InventoryItemTest, EntriesAndIdsItCannotShowAreSkippedWithALogLine) {
    // Four ways to fail: no amount, an amount that is not a number, an empty id, and an id that is
    // not in the item table.
    for (const char* entry : {"CUR1", "CUR1-x", "-5", "NOPE-5"}) {
        SCOPED_TRACE(entry);
        // Cleared in each round, so that the single warning counted below belongs to this entry
        // alone.
        log().Clear();
        EXPECT_FALSE(Cell().Init(std::string_view(entry)));
        EXPECT_FALSE(Cell().gameObject().activeSelf());
        EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 1u);
    }
}

TEST_F(InventoryItemTest, ATapOpensTheTooltipUnlessTheOwnerHidesIt) {
    std::vector<std::string> clicked;
    Cell().OnClicked = [&](const std::string& id) { clicked.push_back(id); };
    Cell().Init("CUR2", 1);
    Cell().HideDefaultTooltip = true;
    Engine::UI::Tap(Cell().gameObject());
    // Gives a tooltip opened by mistake the time to reach the stack before it is checked for being
    // empty. The owner's callback runs in either case.
    RunFrames(3);
    EXPECT_EQ(clicked, std::vector<std::string>{"CUR2"});
    EXPECT_TRUE(StackKeys().empty());
    Cell().HideDefaultTooltip = false;
    Engine::UI::Tap(Cell().gameObject());
    RunUntil([&] { return StackKeys() == std::vector<std::string>{"s_popupItemTooltip"}; }, 60,
             "the tooltip");
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(FindByPath("s_popupItemTooltip/Canvas/Box/Name")->GetComponent<Engine::UI::Text>()->text,
              "Gems");
}

class ListConsumableItemsTest : public WidgetTest {
protected:
    ListConsumableItemsTest() {
        Engine::TemplatePtr cellSource = world().resources().LoadTemplate("InventoryItem");
        auto row = Engine::MakeUITemplate("Row", [cellSource](Engine::GameObject& root) {
            Engine::GameObject& first = Engine::Instantiate(cellSource, &root.transform());
            auto& list = root.AddComponent<ListConsumableItems>();
            list.totalInitial = 3;
            // The list gets the first child as its pattern, while the source is kept for making
            // further cells. The pattern stays hidden and is not one of the three pooled cells.
            list.cellTemplate = first.GetComponent<InventoryItem>();
            list.cellSource = cellSource;
        });
        list = Engine::Instantiate(row).GetComponent<ListConsumableItems>();
    }
    // Lists the visible cells in pool order as "id=count", so one comparison covers which cells
    // are used, their order and their text.
    std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (const auto& cell : list->listInventoryItems) {
            if (cell->gameObject().activeSelf())
                ids.push_back(cell->currentId + "=" + cell->txtStack->text);
        }
        return ids;
    }
    ListConsumableItems* list = nullptr;
};

TEST_F(ListConsumableItemsTest, ThePoolGrowsToTheEntriesAndResetHidesEveryCell) {
    EXPECT_EQ(list->listInventoryItems.size(), 3u);
    EXPECT_FALSE(list->cellTemplate->gameObject().activeSelf());
    EXPECT_TRUE(ShownIds().empty());
    // Five entries for three cells, so the pool has to grow by two.
    list->ShowListInventoryItem("CUR1-1500;CUR2-25000;ITEM016-1;ITEM018-2;CHEST1-3");
    EXPECT_EQ(list->listInventoryItems.size(), 5u);
    EXPECT_EQ(ShownIds(),
              (std::vector<std::string>{"CUR1=1500", "CUR2=25K", "ITEM016=1", "ITEM018=2", "CHEST1=3"}));
    list->ResetListInventory();
    Rpg::Utils::DictReward two;
    two.Add("CUR2", 7);
    two.Add("CUR1", 9);
    // The rewards appear in the order they were added, CUR2 before CUR1. Two entries need two
    // cells, yet the pool keeps its five; the other three stay hidden.
    list->ShowListInventoryItem(two);
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"CUR2=7", "CUR1=9"}));
    EXPECT_EQ(list->listInventoryItems.size(), 5u);
}

TEST_F(ListConsumableItemsTest, UnknownItemsFromTheServerAreSkippedAndTheirCellsStayFree) {
    // "GHOST-3" and "-" use up no cell, so CUR2 moves up to the second one. The repeated CUR1
    // neither adds a cell nor changes the first amount, and with two cells in use the pool stays
    // at three.
    list->ShowListInventoryItem("CUR1-5;GHOST-3;CUR2-7;-;CUR1-9");
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"CUR1=5", "CUR2=7"}));
    EXPECT_TRUE(log().Contains("\"GHOST\" is not in the item table"));
    EXPECT_EQ(list->listInventoryItems.size(), 3u);
}

TEST_F(ListConsumableItemsTest, TheTooltipLayerFillsItemCellsAndSkipsUnknownOnes) {
    Engine::GameObject& hud = Engine::GameObject::CreateUI("Hud");
    hud.AddComponent<Engine::UI::Canvas>();
    Engine::Instantiate(world().resources().LoadTemplate("ToolTipLayer"), &hud.transform());
    RunFrames(1);
    ToolTipController& tips = *ToolTipController::Instance();
    tips.ShowTooltipItem("CUR1-5;GHOST-1;CUR2-30000", false);
    RunFrames(2);
    // Here the unknown item does count: three entries make three cells, and the one for GHOST
    // stays hidden while the "Unavailable" mark is shown. With that mark the panel has 3 + 1 = 4
    // children.
    ASSERT_EQ(tips.listItems.size(), 3u);
    std::vector<std::string> shown;
    for (const auto& cell : tips.listItems) {
        auto& item = static_cast<InventoryItem&>(*cell);
        if (item.gameObject().activeSelf())
            shown.push_back(item.currentId + "=" + item.txtStack->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"CUR1=5", "CUR2=30K"}));
    EXPECT_TRUE(FindByPath("Hud/ToolTipLayer/ToolTip/ItemPanel/Cells/Unavailable")->activeSelf());
    EXPECT_EQ(FindByPath("Hud/ToolTipLayer/ToolTip/ItemPanel/Cells")->transform().childCount(), 4u);
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
