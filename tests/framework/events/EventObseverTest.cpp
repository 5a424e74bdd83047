/*
 * Checks a message bus that passes a payload to the listeners registered for the payload's type.
 * Probes write what they hear into one shared list, so a test can compare the order across
 * listeners as well as the content. Registering returns a token that keeps the registration alive;
 * it ends when the token goes, by explicit removal or when the table is cleared. The bus belongs
 * to the current world, so after RestartWorld() it has to be fetched again through Instance(). The
 * harness at the end runs the same bus through the shared listener list cases.
 */
#include "framework/events/EventObsever.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/core/ListenerListCases.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::EventSystem::EventObsever;

// Records what it hears under a name, and runs an optional action inside its delivery.
class Probe : public IRegister {
public:
    Probe(std::string name, std::vector<std::string>& heard) : name_(std::move(name)), heard_(heard) {}

    void OnEvent(const EventBase& eventBase) override {
        std::string entry = name_;
        // The id decides the cast: an item payload gives an entry such as "a:CUR1", any other
        // payload its id as a number, such as "b:5".
        if (eventBase.Id == EventEnum::ItemsChange) {
            entry += ":" + static_cast<const EventItemChange&>(eventBase).IdItems;
        } else {
            entry += ":" + std::to_string(static_cast<int>(eventBase.Id));
        }
        // The entry is written before the action runs, so a probe whose action throws or clears
        // the bus is still on record.
        heard_.push_back(entry);
        if (action)
            action();
    }

    std::function<void()> action;

private:
    std::string name_;
    // The list belongs to the fixture and is shared by its probes, which keeps their entries in
    // delivery order.
    std::vector<std::string>& heard_;
};

class EventObseverTest : public Engine::Testing::WorldTest {
public:
    void Item(const std::string& id) { bus.BroadcastEvent(EventItemChange(id, 1, 1)); }
    // Registers `probe` under T for the rest of the test.
    template <class T>
    void On(Probe& probe) {
        // The token has to be kept, because dropping it here would end the registration at once.
        tokens.push_back(bus.RegisterEvent<T>(&probe));
    }

    // Bound once, to the bus of the world the test starts with. A test that restarts the world
    // must not use this reference afterwards.
    EventObsever& bus = EventObsever::Instance();
    std::vector<std::string> heard;
    Probe a{"a", heard}, b{"b", heard}, c{"c", heard};
    // Declared last and so destroyed first: the registrations end before the probes they point to.
    std::vector<Engine::Subscription> tokens;
};

TEST_F(EventObseverTest, DeliversInRegistrationOrderPerRegistration) {
    On<EventItemChange>(a);
    On<EventItemChange>(b);
    On<EventItemChange>(a);
    Item("CUR1");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:CUR1", "b:CUR1", "a:CUR1"}));

    heard.clear();
    bus.UnRegisterEvent<EventItemChange>(&a);  // removes the first of a's two registrations
    Item("CUR2");
    // Removing the first entry of a leaves b followed by the second a, so the order changes along
    // with the count.
    EXPECT_EQ(heard, (std::vector<std::string>{"b:CUR2", "a:CUR2"}));
}

TEST_F(EventObseverTest, KeysOnThePayloadTypeAtTheCall) {
    On<EventItemChange>(a);
    On<EventLvlChange>(b);
    On<EventCombatPowerChange>(c);
    bus.BroadcastEvent(EventLvlChange(3, 40));
    bus.BroadcastEvent(EventCombatPowerChange(900));
    bus.BroadcastEvent(EventUpdateStageArea());  // nobody listens: nothing happens
    // LevelChange has the number 5 and CombatPowerChange 6. Each payload reaches the one probe
    // registered for its type, and a hears nothing.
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
        // What is heard while the actions run, and then in a second broadcast without them, which
        // shows the registrations that were left behind.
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
             // Here c is already registered once. The newcomer is a second registration of c, so c
             // is heard once in the first broadcast and twice in the next.
             t.b.action = [&t] {
                 t.On<EventItemChange>(t.c);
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
        // Tokens of earlier cases are still held by the fixture, so the table has to be emptied to
        // start this case with three registrations.
        bus.UnRegisterAllEvent();
        a.action = b.action = c.action = nullptr;
        On<EventItemChange>(a);
        On<EventItemChange>(b);
        On<EventItemChange>(c);
        testCase.arrange(*this);
        heard.clear();
        Item("X");
        EXPECT_EQ(heard, testCase.first);
        // Without this, the actions would change the table again and the second result would not
        // show what the first broadcast left.
        a.action = b.action = c.action = nullptr;
        heard.clear();
        Item("X");
        EXPECT_EQ(heard, testCase.second);
    }
}

TEST_F(EventObseverTest, AFailingListenerIsLoggedAndTheOthersAreReached) {
    a.action = [] { throw std::runtime_error("boom"); };
    // A thrown int is no std::exception, so the bus has to catch other types as well. Both
    // failures are logged, which makes two errors.
    b.action = [] { throw 7; };
    On<EventItemChange>(a);
    On<EventItemChange>(b);
    On<EventItemChange>(c);
    EXPECT_NO_THROW(Item("CUR1"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:CUR1", "b:CUR1", "c:CUR1"}));
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log().Contains("EventItemChange"));
    EXPECT_TRUE(log().Contains("boom"));
}

TEST_F(EventObseverTest, UnknownRemovalsAndClearingDoNothingElse) {
    bus.UnRegisterEvent<EventLvlChange>(&a);  // type never registered
    On<EventItemChange>(a);
    bus.UnRegisterEvent<EventItemChange>(&b);  // listener not registered
    Item("CUR1");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:CUR1"}));

    bus.UnRegisterAllEvent();
    Item("CUR1");
    bus.BroadcastEvent(EventLvlChange(1, 0));
    EXPECT_EQ(heard.size(), 1u);

    // Clearing removes the registrations but leaves the bus usable for new ones.
    On<EventItemChange>(b);
    Item("CUR2");
    EXPECT_EQ(heard.back(), "b:CUR2");
}

TEST_F(EventObseverTest, EachWorldHasItsOwnBus) {
    On<EventItemChange>(a);
    RestartWorld();
    // Asks for the bus again, as the restart has replaced the one that a was registered with.
    EventObsever::Instance().BroadcastEvent(EventItemChange("CUR1", 1, 1));
    EXPECT_TRUE(heard.empty());
}

// A screen as the game writes one: it registers when made and leaves the bus when it dies.
class Screen final : public IRegister {
public:
    explicit Screen(int& calls) : calls_(calls) {
        // The object registers itself, and the token it stores ties the registration to its own
        // lifetime.
        itemsChange = EventObsever::Instance().RegisterEvent<EventItemChange>(this);
    }
    void OnEvent(const EventBase&) override { ++calls_; }

private:
    // The counter lives outside the screen, so it can still be read after the screen is gone.
    int& calls_;
    Engine::Subscription itemsChange;
};

TEST_F(EventObseverTest, ARegistrationLastsAsLongAsItsToken) {
    int calls = 0;
    auto screen = std::make_unique<Screen>(calls);
    Item("CUR1");
    // The second broadcast finds no listener, so the count stays at 1.
    screen.reset();  // leaves the bus with its token
    Item("CUR1");
    EXPECT_EQ(calls, 1);

    Engine::Subscription token = bus.RegisterEvent<EventItemChange>(&a);
    // Moving passes the registration on: a still hears CUR2 after the old token is reset, and CUR3
    // no longer reaches it once the new one is.
    Engine::Subscription moved = std::move(token);
    token.Reset();  // the moved-from token holds nothing
    Item("CUR2");
    moved.Reset();
    Item("CUR3");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:CUR2"}));

    screen = std::make_unique<Screen>(calls);
    RestartWorld();  // the bus goes first; the screen's token is then harmless
    screen.reset();
    EXPECT_EQ(calls, 1);
}

// The bus under one payload type; it lives as long as its world, so it is not destroyed here.
class BusHarness final : public Engine::Testing::ListenerHarness {
public:
    void Add(char name) override {
        // The map owns the listener, because the bus is handed a plain pointer to it.
        auto& probe = probes_[name];
        probe = std::make_unique<Letter>(*this, name);
        tokens_[name] = EventObsever::Instance().RegisterEvent<EventItemChange>(probe.get());
    }
    // A name without a registration gets an empty token here, and resetting that does nothing.
    void Remove(char name) override { tokens_[name].Reset(); }
    void RemoveAll() override { EventObsever::Instance().UnRegisterAllEvent(); }
    void Deliver() override { EventObsever::Instance().BroadcastEvent(EventItemChange("X", 1, 1)); }
    void DestroyList() override {}
    bool CanDestroyList() const override { return false; }

private:
    class Letter final : public IRegister {
    public:
        Letter(BusHarness& harness, char name) : harness_(harness), name_(name) {}
        // Reports to the harness by letter, which lets the shared cases compare deliveries without
        // knowing the payload type.
        void OnEvent(const EventBase&) override { harness_.Heard(name_); }

    private:
        BusHarness& harness_;
        char name_;
    };

    std::map<char, std::unique_ptr<Letter>> probes_;
    std::map<char, Engine::Subscription> tokens_;  // destroyed before the probes
};

TEST_F(EventObseverTest, PassesTheReentrancyCases) {
    // The factory gives a new harness per call, but they share the bus of this world. A harness
    // leaves that bus when its tokens are destroyed.
    Engine::Testing::RunListenerListCases([] { return std::make_unique<BusHarness>(); }, log());
}

}  // namespace
