#include "framework/events/EventObsever.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/WorldTest.h"

namespace {

using Brennic::EventSystem::EventObsever;

// Records what it hears under a name, and runs an optional action inside its delivery.
class Probe : public IRegister {
public:
    Probe(std::string name, std::vector<std::string>& heard) : name_(std::move(name)), heard_(heard) {}

    void OnEvent(const EventBase& eventBase) override {
        std::string entry = name_;
        if (eventBase.Id == EventEnum::ItemsChange) {
            entry += ":" + static_cast<const EventItemChange&>(eventBase).IdItems;
        } else {
            entry += ":" + std::to_string(static_cast<int>(eventBase.Id));
        }
        heard_.push_back(entry);
        if (action)
            action();
    }

    std::function<void()> action;

private:
    std::string name_;
    std::vector<std::string>& heard_;
};

class EventObseverTest : public Engine::Testing::WorldTest {
public:
    void Item(const std::string& id) { bus.BroadcastEvent(EventItemChange(id, 1, 1)); }

    EventObsever& bus = EventObsever::Instance();
    std::vector<std::string> heard;
    Probe a{"a", heard}, b{"b", heard}, c{"c", heard};
};

TEST_F(EventObseverTest, DeliversInRegistrationOrderPerRegistration) {
    bus.RegisterEvent<EventItemChange>(&a);
    bus.RegisterEvent<EventItemChange>(&b);
    bus.RegisterEvent<EventItemChange>(&a);
    Item("CUR1");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:CUR1", "b:CUR1", "a:CUR1"}));

    heard.clear();
    bus.UnRegisterEvent<EventItemChange>(&a);  // removes the first of a's two registrations
    Item("CUR2");
    EXPECT_EQ(heard, (std::vector<std::string>{"b:CUR2", "a:CUR2"}));
}

TEST_F(EventObseverTest, KeysOnThePayloadTypeAtTheCall) {
    bus.RegisterEvent<EventItemChange>(&a);
    bus.RegisterEvent<EventLvlChange>(&b);
    bus.RegisterEvent<EventCombatPowerChange>(&c);
    bus.BroadcastEvent(EventLvlChange(3, 40));
    bus.BroadcastEvent(EventCombatPowerChange(900));
    bus.BroadcastEvent(EventUpdateStageArea());  // nobody listens: nothing happens
    EXPECT_EQ(heard, (std::vector<std::string>{"b:5", "c:6"}));
}

TEST_F(EventObseverTest, PayloadsCarryTheirIds) {
    EXPECT_EQ(EventItemChange().Id, EventEnum::ItemsChange);
    EXPECT_EQ(EventLvlChange().Id, EventEnum::LevelChange);
    EXPECT_EQ(EventCombatPowerChange().Id, EventEnum::CombatPowerChange);
    EXPECT_EQ(EventUpdateStageArea().Id, EventEnum::UpdateStage);
    EXPECT_EQ(EventCinematicPlayerSkill().Id, EventEnum::CinematicSkill);
    EXPECT_EQ(static_cast<int>(EventEnum::CombatPowerChange), 6);
}

TEST_F(EventObseverTest, ChangesDuringADelivery) {
    struct Case {
        const char* name;
        std::function<void(EventObseverTest&)> arrange;  // registers a, b, c and sets actions
        std::vector<std::string> first, second;
    };
    const std::vector<Case> cases = {
        {"a unregisters itself: b is still reached",
         [](EventObseverTest& t) { t.a.action = [&t] { t.bus.UnRegisterEvent<EventItemChange>(&t.a); }; },
         {"a:X", "b:X", "c:X"},
         {"b:X", "c:X"}},
        {"a unregisters b: b is not called any more",
         [](EventObseverTest& t) { t.a.action = [&t] { t.bus.UnRegisterEvent<EventItemChange>(&t.b); }; },
         {"a:X", "c:X"},
         {"a:X", "c:X"}},
        {"b registers a newcomer: it hears the next broadcast",
         [](EventObseverTest& t) {
             t.b.action = [&t] {
                 t.bus.RegisterEvent<EventItemChange>(&t.c);
                 t.b.action = nullptr;
             };
         },
         {"a:X", "b:X", "c:X"},
         {"a:X", "b:X", "c:X", "c:X"}},
        {"a clears the table: nobody else is called",
         [](EventObseverTest& t) { t.a.action = [&t] { t.bus.UnRegisterAllEvent(); }; },
         {"a:X"},
         {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        bus.UnRegisterAllEvent();
        a.action = b.action = c.action = nullptr;
        bus.RegisterEvent<EventItemChange>(&a);
        bus.RegisterEvent<EventItemChange>(&b);
        bus.RegisterEvent<EventItemChange>(&c);
        testCase.arrange(*this);
        heard.clear();
        Item("X");
        EXPECT_EQ(heard, testCase.first);
        a.action = b.action = c.action = nullptr;
        heard.clear();
        Item("X");
        EXPECT_EQ(heard, testCase.second);
    }
}

TEST_F(EventObseverTest, AFailingListenerIsLoggedAndTheOthersAreReached) {
    a.action = [] { throw std::runtime_error("boom"); };
    b.action = [] { throw 7; };
    bus.RegisterEvent<EventItemChange>(&a);
    bus.RegisterEvent<EventItemChange>(&b);
    bus.RegisterEvent<EventItemChange>(&c);
    EXPECT_NO_THROW(Item("CUR1"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:CUR1", "b:CUR1", "c:CUR1"}));
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log().Contains("EventItemChange"));
    EXPECT_TRUE(log().Contains("boom"));
}

TEST_F(EventObseverTest, UnknownRemovalsAndClearingDoNothingElse) {
    bus.UnRegisterEvent<EventLvlChange>(&a);  // type never registered
    bus.RegisterEvent<EventItemChange>(&a);
    bus.UnRegisterEvent<EventItemChange>(&b);  // listener not registered
    Item("CUR1");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:CUR1"}));

    bus.UnRegisterAllEvent();
    Item("CUR1");
    bus.BroadcastEvent(EventLvlChange(1, 0));
    EXPECT_EQ(heard.size(), 1u);

    bus.RegisterEvent<EventItemChange>(&b);
    Item("CUR2");
    EXPECT_EQ(heard.back(), "b:CUR2");
}

TEST_F(EventObseverTest, EachWorldHasItsOwnBus) {
    bus.RegisterEvent<EventItemChange>(&a);
    RestartWorld();
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR1", 1, 1));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
