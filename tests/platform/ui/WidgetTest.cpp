/*
 * Exercises toggles, dropdowns, input fields, sliders and the listener lists behind them, mostly
 * by recording events in order and comparing the whole record. That way a missing, doubled or
 * misplaced event fails a test as surely as a wrong final value. Taps go through the event system
 * that the fixture adds, while the other changes are made by calling the widgets directly.
 * ClickHarness adapts a button's onClick to the shared listener list cases.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Event.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/core/ListenerListCases.h"
#include "tests/platform/ui/UiTest.h"

namespace Engine::UI {
namespace {

using WidgetTest = Testing::UiTest;

// Tabs: toggles in one group, each writing "name:isOn" to a shared log when its value changes.
struct Tabs {
    // Set by MakeTabs and owned by the world, as the toggles are.
    ToggleGroup* group = nullptr;
    // In creation order, so index 0 is "a", 1 is "b" and 2 is "c".
    std::vector<Toggle*> toggles;
    // The listeners append here by reference, so a Tabs must stay in place for as long as its
    // toggles can fire.
    std::vector<std::string> log;
};

// Builds three toggles under one bar. An initiallyOn of -1 matches no index and leaves all of them
// off.
void MakeTabs(Tabs& tabs, Transform& canvas, bool allowSwitchOff, int initiallyOn) {
    GameObject& bar = GameObject::CreateUI("Bar", &canvas);
    tabs.group = &bar.AddComponent<ToggleGroup>();
    tabs.group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
        // A string of one character: i = 1 gives "b".
        const std::string name(1, static_cast<char>('a' + i));
        auto& toggle = Testing::UiTest::MakeWidget<Toggle>(name, bar.transform());
        // The starting state is set silently, before the toggle joins the group and before the
        // listener exists, so the log holds only what a test causes.
        toggle.SetIsOnWithoutNotify(i == initiallyOn);
        toggle.SetGroup(tabs.group);
        toggle.onValueChanged.AddListener(
            [&tabs, name](bool on) { tabs.log.push_back(name + (on ? ":true" : ":false")); });
        tabs.toggles.push_back(&toggle);
    }
}

// When the choice moves, the old toggle reports off before the new one reports on.
TEST_F(WidgetTest, ToggleGroupKeepsOneOnAndReportsTheOldOneFirst) {
    Tabs tabs;
    MakeTabs(tabs, MakeCanvas("Canvas", 0).transform(), false, 0);
    // Lets the group start before the first tap.
    RunFrames(1);

    EXPECT_TRUE(Tap(tabs.toggles[1]->gameObject()));
    EXPECT_EQ(tabs.log, (std::vector<std::string>{"a:false", "b:true"}));

    // A tap on the selected tab keeps it on and reports it on again; setting it on in code reports
    // nothing.
    tabs.log.clear();
    // Switching off is not allowed, so the tap cannot turn "b" off, yet its listeners still hear
    // "b:true".
    Tap(tabs.toggles[1]->gameObject());
    tabs.toggles[1]->SetIsOn(true);
    EXPECT_EQ(tabs.log, (std::vector<std::string>{"b:true"}));
    EXPECT_EQ(tabs.group->ActiveToggles(), (std::vector<Toggle*>{tabs.toggles[1]}));

    // Setting another on in code switches the same way; a toggle that left the group is on its own.
    tabs.log.clear();
    tabs.toggles[2]->SetIsOn(true);
    // Outside the group "a" can go on without turning "c" off, so both end up on.
    tabs.toggles[0]->SetGroup(nullptr);
    tabs.toggles[0]->SetIsOn(true);
    EXPECT_EQ(tabs.log, (std::vector<std::string>{"b:false", "c:true", "a:true"}));
    EXPECT_TRUE(tabs.toggles[2]->isOn());
}

// Covers the group's choice at its start and what a tap does with and without allowSwitchOff.
TEST_F(WidgetTest, ToggleGroupRules) {
    struct Case {
        const char* name;
        bool allowSwitchOff;
        int initiallyOn;  // -1: none
        int tap;          // -1: no tap
        // The state of a, b and c at the end, in that order.
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"none on: the first is turned on when the group starts", false, -1, -1, {true, false, false}},
        {"none on, switching off allowed: stays so", true, -1, -1, {false, false, false}},
        {"switching off allowed: a tap turns the one on off", true, 1, 1, {false, false, false}},
        {"switching off not allowed: it stays on", false, 1, 1, {false, true, false}},
        {"a tap on another moves the choice", true, 1, 2, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWorld();
        AddEventSystem();
        Tabs tabs;
        MakeTabs(tabs, MakeCanvas("Canvas", 0).transform(), c.allowSwitchOff, c.initiallyOn);
        // The group turns its first toggle on when it starts, which takes a frame; without it the
        // first case would still see all three off.
        RunFrames(1);
        if (c.tap >= 0) {
            // Tap reports that the toggle took the touch, so it is true even where the state stays
            // the same.
            EXPECT_TRUE(Tap(tabs.toggles[static_cast<size_t>(c.tap)]->gameObject()));
        }
        std::vector<bool> on;
        for (Toggle* t : tabs.toggles)
            on.push_back(t->isOn());
        EXPECT_EQ(on, c.expected);
    }
}

// Options can be chosen only while the list is open, whereas SetValue works at any time and keeps
// the value within the options.
TEST_F(WidgetTest, DropdownOpensOnATapAndChoosesAnOption) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    auto& dropdown = MakeWidget<Dropdown>("Server", canvas.transform());
    auto& caption = GameObject::CreateUI("Label", &dropdown.transform()).AddComponent<Text>();
    dropdown.captionText = &caption;
    std::vector<int> chosen;
    dropdown.onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    // Adding options shows the first one in the caption without an event: the record of chosen
    // values starts with 1.
    dropdown.AddOptions(std::vector<std::string>{"Asia", "Europe", "America"});
    EXPECT_EQ(caption.text, "Asia");

    dropdown.ChooseOption(2);  // the list is closed: nothing to choose from
    EXPECT_TRUE(Tap(dropdown.gameObject()));
    EXPECT_TRUE(dropdown.IsExpanded());
    // Choosing sets the value, raises the event and closes the list.
    dropdown.ChooseOption(1);
    EXPECT_FALSE(dropdown.IsExpanded());
    dropdown.SetValue(99);  // clamped to the last option
    dropdown.SetValue(2);   // unchanged: no event
    // The 1 comes from ChooseOption and the 2 from SetValue(99), cut to the last of three options.
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_EQ(caption.text, "America");

    // With no options left the value goes back to 0 and the caption is emptied.
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(caption.text, "");
}

// The limit counts UTF-8 characters and not bytes, for typed text and for text set in code.
TEST_F(WidgetTest, InputFieldLimitCountsCharactersAndTypingNeedsFocus) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    auto& field = MakeWidget<InputField>("Name", canvas.transform());
    field.characterLimit = 4;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    field.Type("ab");  // not focused: ignored
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(Tap(field.gameObject()));
    EXPECT_TRUE(field.isFocused());
    // With a limit of 4 the last "o" is dropped. The accepted characters arrive one by one, each
    // with its own change event carrying the whole text so far.
    field.Type("h\xC3\xA9llo");  // "héllo": five characters, six bytes
    EXPECT_EQ(field.text(), "h\xC3\xA9ll");
    EXPECT_EQ(changes, (std::vector<std::string>{"h", "h\xC3\xA9", "h\xC3\xA9l", "h\xC3\xA9ll"}));
    field.DeactivateInputField();
    field.DeactivateInputField();  // not focused any more: no second end
    EXPECT_EQ(ends, (std::vector<std::string>{"h\xC3\xA9ll"}));

    // Text set in code is cut at the limit too, never inside a character.
    field.characterLimit = 2;
    // Nine bytes are cut to the first six, which are two whole characters.
    field.SetText("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");  // three characters of three bytes each
    EXPECT_EQ(field.text(), "\xE6\x97\xA5\xE6\x9C\xAC");
}

// Needs no canvas or image, since the slider is driven by calls and not by touches.
TEST_F(WidgetTest, SliderKeepsItsValueInsideTheRange) {
    auto& slider = GameObject::CreateUI("Volume").AddComponent<Slider>();
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider.SetMaxValue(10);
    // Above the maximum, so the value becomes 10 and that is what the event carries.
    slider.SetValue(12.5f);
    EXPECT_EQ(slider.value(), 10);
    slider.SetWholeNumbers(true);
    slider.SetValue(2.5f);  // rounded half to even
    EXPECT_EQ(slider.value(), 2);
    // (2 - 0) / (10 - 0) = 0.2.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.2f);
    slider.SetMinValue(5);  // the value moves into the new range, with an event
    slider.SetValueWithoutNotify(7);
    // 10 from the clamp, 2 from the rounding and 5 from the raised minimum; the silent 7 is
    // missing.
    EXPECT_EQ(values, (std::vector<float>{10, 2, 5}));
    EXPECT_EQ(slider.value(), 7);
}

// Changes made by a listener during Invoke: a removal counts at once, while an addition waits for
// the next round.
TEST_F(WidgetTest, EventListenersAddedOrRemovedWhileInvoking) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead because the first listener refers to it, though it gets its value only when
    // the second is added, before Invoke.
    ListenerId second;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(second);  // removed now: not called in this round
        event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    // The first listener has already removed it, so there is nothing left to remove.
    EXPECT_FALSE(event.RemoveListener(second));
    // Takes away both the first listener and the one added during the round, so the second Invoke
    // reaches nobody.
    event.RemoveAllListeners();
    event.Invoke(2);
    EXPECT_EQ(event.listenerCount(), 0u);
    EXPECT_EQ(calls.size(), 1u);
}

// A button's onClick; destroying the list is destroying the button's object at once.
class ClickHarness final : public Engine::Testing::ListenerHarness {
public:
    explicit ClickHarness(Transform& canvas)
        : button_(&Testing::UiTest::MakeWidget<Button>("Button", canvas)) {}
    // Removes the button if a case has left it alive, so that no buttons pile up on the shared
    // canvas.
    ~ClickHarness() override { DestroyList(); }

    void Add(char name) override {
        // Keeps the id under the listener's name, as RemoveListener needs the id.
        ids_[name] = button_->onClick.AddListener([this, name] { Heard(name); });
    }
    void Remove(char name) override { button_->onClick.RemoveListener(ids_[name]); }
    void RemoveAll() override { button_->onClick.RemoveAllListeners(); }
    void Deliver() override {
        // Once the button is destroyed the reference gives null and delivering does nothing.
        if (Button* button = button_.Get())
            button->onClick.Invoke();
    }
    void DestroyList() override {
        // The same check makes a second call harmless, such as the destructor's after a case that
        // destroyed the list.
        if (Button* button = button_.Get())
            button->GetWorld().DestroyImmediate(button->gameObject());
    }

private:
    // A Ref and not a plain pointer, because the button can be destroyed before the harness is.
    Ref<Button> button_;
    std::map<char, ListenerId> ids_;
};

TEST_F(WidgetTest, WidgetEventsPassTheReentrancyCases) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Engine::Testing::RunListenerListCases([&] { return std::make_unique<ClickHarness>(canvas.transform()); },
                                          log());
    EXPECT_TRUE(log().Contains("event handler on \"Button\" failed: boom"));
}

}  // namespace
}  // namespace Engine::UI
