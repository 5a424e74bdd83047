/*
 * Exercises the HUD's red dots by changing the player document, a seam or the server clock,
 * running the matching check method, and then reading the flag or the dot drawn on the canvas. A
 * check works from the state at the moment of the call, so the change has to come first, and a
 * bar's summary dot may need its own refresh after a flag or a dropdown field is set by hand. The
 * first two tests walk tables whose rows build on one another on a single HUD, so reordering rows
 * changes what they prove. The later tests cover dropdown summaries, the watched inventory items,
 * reuse of offer buttons, and an answer that arrives after the HUD is gone.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/TaskCompletionSource.h"
#include "platform/core/Transform.h"
#include "server/clock/TimeManager.h"
#include "tests/ui/hud/MainMenuTest.h"
#include "ui/hud/HudSeams.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

using Setting = OverlayShowSetting;
constexpr const char* kCanvas = "s_overlay_menu/Canvas/";

// The HUD's red dots over the menus' world, with rows for the rules: summon prices, totem slot
// costs, a bounty of 30 minutes, three dungeon tickets at VIP 0, two heroes and two watched items
// (ITEM005 needs 3, HS_CH01 needs 10), a server clock and seams a test fills.
class RedDotsTest : public MainMenuTest {
protected:
    RedDotsTest() {
        using namespace Server::ConfigModel;
        // The tables are reached through a pointer to const, so the cast is what lets the fixture
        // replace and append rows.
        auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
        config.UnlockConfig.push_back({"totem", 1001});
        config.UnlockConfig.push_back({"wallOfHonor", 1001});
        GachaCost cost;
        cost.id = "normal";
        // One CUR12 is enough to light the summon dot in the first tab case, although the row also
        // names CUR2 at 99999999.
        cost.item1 = "CUR12-1;CUR2-99999999";
        config.GachaCost = {cost};
        // Rows are matched to the number of slots owned: with one slot the next costs 50 CUR5, and
        // with two slots there is no further row.
        config.TotemSlotCost = {{0, 0, 0, 0}, {1, 50, 0, 0}};
        BountyConfig bounty;
        bounty.id = 7;
        bounty.durationMinutes = 30;
        config.BountyConfig = {bounty};
        config.VipConfig[0].dungeonTicket = 3;
        // Both heroes exist, but only CH01 also gets a consumable row for its shard below. That
        // difference is what the inventory watch test relies on.
        for (const char* id : {"CH01", "LB01"}) {
            FollowerCharacter hero;
            hero.followerId = id;
            config.FollowerCharacter.push_back(hero);
        }
        for (const auto& [id, need] :
             std::vector<std::pair<const char*, int>>{{"ITEM005", 3}, {"HS_CH01", 10}}) {
            ConsumableItemConfig row;
            row.itemId = id;
            row.requireQuantity = need;
            config.ConsumableItemConfig.push_back(row);
        }
        // Comes after the last row is added; a row pushed later would not be covered by this call.
        config.PrepareData();
        // Three out of an allowance of three leaves the dungeon dot dark, so the HUD starts
        // without it. The tab test later lowers the value to 2 to light it.
        player().dungeon.currentTicket = 3;
        serverClock = &Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
        // Needs serverClock to be set, because the helper writes through it without a null check.
        SetServerNow(1'700'000'000'000);
    }

    // Moves the clock by shifting its start instead of freezing it: the start becomes the wanted
    // time minus the time already elapsed. With 2000 ms elapsed, the start lies two seconds before
    // unixMs, so start plus elapsed gives unixMs now and keeps advancing afterwards.
    void SetServerNow(int64_t unixMs) {
        serverClock->utcStartTime =
            Engine::DateTime::FromUnixMilliseconds(unixMs) -
            Server::TimeManager::RealTimeSinceStartupMs() * Engine::DateTime::TicksPerMillisecond;
    }
    HudSeams& seams() { return HudSeams::Current(); }
    // Takes a path below the overlay canvas, without a leading slash.
    bool Dot(const std::string& path) { return ShownAt(std::string(kCanvas) + path); }
    // Encodes the three tabs as one string in fixed order, using a tab's first letter when its dot
    // is shown and a dash otherwise. "B-F" would mean Base and Formation lit and Mode dark.
    std::string TabDots() {
        std::string dots;
        for (const char* tab : {"Base", "Mode", "Formation"})
            dots += Dot(std::string("Bottom/Tabs/") + tab + "/RedDot") ? tab[0] : '-';
        return dots;
    }
    // Counts buttons that are active themselves, skipping empty handles, so a button kept for
    // reuse but switched off is not counted.
    int ShownOffers(OverlayMenu& hud) {
        int shown = 0;
        for (const auto& button : hud.listTriggerOfferBtn)
            shown += button && button->activeSelf();
        return shown;
    }
    // Replaces the whole offer list and does not tell the HUD, so a test must run a check
    // afterwards to see any effect.
    void Offers(std::vector<std::string> ids) {
        player().iap.listTriggerOffer.clear();
        for (auto& id : ids) {
            Server::SaveModel::TriggerOfferData offer;
            offer.id = std::move(id);
            player().iap.listTriggerOffer.push_back(offer);
        }
    }

    // Borrowed from the TimeManager object created in the constructor; the fixture never deletes
    // it.
    Server::TimeManager* serverClock = nullptr;
};

// The rows accumulate: no row undoes the one before, so the expected string grows from "B--" to
// "BMF". The second half shows that a refresh skips the dots of locked tabs instead of clearing
// them.
TEST_F(RedDotsTest, TheBottomTabsAggregateTheirFlagsAndALockedTabKeepsItsDot) {
    OverlayMenu& hud = MakeHud();
    EXPECT_EQ(TabDots(), "---");
    const struct {
        const char* name;
        std::function<void()> make;
        const char* dots;
    } cases[] = {
        {"a summon price held",
         [&] {
             player().inventory.items["CUR12"] = 1;
             hud.CheckGachaNotification();
         },
         "B--"},
        {"a dungeon ticket left",
         [&] {
             player().dungeon.currentTicket = 2;
             hud.CheckDungeonNotification();
         },
         "BM-"},
        {"a library reward",
         [&] {
             player().library.unlockedCharacters["CH01"] = {};
             hud.CheckLibraryNotification();
         },
         "BMF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // The checks in the rows set flags; this call combines them into the tab dots.
        hud.CheckRedDotBottomBar();
        EXPECT_EQ(TabDots(), c.dots);
    }

    // With the camp and the modes locked their dots keep their state; unlocking shows the new one.
    hud.SetGachaNotificationOff();
    // One below 1001, the stage that opens the tabs again further down. Both flags are switched
    // off while locked, so a dot that is still lit can only be the old drawing.
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1000);
    hud.SetDungeonNotificationOff();
    hud.CheckRedDotBottomBar();
    EXPECT_EQ(TabDots(), "BMF");
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1001);
    hud.CheckRedDotBottomBar();
    // Only F survives, since the library flag was never cleared and the other two refreshes now go
    // through.
    EXPECT_EQ(TabDots(), "--F");
}

// Each row changes one input, runs one check, and then has its flag compared. Rows lean on earlier
// ones: the totem rows dereference lists that the first row creates, and the bounty and card rows
// edit what the row before left behind.
TEST_F(RedDotsTest, EachRuleReadsItsOwnPartOfTheDocument) {
    OverlayMenu& hud = MakeHud();
    auto& totem = player().totem;
    auto& bounty = player().bounty.quests;
    // Must equal the time the constructor gives the server clock, because the bounty start times
    // are computed from it.
    const int64_t now = 1'700'000'000'000;
    std::vector<Server::SaveModel::InventoryEquipmentCard> forgeable;
    // Captures the list by reference, so later rows change the seam's answer just by editing
    // forgeable.
    seams().availableUpgradeEquipmentCards = [&] { return forgeable; };
    auto card = [](const char* equipmentId) {
        Server::SaveModel::InventoryEquipmentCard made;
        made.equipmentId = equipmentId;
        return made;
    };
    const struct {
        const char* name;
        std::function<void()> make;
        std::function<bool()> flag;
        bool expected;
    } cases[] = {
        {"three heroes in the totem",
         [&] {
             // Three heroes is one short of the four that the rule needs, so the free slot alone
             // does not light the flag.
             totem.mainHeroList = std::vector<std::string>{"a", "b", "c"};
             totem.totemSlotList = std::vector<Server::SaveModel::TotemSlot>(1);
             hud.CheckTotemNotification();
         },
         [&] { return hud.HasTotemNotification(); }, false},
        {"four heroes and a free slot",
         [&] {
             totem.mainHeroList->push_back("d");
             hud.CheckTotemNotification();
         },
         [&] { return hud.HasTotemNotification(); }, true},
        {"a slot cooling down, the next one short of points",
         [&] {
             (*totem.totemSlotList)[0].cooldown = 5;
             // The owned slot is now busy, which leaves buying the next one as the only reason to
             // light the flag; 49 is one short of its price of 50.
             player().inventory.items["CUR5"] = 49;
             hud.CheckTotemNotification();
         },
         [&] { return hud.HasTotemNotification(); }, false},
        {"the next slot affordable",
         [&] {
             player().inventory.items["CUR5"] = 50;
             hud.CheckTotemNotification();
         },
         [&] { return hud.HasTotemNotification(); }, true},
        {"every slot owned (no cost row left)",
         [&] {
             // The added slot copies the cooling one, so neither is free. CUR5 is still 50, which
             // shows that the missing cost row, not a lack of points, turns the flag off.
             totem.totemSlotList->resize(2, (*totem.totemSlotList)[0]);
             hud.CheckTotemNotification();
         },
         [&] { return hud.HasTotemNotification(); }, false},
        {"two identical forgeable cards",
         [&] {
             // Three cards in total but only two share an equipmentId, so a rule that merely
             // counted cards would fail here.
             forgeable = {card("W0101"), card("A0101"), card("W0101")};
             hud.CheckBlacksmithNotification();
         },
         [&] { return hud.HasBlacksmithNotification(); }, false},
        {"three identical forgeable cards",
         [&] {
             forgeable.push_back(card("W0101"));
             hud.CheckBlacksmithNotification();
         },
         [&] { return hud.HasBlacksmithNotification(); }, true},
        {"a bounty one second short",
         [&] {
             // Thirty minutes are 1,800,000 ms, so a start of now minus 1,800,000 plus 1000 ends
             // one second after now.
             bounty[7].startTime = now - 30 * 60000 + 1000;
             hud.CheckBountyNotification();
         },
         [&] { return hud.HasBountyNotification(); }, false},
        {"a bounty ending exactly now",
         [&] {
             bounty[7].startTime = now - 30 * 60000 + 1000;
             // The start is the same as in the row before; moving the clock forward one second
             // puts the end exactly on the present, which already counts as finished.
             SetServerNow(now + 1000);
             hud.CheckBountyNotification();
         },
         [&] { return hud.HasBountyNotification(); }, true},
        {"a bounty without its row",
         [&] {
             bounty.clear();
             // Indexing creates quest 8, while the only bounty row has id 7. The start lies far in
             // the past, so the quest would count as finished if a duration could be found.
             bounty[8].startTime = 1;
             hud.CheckBountyNotification();
         },
         [&] { return hud.HasBountyNotification(); }, false},
        {"the fast-reward rule",
         [&] {
             seams().canUseFastReward = [] { return true; };
             hud.CheckFastRewardNotification();
         },
         [&] { return hud.HasFastRewardNotification(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        EXPECT_EQ(c.flag(), c.expected);
    }
}

// The entry's own dot follows the mail in either state, while the summary dot on the minimize
// button also depends on the dropdown being closed.
TEST_F(RedDotsTest, TheRightDropdownDotLightsOnlyWhileTheDropdownIsClosed) {
    OverlayMenu& hud = MakeHud();
    bool mail = true;
    seams().inboxRedDot = [&] { return mail; };
    hud.isRightDropdownExpand = true;
    hud.CheckInboxNotification();
    EXPECT_TRUE(Dot("Right/Hidden/List/Mail/RedDot"));
    EXPECT_FALSE(Dot("Right/Minimize/RedDot"));
    hud.isRightDropdownExpand = false;
    // Setting the field does not redraw anything, so the bar has to be refreshed by hand before
    // the summary dot can appear.
    hud.CheckRedDotSideBar();
    EXPECT_TRUE(Dot("Right/Minimize/RedDot"));
    mail = false;
    // No separate bar refresh follows, which shows that the inbox check updates the summary dot as
    // well as its own.
    hud.CheckInboxNotification();
    EXPECT_FALSE(Dot("Right/Hidden/List/Mail/RedDot"));
    EXPECT_FALSE(Dot("Right/Minimize/RedDot"));
}

// Works on two static sets, the watched ids and the ids that currently have enough. They are read
// by reference, so the same variable shows the set before and after the HUD fills it.
TEST_F(RedDotsTest, TheInventoryWatchIsBuiltOnceAndClearedOnlyByAWatchedItem) {
    player().inventory.items["HS_CH01"] = 10;
    // Plenty of shards, but HS_LB01 has no consumable row and must therefore stay out of the
    // watched set.
    player().inventory.items["HS_LB01"] = 99;
    auto& watched = OverlayMenu::ItemInventoryCheckNotifications();
    EXPECT_TRUE(watched.empty()) << "built lazily, at the first check";
    OverlayMenu& hud = MakeHud();
    EXPECT_TRUE(hud.HasItemInventoryRedDot()) << "the idle screen's right bar checked it";
    // The fixed ids and one shard per hero, each only with its consumable row.
    EXPECT_EQ(watched, (std::set<std::string>{"ITEM005", "HS_CH01"}));
    EXPECT_EQ(OverlayMenu::ItemInventoryHasNotifications(), (std::set<std::string>{"HS_CH01"}));

    // The answer is kept until a watched item changes; an unwatched one leaves it.
    server().UpdateInventoryItem("HS_CH01", 9);
    // The two updates cross over: HS_CH01 falls to 9 of 10 and drops out, while ITEM005 reaches 3
    // of 3 and enters.
    server().UpdateInventoryItem("ITEM005", 3);
    EXPECT_TRUE(Dot("Right/Hidden/List/Inventory/RedDot")) << "the right bar is shown: checked at once";
    EXPECT_EQ(OverlayMenu::ItemInventoryHasNotifications(), (std::set<std::string>{"ITEM005"}));
    // With the right bar no longer shown, the next updates are not checked at once, and the answer
    // is worked out when it is asked for.
    hud.ChangeShowSetting(Setting::None);
    server().UpdateInventoryItem("ITEM005", 2);
    server().UpdateInventoryItem("CUR1", 1);
    EXPECT_FALSE(hud.HasItemInventoryRedDot());
    EXPECT_EQ(watched.size(), 2u) << "a second check does not watch the ids again";
}

// The rows overwrite every input they use, so unlike the earlier tables they do not depend on each
// other. An offer lights only the summary dot, and an open dropdown suppresses that dot but not
// the event's own.
TEST_F(RedDotsTest, TheLeftDropdownDotFollowsTheSevenDayRewardAndTheOffers) {
    OverlayMenu& hud = MakeHud();
    auto& login = player().eventData.sevenDaysLogin;
    const struct {
        int claimed, days;
        std::vector<std::string> offers;
        bool open;
        bool eventDot, dropdownDot;
    } cases[] = {
        {7, 7, {}, false, false, false},  // fully claimed, no offer
        {2, 3, {}, false, true, true},    // a day to claim
        {2, 3, {}, true, true, false},    // the open dropdown carries no dot
        {7, 7, {"T1"}, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.claimed << "/" << c.days << " offers " << c.offers.size());
        login.dayClaimed = c.claimed;
        login.totalLoginDay = c.days;
        Offers(c.offers);
        hud.isLeftDropdownExpand = c.open;
        hud.CheckRedDotLeftSideBar();
        EXPECT_EQ(Dot("Left/Hidden/List/SevenDays/RedDot"), c.eventDot);
        EXPECT_EQ(Dot("Left/Minimize/RedDot"), c.dropdownDot);
    }
    seams().storeHasNotification = [] { return true; };
    hud.CheckRedDotLeftSideBar();
    EXPECT_TRUE(Dot("Left/Hidden/List/Trader/RedDot"));
}

// The longest list comes first, so three buttons are built once and the shorter lists have to
// reuse them. The repeated "T4" list checks that running the same state twice neither adds height
// nor builds buttons.
TEST_F(RedDotsTest, OfferButtonsAreReusedInOrderAndTheBaseHeightsFollowTheShownCount) {
    std::vector<std::pair<Engine::GameObject*, std::string>> bound;
    seams().bindTriggerOfferButton = [&](Engine::GameObject& button, const std::string& id) {
        bound.emplace_back(&button, id);
    };
    OverlayMenu& hud = MakeHud();
    // Measured before any offer exists, as the baseline for the heights: three offers give 360
    // more, one gives 120, two give 240.
    const float bare = hud.baseLeftHiddenSize.y;
    const float step = 120;
    for (const auto& offers :
         std::vector<std::vector<std::string>>{{"T1", "T2", "T3"}, {"T4"}, {"T4"}, {"T5", "T6"}}) {
        SCOPED_TRACE(offers.size());
        Offers(offers);
        // Emptied on each pass so that it holds just the bindings of the next check, which must
        // rebind even a button whose offer did not change.
        bound.clear();
        hud.CheckTriggerOffer();
        EXPECT_EQ(ShownOffers(hud), static_cast<int>(offers.size()));
        EXPECT_EQ(hud.listTriggerOfferBtn.size(), 3u) << "built on demand, then reused";
        ASSERT_EQ(bound.size(), offers.size());
        for (size_t i = 0; i < offers.size(); ++i) {
            EXPECT_EQ(bound[i].first, hud.listTriggerOfferBtn[i].Get()) << "button " << i << " in order";
            EXPECT_EQ(bound[i].second, offers[i]);
        }
        EXPECT_FLOAT_EQ(hud.baseLeftHiddenSize.y, bare + step * offers.size())
            << "no drift when offers shrink";
    }
}

TEST_F(RedDotsTest, TheLastOfferGoingKeepsTheDropdownAsItWas) {
    OverlayMenu& hud = MakeHud();
    Offers({"T1", "T2"});
    hud.CheckTriggerOffer();
    // Two offers at 120 each are taken off again, giving the size the dropdown should return to
    // once none are left.
    const Engine::Vector2 bare(hud.baseLeftHiddenSize.x, hud.baseLeftHiddenSize.y - 240);

    // Open: the buttons go and the dropdown takes its smaller open size at once.
    hud.isLeftDropdownExpand = true;
    // Puts the area at its full open size by hand, so the shrink to the bare size is visible
    // afterwards.
    hud.leftHiddenArea->sizeDelta = hud.baseLeftHiddenSize;
    Offers({});
    hud.CheckTriggerOffer();
    RunFrames(1);
    EXPECT_TRUE(hud.listTriggerOfferBtn.empty());
    EXPECT_TRUE(hud.isLeftDropdownExpand);
    EXPECT_EQ(hud.leftHiddenArea->sizeDelta, bare);
    EXPECT_EQ(FindByPath(std::string(kCanvas) + "Left/Hidden/List/TriggerOffer")->activeSelf(), false)
        << "only the hidden template is left";

    // Closed: it stays closed.
    Offers({"T1"});
    hud.CheckTriggerOffer();
    hud.isLeftDropdownExpand = false;
    // Height zero is the closed state. Losing the last offer may change the base size but must not
    // write it to the area, which would open the dropdown.
    hud.leftHiddenArea->sizeDelta = Engine::Vector2(bare.x, 0);
    Offers({});
    hud.CheckTriggerOffer();
    EXPECT_FALSE(hud.isLeftDropdownExpand);
    EXPECT_EQ(hud.leftHiddenArea->sizeDelta, Engine::Vector2(bare.x, 0));
}

TEST_F(RedDotsTest, TheLeaderboardAnswerArrivesLaterAndOutlivingTheHudIsHarmless) {
    auto answer = std::make_shared<Engine::TaskCompletionSource<bool>>();
    // Captures the shared pointer itself by reference, so replacing answer below makes the next
    // check wait on a new, unfinished task.
    seams().checkLeaderboardNotification = [&answer] { return answer->GetTask(); };
    OverlayMenu& hud = MakeHud();
    EXPECT_FALSE(hud.HasLeaderboardNotification);
    answer->SetResult(true);
    // The result is picked up by a continuation, so frames must pass before the flag can change.
    RunFrames(2);
    EXPECT_TRUE(hud.HasLeaderboardNotification);
    EXPECT_EQ(TabDots(), "B--") << "a true answer refreshes the bottom bar";

    // A HUD destroyed while the server thinks: the late answer touches nothing.
    answer = std::make_shared<Engine::TaskCompletionSource<bool>>();
    // Starts a second request that is still pending when the HUD is destroyed.
    hud.CheckLeaderboardNotification();
    // From here on hud must not be used, as it refers to the component being destroyed.
    world().Destroy(hud.gameObject());
    RunFrames(1);
    answer->SetResult(true);
    RunFrames(2);
    EXPECT_EQ(OverlayMenu::Instance(), nullptr);
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
