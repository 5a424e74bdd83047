/*
 * Registers commands on a console component, runs typed lines through Execute, and judges them by
 * its result, by what the handlers stored in `seen`, and by the world's log.
 */
#include "platform/system/DebugConsole.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

class DebugConsoleTest : public Engine::Testing::WorldTest {};

TEST_F(DebugConsoleTest, ALineRunsItsCommandWithTheWordsAfterTheName) {
    auto& console = Engine::GameObject::Create("Console").AddComponent<Engine::DebugConsole>();
    std::vector<std::string> seen;
    console.RegisterCommand("add", "old", [&](const std::vector<std::string>&) { seen.push_back("old"); });
    console.RegisterCommand("add", "Add", [&](const std::vector<std::string>& args) {
        for (const std::string& arg : args)
            seen.push_back(arg);
    });
    console.RegisterCommand(
        "fail", "Fails", [](const std::vector<std::string>&) { throw std::runtime_error("no such item"); });
    // Registering "add" a second time replaced the first entry, so there are two commands and not
    // three, and the "old" handler never runs.
    ASSERT_EQ(console.commands().size(), 2u);
    EXPECT_EQ(console.commands()[0].description, "Add");

    // Spaces at either end or repeated between words produce no empty arguments.
    EXPECT_TRUE(console.Execute("  add CUR1   5 "));
    EXPECT_EQ(seen, (std::vector<std::string>{"CUR1", "5"}));
    // The handler's exception does not leave Execute: its text goes to the log and the call
    // returns false.
    EXPECT_FALSE(console.Execute("fail"));
    EXPECT_TRUE(log().Contains("no such item"));
    EXPECT_FALSE(console.Execute("unknown 1"));
    EXPECT_TRUE(log().Contains("unknown command \"unknown\""));
    EXPECT_FALSE(console.Execute("   "));

    console.TogglePopup();
    EXPECT_TRUE(console.isPopupOpen());
    console.TogglePopup();
    EXPECT_FALSE(console.isPopupOpen());
}

}  // namespace
