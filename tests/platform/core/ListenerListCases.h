#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace Engine::Testing {

// One user of the listener list (the list itself, a widget event, the language change, the event
// bus), driven through listeners named by letters. Each listener records its letter when called,
// then runs its action, if it has one.
class ListenerHarness {
public:
    virtual ~ListenerHarness() = default;

    virtual void Add(char name) = 0;
    virtual void Remove(char name) = 0;
    virtual void RemoveAll() = 0;
    // One delivery to every listener; nothing once the list has been destroyed.
    virtual void Deliver() = 0;
    // Ends the life of the list (with whatever owns it).
    virtual void DestroyList() = 0;
    // Whether DestroyList can be called from inside a delivery of this user.
    virtual bool CanDestroyList() const { return true; }

    std::string heard;  // letters in call order
    std::map<char, std::function<void(ListenerHarness&)>> actions;

protected:
    void Heard(char name) {
        heard.push_back(name);
        auto found = actions.find(name);
        if (found == actions.end())
            return;
        const auto action = found->second;  // the action may replace itself
        action(*this);
    }
};

// The re-entrancy cases every user must pass: listeners a, b and c are added, `arrange` sets
// actions, then two deliveries are recorded (the actions are dropped before the second).
inline void RunListenerListCases(const std::function<std::unique_ptr<ListenerHarness>()>& make,
                                 Log::Capture& log) {
    using Action = std::function<void(ListenerHarness&)>;
    struct Case {
        const char* name;
        std::function<void(ListenerHarness&)> arrange;
        const char* first;
        const char* second;
        size_t errors = 0;
        bool destroys = false;
    };
    const auto on = [](char name, Action action) {
        return [name, action](ListenerHarness& h) { h.actions[name] = action; };
    };
    const std::vector<Case> cases = {
        {"a removes itself: b and c are still reached", on('a', [](auto& h) { h.Remove('a'); }), "abc", "bc"},
        {"a removes b: b is skipped", on('a', [](auto& h) { h.Remove('b'); }), "ac", "ac"},
        {"c, the last, removes a: the next delivery skips a", on('c', [](auto& h) { h.Remove('a'); }), "abc",
         "bc"},
        {"b adds d: d first hears the next delivery", on('b', [](auto& h) { h.Add('d'); }), "abc", "abcd"},
        {"a adds d and removes it again: d is never called",
         on('a',
            [](auto& h) {
                h.Add('d');
                h.Remove('d');
            }),
         "abc", "abc"},
        {"a removes everyone: nobody else is called", on('a', [](auto& h) { h.RemoveAll(); }), "a", ""},
        {"the only listener removes itself",
         [](ListenerHarness& h) {
             h.Remove('b');
             h.Remove('c');
             h.actions['a'] = [](auto& h) { h.Remove('a'); };
         },
         "a", ""},
        {"a and b throw: both are logged and c is reached",
         [](ListenerHarness& h) {
             h.actions['a'] = [](auto&) { throw std::runtime_error("boom"); };
             h.actions['b'] = [](auto&) { throw 7; };
         },
         "abc", "abc", 2},
        {"a delivers again inside its call; b removes itself in the inner delivery",
         [](ListenerHarness& h) {
             h.actions['a'] = [](auto& h) {
                 h.actions.erase('a');
                 h.actions['b'] = [](auto& h) { h.Remove('b'); };
                 h.Deliver();
             };
         },
         "aabcc", "ac"},
        {"a destroys the list: the delivery ends after a", on('a', [](auto& h) { h.DestroyList(); }), "a", "",
         0, true},
        {"b removes itself and then destroys the list",
         on('b',
            [](auto& h) {
                h.Remove('b');
                h.DestroyList();
            }),
         "ab", "", 0, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::unique_ptr<ListenerHarness> harness = make();
        if (testCase.destroys && !harness->CanDestroyList())
            continue;
        for (char name : std::string("abc"))
            harness->Add(name);
        testCase.arrange(*harness);
        const size_t errorsBefore = log.Count(LogLevel::Error);
        harness->Deliver();
        EXPECT_EQ(harness->heard, testCase.first);
        EXPECT_EQ(log.Count(LogLevel::Error) - errorsBefore, testCase.errors);
        harness->actions.clear();
        harness->heard.clear();
        harness->Deliver();
        EXPECT_EQ(harness->heard, testCase.second);
    }
}

}  // namespace Engine::Testing
