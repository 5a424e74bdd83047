/*
 * Drives the team buff display and the stage info popup of the battle screens inside the widget
 * world of BattleWidgetTest. The buff tests hand over ids of active buff rows, either to
 * ShowTeamBuff, which colours five icons, or to the s_teamBuff popup, which recolours its texts
 * and switches its icon materials. The stage info tests pass in enemies, rewards and an
 * availability flag, then press a button or close the popup and await the number it answers with.
 * Both popups are opened twice within a test, so that leftovers of the first opening would show in
 * the second.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/PointerGesture.h"
#include "tests/ui/battle/BattleWidgetTest.h"
#include "ui/battle/PopupStageInfo.h"
#include "ui/battle/PopupTeamBuff.h"
#include "ui/battle/TeamBuffStrip.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

class TeamBuffTest : public BattleWidgetTest {
protected:
    // The material of an icon group's image (its own at "", a child's by name).
    static std::string Material(const PopupTeamBuff& popup, int group, const char* child) {
        Engine::Transform* at = popup.buffIconTransforms[static_cast<size_t>(group)].Get();
        if (*child)
            at = at->Find(child);
        const auto* drawn = at->gameObject().GetComponent<ImageMaterial>();
        // An image without an ImageMaterial reads as "(none)", so it cannot be confused with an
        // empty material. The "" expected of a lit icon therefore means that the component is
        // there and its grey material is gone.
        return drawn ? drawn->material : "(none)";
    }
};

TEST_F(TeamBuffTest, TheStripLightsIconsByTheTablePositionOfEachActiveRow) {
    std::vector<Engine::Ref<Engine::UI::Image>> icons;
    for (int i = 0; i < 5; ++i)
        icons.emplace_back(
            &world().CreateObject("Icon" + std::to_string(i)).AddComponent<Engine::UI::Image>());
    const auto blue =
        std::make_shared<const Engine::Sprite>("blue", nullptr, Engine::UI::Rect(), Engine::Vector2());
    const auto red =
        std::make_shared<const Engine::Sprite>("red", nullptr, Engine::UI::Rect(), Engine::Vector2());
    // Each icon as B (lit blue), R (lit red) or - (transparent).
    const auto strip = [&] {
        std::string out;
        for (const auto& icon : icons)
            out += icon->color == Engine::Color::clear ? '-' : icon->sprite == "blue" ? 'B' : 'R';
        return out;
    };
    // TB4 alone turns only the second icon red. Together with TB2 that icon is red, giving BRBBB,
    // while together with TB3 it is blue, giving BBBBR. TB9 is a row that lights nothing.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "-----"},      {{"TB0"}, "BBB--"},        {{"TB0", "TB5"}, "BBBRR"}, {{"TB5"}, "---RR"},
        {{"TB1"}, "BBBRR"}, {{"TB2", "TB4"}, "BRBBB"}, {{"TB3", "TB4"}, "BBBBR"}, {{"TB6"}, "RRR--"},
        {{"TB7"}, "R-RRR"}, {{"TB8"}, "RRRRR"},        {{"TB9"}, "-----"},        {{"TB4"}, "-R---"},
    };
    for (const auto& [ids, expected] : cases) {
        // The same icons go through the cases without a reset in between, so TB5 coming after TB0
        // and TB5 also proves that icons no longer lit turn transparent again.
        ShowTeamBuff(*server().DataConfigs, ids, icons, blue, red);
        EXPECT_EQ(strip(), expected) << ::testing::PrintToString(ids);
    }
}

TEST_F(TeamBuffTest, ThePopupHighlightsTheSidesRowsIsReadyAndStartsEmptyEachTime) {
    auto open = [&](std::vector<std::string> ids) -> PopupTeamBuff& {
        auto data = std::make_shared<PopupTeamBuff::PopupTeamBuffData>();
        data->ListBuffId = std::move(ids);
        Run(manager().Popup("s_teamBuff", data));  // completes only once the popup says it is ready
        return *dynamic_cast<PopupTeamBuff*>(manager().RegisteredController("s_teamBuff"));
    };
    // The reference is kept across the close below and the second opening is read through it, so
    // the manager has to go on using the same controller object.
    PopupTeamBuff& popup = open({});
    // The first four texts belong to one row each, +10% to +40%. The fifth gathers the next six
    // rows as numbered lines.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(popup.arrTextBuff[static_cast<size_t>(i)]->text,
                  "<color=#f8eab2>ATK +" + std::to_string(10 * (i + 1)) + "% </color>");
        EXPECT_EQ(Material(popup, i, ""), "UI_Greyscale");
        EXPECT_EQ(Material(popup, i, "Icon"), "UI_Greyscale");
    }
    EXPECT_EQ(popup.arrTextBuff[4]->text,
              "<color=#f8eab2>1: ATK +50% </color>\n<color=#f8eab2>2: ATK +60% </color>\n"
              "<color=#f8eab2>3: ATK +70% </color>\n<color=#f8eab2>4: ATK +80% </color>\n"
              "<color=#f8eab2>5: ATK +90% </color>\n<color=#f8eab2>6: ATK +10% </color>\n");
    manager().Close();
    RunFrames(2);

    open({"TB1", "TB5"});
    EXPECT_EQ(popup.arrTextBuff[1]->text, "<color=#00ffff>ATK +20% </color>");
    EXPECT_EQ(Material(popup, 1, "Icon"), "");
    EXPECT_EQ(Material(popup, 0, "Icon"), "UI_Greyscale");
    EXPECT_EQ(popup.arrTextBuff[4]->text,
              "<color=#f8eab2>1: ATK +50% </color>\n2: <color=#00ffff>ATK +60% </color>\n"
              "<color=#f8eab2>3: ATK +70% </color>\n<color=#f8eab2>4: ATK +80% </color>\n"
              "<color=#f8eab2>5: ATK +90% </color>\n<color=#f8eab2>6: ATK +10% </color>\n");
}

class StageInfoTest : public BattleWidgetTest {
protected:
    // Enemies alternate by index, CH01 at even and LH01 at odd places, with levels rising from 10.
    // Ask for seven rewards at most, since each takes its own id from the items array.
    std::shared_ptr<PopupStageInfo::PopupStageInfoData> Data(int enemies, int rewards, bool available) {
        auto data = std::make_shared<PopupStageInfo::PopupStageInfoData>();
        for (int i = 0; i < enemies; ++i)
            data->ListEnemyInfo.push_back(
                {.CharacterId = i % 2 ? "LH01" : "CH01", .Level = 10 + i, .Star = 2});
        const char* items[] = {"CUR1", "CUR2", "ITEM016", "ITEM018", "ITEM020", "UHC01", "CHEST1"};
        for (int i = 0; i < rewards; ++i)
            data->DictRewards.Add(items[i], 100 + i);
        data->Title = "Floor 3";
        data->IsAvailable = available;
        return data;
    }
    PopupStageInfo& Popup() {
        return *dynamic_cast<PopupStageInfo*>(manager().RegisteredController("s_popupStageInfo"));
    }
    static int ShownCards(const PopupStageInfo& popup) {
        int shown = 0;
        for (const auto& card : popup.listCharacterItems)
            shown += card->gameObject().activeSelf();
        return shown;
    }
    static int ShownCells(const PopupStageInfo& popup) {
        int shown = 0;
        for (const auto& cell : popup.listInventoryItems)
            shown += cell->gameObject().activeSelf();
        return shown;
    }
};

TEST_F(StageInfoTest, FiveEnemyCardsAtMostAndRewardCellsThatGrowAndStay) {
    // The task ends only once the popup is answered, so it is held while frames run to let the
    // popup open. Awaiting it here would wait for a press that has not happened yet.
    auto answer = manager().PopupWithReturnedData("s_popupStageInfo", Data(7, 7, true));
    RunFrames(3);
    PopupStageInfo& popup = Popup();
    EXPECT_EQ(ShownCards(popup), 5);
    // The fifth card is enemy index 4, an even index, hence CH01.
    EXPECT_EQ(popup.listCharacterItems[4]->CurrentCharacterId, "CH01");
    EXPECT_EQ(popup.listInventoryItems.size(), 7u);
    EXPECT_EQ(ShownCells(popup), 7);
    EXPECT_EQ(popup.txtTitle->text, "Floor 3");
    EXPECT_TRUE(popup.btnBattle->gameObject().activeSelf());
    EXPECT_FALSE(answer.IsCompleted());
    ASSERT_TRUE(Engine::UI::Tap(popup.btnBattle->gameObject()));
    EXPECT_EQ(Run(std::move(answer))->Result, 1);
    EXPECT_EQ(manager().Top(), &popup);  // the opener closes it
    manager().Close();
    RunFrames(2);

    // One reward after seven: the seven cells stay in the list and six of them are hidden. The
    // stage is not available this time, so there is no battle button and the close button gives
    // the answer.
    auto again = manager().PopupWithReturnedData("s_popupStageInfo", Data(2, 1, false));
    RunFrames(3);
    EXPECT_EQ(ShownCards(popup), 2);
    EXPECT_EQ(popup.listInventoryItems.size(), 7u);
    EXPECT_EQ(ShownCells(popup), 1);
    EXPECT_FALSE(popup.btnBattle->gameObject().activeSelf());
    ASSERT_TRUE(Engine::UI::Tap(popup.btnClose->gameObject()));
    EXPECT_EQ(Run(std::move(again))->Result, 0);
}

TEST_F(StageInfoTest, TheBackKeyOrAnyCloseAnswersZero) {
    // The stage is available in both halves, so the 0 comes from the way of closing. Awaiting the
    // task also proves that neither way leaves the caller waiting.
    auto answer = manager().PopupWithReturnedData("s_popupStageInfo", Data(1, 0, true));
    RunFrames(3);
    PressBack();
    EXPECT_EQ(Run(std::move(answer))->Result, 0);
    auto closed = manager().PopupWithReturnedData("s_popupStageInfo", Data(1, 0, true));
    RunFrames(3);
    manager().Close();
    EXPECT_EQ(Run(std::move(closed))->Result, 0);
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
