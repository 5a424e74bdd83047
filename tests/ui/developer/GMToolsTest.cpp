/*
 * Tests the developer tools panel in two forms. The registered template is placed once to show
 * that it removes itself, while the other tests use KeptGMTools, which stays and records its
 * requests as strings. Kept builds that panel with the widgets the tests need, and the tests then
 * set fields, call the tap handlers directly and compare the recorded requests. Heroes and items
 * come from the configuration DeveloperTest sets up, and InitGeneral has to run before the lists
 * hold them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/icons/IconManager.h"
#include "model/battle/AreaManager.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/system/DebugConsole.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "tests/ui/developer/DeveloperTest.h"
#include "ui/developer/DeveloperResources.h"
#include "ui/developer/GMTools.h"

namespace Brennic::Ui::Testing {
namespace {

// A configuration that keeps the panel, counting the requests it starts.
class KeptGMTools final : public GMTools {
public:
    // Entries are in the order asked. A hero reads "CH01/12/5" for id, level and star, and an item
    // reads "item CUR1 7".
    std::vector<std::string> requests;
    // Replaces the real request with a coroutine that records and finishes at once. The tests read
    // the list right after a tap without running a frame, so the entry must be there when the
    // handler returns.
    Engine::Task<void> OnRequestAddCharacter(std::string id, int level, int star) override {
        requests.push_back(id + "/" + std::to_string(level) + "/" + std::to_string(star));
        co_return;
    }
    Engine::Task<void> RequestAddItem(std::string id, int quantity) override {
        requests.push_back("item " + id + " " + std::to_string(quantity));
        co_return;
    }

protected:
    // Without this the panel would remove itself within a frame, and the reference Kept returns
    // would dangle.
    bool KeepsPanel() const override { return true; }
};

class GMToolsTest : public DeveloperTest {
protected:
    // The panel template with its tools made by KeptGMTools instead.
    KeptGMTools& Kept() {
        // The builder makes each widget and stores its pointer in the matching field of the tools,
        // so a widget added to GMTools and used by a test has to be wired here too.
        auto kept = Engine::MakeUITemplate("KeptGMTools", [](Engine::GameObject& root) {
            root.AddComponent<KeptGMTools>();
            Engine::GameObject& canvas = Engine::GameObject::CreateUI("Canvas", &root.transform());
            auto input = [&](const char* name) {
                auto& field = Engine::GameObject::CreateUI(name, &canvas.transform())
                                  .AddComponent<Engine::UI::InputField>();
                return &field;
            };
            auto* tools = root.GetComponent<KeptGMTools>();
            tools->idCharDropdown = &Engine::GameObject::CreateUI("Hero", &canvas.transform())
                                         .AddComponent<Engine::UI::Dropdown>();
            tools->levelInputField = input("Level");
            tools->starInputField = input("Star");
            tools->itemDropdown = &Engine::GameObject::CreateUI("Item", &canvas.transform())
                                       .AddComponent<Engine::UI::Dropdown>();
            tools->itemQuantityInputField = input("ItemQuantity");
            Engine::GameObject& toast = Engine::GameObject::CreateUI("Toast", &canvas.transform());
            tools->toastMessageGroup = &toast.AddComponent<Engine::UI::CanvasGroup>();
            tools->toastMessageText =
                &Engine::GameObject::CreateUI("Text", &toast.transform()).AddComponent<Engine::UI::Text>();
            tools->memUsageText =
                &Engine::GameObject::CreateUI("Memory", &canvas.transform()).AddComponent<Engine::UI::Text>();
            tools->arenaStageText =
                &Engine::GameObject::CreateUI("Stage", &canvas.transform()).AddComponent<Engine::UI::Text>();
            // The console hangs under the root and not under the canvas, as it is a plain object
            // and no UI element.
            tools->debugConsole = &Engine::GameObject::Create("Console", &root.transform())
                                       .AddComponent<Engine::DebugConsole>();
        });
        KeptGMTools& tools = *Engine::Instantiate(kept).GetComponent<KeptGMTools>();
        // One frame lets the new panel start before a test touches it.
        RunFrames(1);
        return tools;
    }
};

TEST_F(GMToolsTest, ThePanelRemovesItselfAndItsConsoleSoNoLivePanelIsLeft) {
    RegisterDeveloperResources(world());
    Engine::GameObject& placed = Engine::Instantiate(world().resources().LoadTemplate("GMTools"));
    // The Ref turns false once the object is destroyed. The plain reference above must not be used
    // after the next frame.
    Engine::Ref<Engine::GameObject> panel(&placed);
    EXPECT_NE(GMTools::Instance(), nullptr);  // set as it wakes
    RunFrames(1);
    EXPECT_FALSE(panel);
    EXPECT_EQ(GMTools::Instance(), nullptr);
    EXPECT_EQ(FindByPath("GMTools/Console"), nullptr);
    // The search by type would find a console that had been moved elsewhere, which the path lookup
    // above would miss.
    EXPECT_EQ(world().FindObjectOfType<Engine::DebugConsole>(true), nullptr);
}

TEST_F(GMToolsTest, AHeroIsAskedForOnlyWithAnIdALevelOfOneTo240AndAStarOfOneToTen) {
    KeptGMTools& tools = Kept();
    tools.InitGeneral();
    // One option for each of CH01, EB02 and LM03, so the hero numbers in the cases run from 0 to
    // 2.
    ASSERT_EQ(tools.idCharDropdown->options.size(), 3u);
    struct Case {
        int hero;
        const char* level;
        const char* star;
        bool asked;
    };
    // The first two cases sit on the edges that are still allowed, 1 and 1, then 240 and 10. The
    // others step one past an edge in a single field: level 241 or 0, star 0 or 11.
    const std::vector<Case> cases = {
        {0, "1", "1", true},  {2, "240", "10", true}, {0, "241", "5", false},
        {0, "0", "5", false}, {0, "12", "0", false},  {0, "12", "11", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.star);
        tools.requests.clear();
        tools.idCharDropdown->SetValue(c.hero);
        tools.levelInputField->SetText(c.level);
        tools.starInputField->SetText(c.star);
        tools.OnTapRequestCharacter();
        EXPECT_EQ(tools.requests.size(), c.asked ? 1u : 0u);
    }
    // A level that is not a whole number ends the handler with an error.
    tools.requests.clear();
    tools.levelInputField->SetText("ten");
    // The star field still holds 11 from the last case, yet the call throws. The level is
    // therefore parsed before a star out of range can end the handler quietly.
    EXPECT_THROW(tools.OnTapRequestCharacter(), std::invalid_argument);
    EXPECT_TRUE(tools.requests.empty());
}

TEST_F(GMToolsTest, TheListsComeFromTheConfigurationAndTheConsoleRunsItsCommands) {
    auto& icons = Engine::GameObject::Create("IconManager").AddComponent<IconManager>();
    // Builds an atlas of sprites without a texture. Only their names matter, as the options are
    // compared by image name.
    auto sprites = [](std::vector<const char*> names) {
        auto atlas = std::make_shared<Engine::SpriteAtlas>("atlas");
        for (const char* name : names)
            atlas->Add(std::make_shared<const Engine::Sprite>(name, nullptr, Engine::UI::Rect(0, 0, 256, 306),
                                                              Engine::Vector2()));
        return atlas;
    };
    // HS_CH01 has a sprite of its own here, so the CH01 expected below shows that the hero's icon
    // is preferred to it. ITEM014 is in neither atlas and ends up with an empty image.
    icons.itemAtlas = sprites({"CUR1", "HS_CH01"});
    icons.characterAtlas = sprites({"CH01"});
    KeptGMTools& tools = Kept();
    // Put in before InitGeneral, so the list ends with 1 + 3 = 4 options and main00 keeps position
    // 0.
    tools.idCharDropdown->AddOptions(std::vector<std::string>{"main00"});
    tools.InitGeneral();
    std::vector<std::string> items;
    for (const auto& option : tools.itemDropdown->options)
        items.push_back(option.text);
    EXPECT_EQ(items, (std::vector<std::string>{"CUR1", "HS_CH01", "ITEM014"}));
    // A hero shard shows its hero's icon.
    EXPECT_EQ(tools.itemDropdown->options[0].image, "CUR1");
    EXPECT_EQ(tools.itemDropdown->options[1].image, "CH01");
    EXPECT_EQ(tools.itemDropdown->options[2].image, "");
    EXPECT_EQ(tools.itemQuantityInputField->text(), "0");
    // Heroes are added after what the list held.
    ASSERT_EQ(tools.idCharDropdown->options.size(), 4u);
    EXPECT_EQ(tools.idCharDropdown->options[0].text, "main00");
    EXPECT_EQ(tools.idCharDropdown->options[3].text, "LM03");

    // Option 2 is ITEM014, which with the quantity 5 gives "item ITEM014 5".
    tools.itemDropdown->SetValue(2);
    tools.itemQuantityInputField->SetText("5");
    tools.OnTapAddItem();
    tools.OnTapRemoveItem();  // asks the same
    // The typed command ends in the same RequestAddItem as the buttons, but takes its id and
    // quantity from the text and not from the widgets.
    EXPECT_TRUE(tools.debugConsole->Execute("addItem CUR1 7"));
    EXPECT_EQ(tools.requests, (std::vector<std::string>{"item ITEM014 5", "item ITEM014 5", "item CUR1 7"}));
    std::vector<std::string> commands;
    for (const auto& command : tools.debugConsole->commands())
        commands.push_back(command.name + ": " + command.description);
    // The whole list is compared in order, so adding, renaming or moving a console command means
    // changing this expectation.
    EXPECT_EQ(commands,
              (std::vector<std::string>{"addItem: Add inventory item", "addEquipment: Add equipment",
                                        "timeScale: Set debug timeScale"}));
}

TEST_F(GMToolsTest, ASecondToastRestartsFromNothingAndMemoryIsShownInWholeMebibytes) {
    KeptGMTools& tools = Kept();
    auto& group = *tools.toastMessageGroup;
    tools.ShowMessage("first");
    RunFrames(9);  // 0.3 s into the fade-in
    EXPECT_GT(group.alpha, 0.3f);
    tools.ShowMessage("second");
    // Checked before any frame runs, so ShowMessage itself must reset the alpha left by the first
    // toast.
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_EQ(tools.toastMessageText->text, "second");
    // Counted from the second toast at 30 frames a second: fully visible after 1 s, and gone again
    // 2 s later.
    RunFrames(30);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    RunFrames(60);
    EXPECT_FLOAT_EQ(group.alpha, 0);

    auto& system = world().Get<Engine::SystemInfo>();
    // One byte short of a mebibyte shows as 0, and 3.5 MiB below shows as 3, so the values are cut
    // down and not rounded.
    system.totalAllocatedMemory = 1048575;
    system.totalReservedMemory = 3 * 1048576 + 524288;
    system.totalUnusedReservedMemory = 0;
    tools.isShow = true;
    tools.IsCalculateSystemUsage(true);
    RunFrames(1);
    EXPECT_EQ(tools.memUsageText->text, "Memory alloc 0\nMemory reserved 3\nMemory unused reserved 0\n");

    // The area and stage share one number: 3012 / 1000 gives area 3, and the remainder 12 is the
    // stage, shown without its leading zero.
    Game::Logic::AreaManager::Instance().SetNextAreaStage(3012);
    tools.UpdateStage();
    EXPECT_EQ(tools.arenaStageText->text, "Arena/Stage: 3-12");
}

}  // namespace
}  // namespace Brennic::Ui::Testing
