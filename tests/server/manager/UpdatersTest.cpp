/*
 * Calls the server manager's update methods on a user document and checks what they store, in
 * which order they report it and what they refuse. The fixture supplies a small game configuration
 * and one Listener subscribed to item, level and combat power events. A test fills the document,
 * calls an updater and compares the document with what was heard. Handlers placed in onEvent run
 * during the update, so an assertion inside one sees the document as it stands at the moment of
 * the event; that is how the rule of storing before reporting is checked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "framework/events/EventObsever.h"
#include "model/config/ConfigAll.h"
#include "model/save/WireJson.h"
#include "tests/server/manager/ManagerTest.h"

namespace Brennic::Server::Testing {
namespace {

using EventSystem::EventObsever;
using SaveModel::InventoryCharacterCard;
using SaveModel::TotemData;
using SaveModel::TotemSlot;

// Hears every payload of the kinds it was registered for.
class Listener : public IRegister {
public:
    std::function<void(const EventBase&)> onEvent;
    std::vector<EventEnum> heard;
    void OnEvent(const EventBase& event) override {
        // The id is noted before the handler runs, so the record stays complete whatever the
        // handler does. The handler is optional, and calling an empty std::function would throw.
        heard.push_back(event.Id);
        if (onEvent)
            onEvent(event);
    }
};

class UpdatersTest : public ManagerTest {
protected:
    UpdatersTest() {
        auto config = std::make_shared<ConfigAll>();
        // These ids are the items that UpdateUserData fills in with 0 when a document lacks them.
        for (const char* id : {"CUR1", "CUR2", "ITEM_NEW"})
            config->ItemConfig.push_back({id});
        // X_01 gets its type by a cast from 9, to stand for a card that fits none of the four
        // equipment slots.
        config->EquipmentConfig = {{"W_01", Enum::EquipType::Weapon},
                                   {"A_01", Enum::EquipType::Armor},
                                   {"H_01", Enum::EquipType::Headgear},
                                   {"T_01", Enum::EquipType::Trinket},
                                   {"X_01", static_cast<Enum::EquipType>(9)}};
        // The second number is the total for reaching that star, not the step to it: going from
        // star 3 to star 5 is worth 150 - 60 = 90.
        config->RacePoint = {{1, 10}, {2, 30}, {3, 60}, {4, 100}, {5, 150}};
        // Common heroes reach two stars (level 60), elite and legendary ones three (level 200).
        config->StarLimit = {{Enum::RarityCharacter::Common, 1, 2},
                             {Enum::RarityCharacter::Elite, 1, 3},
                             {Enum::RarityCharacter::Legendary, 1, 3}};
        // Maps a star to the highest level it allows. Together with the star limits above it gives
        // a hero's ceiling: two stars at most means level 60, three means 200.
        config->LevelLimit = {{1, 40}, {2, 60}, {3, 200}};
        config->FollowerCharacter = {{"CB01", {}, Enum::RaceCharacterType::Beast},
                                     {"LH01", {}, Enum::RaceCharacterType::Human},
                                     {"EI01", {}, Enum::RaceCharacterType::Immortal}};
        config->PrepareData();
        manager().DataConfigs = config;
        // The bus receives the listener's address, so the listener has to outlive these
        // registrations.
        subscriptions.push_back(EventObsever::Instance().RegisterEvent<EventItemChange>(&listener));
        subscriptions.push_back(EventObsever::Instance().RegisterEvent<EventLvlChange>(&listener));
        subscriptions.push_back(EventObsever::Instance().RegisterEvent<EventCombatPowerChange>(&listener));
    }

    Listener listener;
    std::vector<Engine::Subscription> subscriptions;  // after the listener: they leave the bus first
};

TEST_F(UpdatersTest, InventoryItemReportsTheChangeOnBusAndDelegate) {
    // An empty `before` means that the document has no entry for the key, which must count as 0 in
    // the difference: 25 - 0 = 25.
    struct Case {
        const char* key;
        std::optional<int> before;
        int value;
        std::int64_t changed;
    };
    // An int ends at 2147483647, so the last two differences do not fit in one: 2000000000 +
    // 2000000000 = 4000000000, and INT_MIN - INT_MAX = -4294967295.
    const Case cases[] = {
        {"CUR1", 1000, 400, -600},
        {"NEW_ITEM", std::nullopt, 25, 25},
        // The difference is taken in 64 bits: it does not wrap.
        {"CUR2", -2000000000, 2000000000, 4000000000LL},
        {"CUR5", INT_MAX, INT_MIN, -4294967295LL},
    };
    std::vector<std::int64_t> delegated;
    manager().OnInventoryItemChanged.AddListener(
        [&](const std::string&, int, std::int64_t changed) { delegated.push_back(changed); });
    std::vector<std::int64_t> bus;
    listener.onEvent = [&](const EventBase& event) {
        // The cast holds only because item updates are the sole source of events in this test; the
        // listener is also registered for level and combat power events, which have other payload
        // types.
        const auto& change = static_cast<const EventItemChange&>(event);
        bus.push_back(change.ValueChanged);
        EXPECT_EQ(document().inventory.items.at(change.IdItems), change.TotalValue);  // stored first
    };
    for (const Case& c : cases) {
        // Written straight into the document, so setting up a case raises no event of its own.
        if (c.before)
            document().inventory.items[c.key] = *c.before;
        manager().UpdateInventoryItem(c.key, c.value);
        EXPECT_EQ(document().inventory.items.at(c.key), c.value) << c.key;
        EXPECT_EQ(bus.back(), c.changed) << c.key;
        EXPECT_EQ(delegated.back(), c.changed) << c.key;
    }

    // The account experience is never an item: nothing stored, nothing said.
    const std::size_t said = bus.size();
    manager().UpdateInventoryItem("CUR3", 500);
    // CUR3 is recognised by its key: other keys that the configuration does not list, such as
    // NEW_ITEM and CUR5 above, are stored.
    EXPECT_FALSE(document().inventory.items.contains("CUR3"));
    EXPECT_EQ(bus.size(), said);
    EXPECT_EQ(delegated.size(), said);
}

TEST_F(UpdatersTest, ThrowingDelegateListenerLeavesTheTotalStored) {
    // Called for its effect alone: the update needs a user document to write to and does nothing
    // without one.
    document();
    manager().OnInventoryItemChanged.AddListener(
        [](const std::string&, int, std::int64_t) { throw std::runtime_error("listener broke"); });
    // The listener's exception must stop inside the manager; neither the caller nor the stored
    // total may suffer from it.
    EXPECT_NO_THROW(manager().UpdateInventoryItem("CUR1", 7));
    EXPECT_EQ(document().inventory.items.at("CUR1"), 7);
}

TEST_F(UpdatersTest, LevelAndExperienceAreStoredBeforeTheLevelEvent) {
    // A value unlike the new 30, so a level event sent before the experience is stored would be
    // caught in the handler.
    document().progress.currentExp = 999;
    std::vector<std::pair<Enum::CampaignQuestType, int>> quests;
    seams().updateCampaignQuestProgress = [&](Enum::CampaignQuestType type, int number) {
        quests.emplace_back(type, number);
    };
    listener.onEvent = [&](const EventBase& event) {
        const auto& level = static_cast<const EventLvlChange&>(event);
        EXPECT_EQ(level.NewLvl, 12);
        EXPECT_EQ(level.CurrentExp, 30);
        EXPECT_EQ(document().progress.currentLevel, 12);
        EXPECT_EQ(document().progress.currentExp, 30);
        EXPECT_TRUE(quests.empty());  // the quests hear of it after the bus
    };
    manager().UpdateLevelAccount(12, 30);
    // Level and experience travel in one event, so exactly one id may be heard.
    EXPECT_EQ(listener.heard, std::vector<EventEnum>{EventEnum::LevelChange});
    EXPECT_EQ(quests, (std::vector<std::pair<Enum::CampaignQuestType, int>>{
                          {Enum::CampaignQuestType::ReachPlayerLevel, 12}}));

    // The handler casts its event to a level change, and the next event is of another type, so it
    // has to be removed first.
    listener.onEvent = nullptr;
    manager().UpdateCombatPower(4321);
    EXPECT_EQ(document().combatPower, 4321);
    EXPECT_EQ(listener.heard.back(), EventEnum::CombatPowerChange);
}

TEST_F(UpdatersTest, TotemIsCopiedInPlaceAndLevelsItsHeroes) {
    SaveModel::User& user = document();
    // The last two numbers of a card are its star and its level. Only m1, the main hero to be, is
    // at level 80; h1 and h2 start at 10 and 20.
    user.inventory.characterCards = {
        {"m1", {"m1", "LH01", 5, 80}}, {"h1", {"h1", "CB01", 1, 10}}, {"h2", {"h2", "EI01", 2, 20}}};
    user.totem.mainHeroList = std::vector<std::string>{"old"};
    // Three slots against two in the reply, to show that the copy goes slot by slot over the
    // length both lists share.
    user.totem.totemSlotList = std::vector<TotemSlot>{{1, "", 0}, {2, "", 0}, {3, "x", 9}};

    TotemData reply;
    reply.mainHeroList = std::vector<std::string>{"m1"};
    reply.totemSlotList = std::vector<TotemSlot>{{10, "h1", 0}, {20, "h2", 77}};
    // With m1 as the only main hero the totem level is 80. h1 may reach 60 at most and gets
    // min(80, 60) = 60; h2 may reach 200 and gets 80.
    manager().UpdateTotem(reply, {{"h1", 0}, {"h2", 0}});

    EXPECT_EQ(*user.totem.mainHeroList, std::vector<std::string>{"m1"});
    ASSERT_EQ(user.totem.totemSlotList->size(), 3u);  // neither lengthened nor shortened
    EXPECT_EQ((*user.totem.totemSlotList)[0].characterCardId, "h1");
    EXPECT_EQ((*user.totem.totemSlotList)[1].cooldown, 77);
    EXPECT_EQ((*user.totem.totemSlotList)[2].characterCardId, "x");  // the shorter reply leaves it
    EXPECT_EQ(user.inventory.characterCards.at("h1").level, 60);     // capped at its highest star's level
    EXPECT_EQ(user.inventory.characterCards.at("h2").level, 80);     // the totem level
    // The raised level does not hide the earlier one: h2 now shows 80 but still answers 20. The
    // main hero answers its own level, and an unknown id answers 0.
    EXPECT_EQ(manager().GetOriginLevelCharacterByGenId("h2"), 20);
    EXPECT_EQ(manager().GetOriginLevelCharacterByGenId("m1"), 80);
    EXPECT_EQ(manager().GetOriginLevelCharacterByGenId("nobody"), 0);
}

TEST_F(UpdatersTest, TotemRepliesThatChangeLittleOrNothing) {
    SaveModel::User& user = document();
    user.inventory.characterCards = {{"m1", {"m1", "LH01", 5, 80}}, {"h1", {"h1", "CB01", 1, 10}}};
    user.totem.mainHeroList = std::vector<std::string>{"m1"};
    user.totem.totemSlotList = std::vector<TotemSlot>{{1, "h1", 0}};
    // The whole document as text, so a change in any serialised field shows up in the comparisons
    // below, not only one in the totem.
    const std::string before = ToJson(user);

    // The slot list is left unset, which differs from an empty one: the reply is then ignored
    // altogether, and even its empty main hero list is not copied.
    TotemData absent;
    absent.mainHeroList = std::vector<std::string>{};
    manager().UpdateTotem(absent, {{"h1", 0}});  // no slot list: nothing
    EXPECT_EQ(ToJson(user), before);

    TotemData unknown;
    unknown.mainHeroList = std::vector<std::string>{"m1"};
    unknown.totemSlotList = std::vector<TotemSlot>{};
    // No card has the id ghost. Both lists are set here, so the reply gets past the check for a
    // missing slot list.
    EXPECT_THROW(manager().UpdateTotem(unknown, {{"ghost", 0}}), std::out_of_range);
    EXPECT_EQ(ToJson(user), before);  // checked before anything changed

    // Without a configuration no hero's highest level is known: refused before anything changed.
    const auto config = manager().DataConfigs;
    manager().DataConfigs = nullptr;
    // h1 is in the inventory, so here the missing configuration alone causes the refusal.
    EXPECT_THROW(manager().UpdateTotem(unknown, {{"h1", 0}}), std::out_of_range);
    EXPECT_EQ(ToJson(user), before);
    manager().DataConfigs = config;

    TotemData empty;
    empty.mainHeroList = std::vector<std::string>{};
    // Slot values unlike the stored ones, so copying them would be visible. An empty main hero
    // list is stored, but the update goes no further.
    empty.totemSlotList = std::vector<TotemSlot>{{5, "zz", 5}};
    manager().UpdateTotem(empty, {{"h1", 0}});
    EXPECT_TRUE(user.totem.mainHeroList->empty());
    EXPECT_EQ((*user.totem.totemSlotList)[0].characterCardId, "h1");  // slots and levels untouched
    EXPECT_EQ(user.inventory.characterCards.at("h1").level, 10);
}

TEST_F(UpdatersTest, MainCharacterWearsTheCardInTheSlotOfItsType) {
    SaveModel::User& user = document();
    // The inventory id, such as c_W_01, differs from the configuration id W_01, so the checks
    // below show which of the two ends up in the slot.
    for (const char* id : {"W_01", "A_01", "H_01", "T_01", "X_01"})
        user.inventory.equipmentCards[std::string("c_") + id] = {std::string("c_") + id, id, 1};
    // The card without a slot and the one missing from the inventory come last; if either wrote to
    // a slot, it would overwrite a value checked below.
    for (const char* card : {"c_W_01", "c_A_01", "c_H_01", "c_T_01", "c_X_01", "c_missing"})
        manager().ChangeEquipmentCharacterForMain(card);
    EXPECT_EQ(user.mainCharacter.weaponInventoryId, "c_W_01");
    EXPECT_EQ(user.mainCharacter.armorInventoryId, "c_A_01");
    EXPECT_EQ(user.mainCharacter.headGearInventoryId, "c_H_01");
    EXPECT_EQ(user.mainCharacter.trinketInventoryId, "c_T_01");
    EXPECT_TRUE(log().Contains("c_missing not found in Inventory"));
}

TEST_F(UpdatersTest, LibraryAddsRaceScoreForANewHighestStar) {
    SaveModel::User& user = document();
    manager().CheckUpdateLibrary({"a", "CB01", 3, 1});  // 0 -> 3: row 3
    EXPECT_EQ(user.lb.beastScore, 60);
    manager().CheckUpdateLibrary({"a", "CB01", 5, 1});  // 3 -> 5: row 5 minus row 3
    EXPECT_EQ(user.lb.beastScore, 150);
    // Another card of the same character: the highest star is kept per character, so 4 after 5
    // brings nothing even though card b is new.
    manager().CheckUpdateLibrary({"b", "CB01", 4, 1});  // not higher: nothing
    EXPECT_EQ(user.lb.beastScore, 150);
    manager().CheckUpdateLibrary({"c", "EI01", 2, 1});  // no race score
    // The star is recorded even for a race that earns no score.
    EXPECT_EQ(user.library.unlockedCharacters.at("EI01").maxStarReach, 2);
    EXPECT_EQ(user.lb.humanScore + user.lb.machineScore, 0);
    manager().CheckUpdateLibrary({"d", "LH01", 1, 1});
    EXPECT_EQ(user.lb.humanScore, 10);
    EXPECT_FALSE(user.library.unlockedCharacters.at("CB01").claimedReward);
    // The score table ends at star 5, so star 6 has no row to read.
    EXPECT_THROW(manager().CheckUpdateLibrary({"e", "LH01", 6, 1}), std::out_of_range);
}

TEST_F(UpdatersTest, DocumentCompletionStoreFlagsAndNotices) {
    SaveModel::User user;
    user.inventory.items = {{"CUR1", 5}, {"OLD", 2}};
    manager().UpdateUserData(user);
    // Configured items that were missing appear with 0, the existing count stays, and OLD is kept
    // although the configuration does not know it.
    EXPECT_EQ(user.inventory.items,
              (std::map<std::string, int>{{"CUR1", 5}, {"CUR2", 0}, {"ITEM_NEW", 0}, {"OLD", 2}}));

    int battlePass = 0, vip = 0, inbox = 0;
    seams().checkBattlePassNotification = [&] {
        EXPECT_EQ(document().iap.pointBattlePass, 70);  // stored first
        ++battlePass;
    };
    seams().raiseVipNotification = [&] { ++vip; };
    document();
    seams().inboxForceLoad = [&] { ++inbox; };
    manager().SetPointBattlePass(70);
    // Starting from 2, the calls with 2, 3 and 3 contain one real change, so the VIP notice must
    // be raised once.
    document().progress.currentLevelVip = 2;
    manager().SetVipData(2);
    manager().SetVipData(3);
    manager().SetVipData(3);
    EXPECT_EQ(document().progress.currentLevelVip, 3);
    // Of an absent notice, a false one and a true one, only the last may reload the inbox.
    manager().UpdateNotify(std::nullopt);
    manager().UpdateNotify(SaveModel::NoticeObj{false});
    manager().UpdateNotify(SaveModel::NoticeObj{true});
    EXPECT_EQ(std::make_tuple(battlePass, vip, inbox), std::make_tuple(1, 1, 1));
    EXPECT_TRUE(log().Contains("UpdateNotify: mailbox"));
}

TEST_F(UpdatersTest, WithoutADocumentNothingChangesOrBreaks) {
    manager().SaveData.reset();
    manager().UpdateInventoryItem("CUR1", 1);
    manager().UpdateLevelAccount(2, 3);
    manager().SetVipData(1);
    manager().ChangeEquipmentCharacterForMain("x");
    EXPECT_EQ(manager().GetOriginLevelCharacterByGenId("x"), 0);
    // Without a document the updates must not announce values that were stored nowhere.
    EXPECT_TRUE(listener.heard.empty());
    // None of the calls may create a document on its own either.
    EXPECT_EQ(manager().SaveData, nullptr);
}

TEST_F(UpdatersTest, ASecondManagerGivesWayToTheFirst) {
    ServerManager* first = ServerManager::Instance();
    world().CreateObject("Another ServerManager").AddComponent<ServerManager>();
    // Gives the surplus manager time to remove itself before the managers are counted.
    RunFrames(2);
    EXPECT_EQ(ServerManager::Instance(), first);
    EXPECT_EQ(world().FindObjectsOfType<ServerManager>(true).size(), 1u);
}

}  // namespace
}  // namespace Brennic::Server::Testing
