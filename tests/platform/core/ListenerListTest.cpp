#include "platform/core/ListenerList.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/platform/core/ListenerListCases.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

using Calls = ListenerList<std::function<void()>>;

// The list on its own; removal goes through the listeners' tokens.
class ListHarness final : public Testing::ListenerHarness {
public:
    void Add(char name) override {
        tokens_[name] = list_->Subscribe([this, name] { Heard(name); });
    }
    void Remove(char name) override { tokens_[name].Reset(); }
    void RemoveAll() override { list_->Clear(); }
    void Deliver() override {
        if (list_)
            list_->Deliver("a test listener", [](auto& call) { call(); });
    }
    void DestroyList() override { list_.reset(); }

private:
    std::unique_ptr<Calls> list_ = std::make_unique<Calls>();
    std::map<char, Subscription> tokens_;  // outlive the list when DestroyList ran
};

using ListenerListTest = Testing::WorldTest;

TEST_F(ListenerListTest, PassesTheReentrancyCases) {
    Testing::RunListenerListCases([] { return std::make_unique<ListHarness>(); }, log());
}

TEST_F(ListenerListTest, ATokenHoldsItsListenerForItsLifetime) {
    std::string heard;
    auto list = std::make_unique<Calls>();
    const auto deliver = [&] { list->Deliver("x", [](auto& call) { call(); }); };
    Subscription a = list->Subscribe([&] { heard += 'a'; });
    {
        Subscription b = list->Subscribe([&] { heard += 'b'; });
        deliver();
    }  // b's token dies here
    deliver();
    EXPECT_EQ(heard, "aba");

    Subscription moved = std::move(a);  // the registration moves with the token
    a.Reset();                          // an empty token does nothing
    deliver();
    EXPECT_EQ(heard, "abaa");

    Subscription c = list->Subscribe([&] { heard += 'c'; });
    moved = std::move(c);  // assigning over a live token removes its listener
    deliver();
    EXPECT_EQ(heard, "abaac");
    EXPECT_EQ(list->size(), 1u);

    list.reset();  // the list goes first: the token left behind is harmless
    moved.Reset();
}

TEST_F(ListenerListTest, RemovesByIdAndByMatchOnce) {
    ListenerList<int> list;
    const ListenerId first = list.Add(7);
    list.Add(8);
    list.Add(7);
    EXPECT_TRUE(list.RemoveFirst([](int value) { return value == 7; }));
    EXPECT_FALSE(list.Remove(first));  // the match removed the first 7
    std::string seen;
    list.Deliver("x", [&](int value) { seen += std::to_string(value); });
    EXPECT_EQ(seen, "87");
    EXPECT_FALSE(list.RemoveFirst([](int value) { return value == 9; }));
    EXPECT_FALSE(list.Remove(ListenerId{}));
}

// A listener whose destruction comes back to the list it is leaving (a captured token).
TEST_F(ListenerListTest, AListenerDestroyedOnRemovalMayResetATokenOfTheSameList) {
    Calls list;
    auto inner = std::make_shared<Subscription>(list.Subscribe([] {}));
    ListenerId outer = list.Add([inner] {});
    inner.reset();  // now only the outer listener holds the inner token
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(list.Remove(outer));
    EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace Engine
