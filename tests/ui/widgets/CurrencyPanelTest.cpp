/*
 * Checks that a counter shows the amount of a single item and follows it through the event bus. It
 * reads its start value from the inventory in its first frame; after that, inventory updates reach
 * it as events, from which it picks those with its own id.
 */
#include <string>

#include <gtest/gtest.h>

#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "platform/core/Template.h"
#include "tests/ui/widgets/WidgetTest.h"
#include "ui/widgets/CurrencyPanel.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

class CurrencyPanelTest : public WidgetTest {
protected:
    CurrencyPanel& Counter(const char* id) {
        // The id and both child widgets are set inside the template, so they are in place before
        // the frame below, in which the panel first fills them.
        auto counter = Engine::MakeUITemplate("Counter", [id](Engine::GameObject& root) {
            auto& panel = root.AddComponent<CurrencyPanel>();
            panel.curId = id;
            panel.imgIcon =
                &Engine::GameObject::CreateUI("Icon", &root.transform()).AddComponent<Engine::UI::Image>();
            panel.txtValue =
                &Engine::GameObject::CreateUI("Value", &root.transform()).AddComponent<Engine::UI::Text>();
        });
        CurrencyPanel& made = *Engine::Instantiate(counter).GetComponent<CurrencyPanel>();
        RunFrames(1);
        return made;
    }
};

TEST_F(CurrencyPanelTest, TheCounterFollowsItsOwnItemOnTheBus) {
    CurrencyPanel& gems = Counter("CUR2");
    EXPECT_EQ(gems.imgIcon->sprite, "CUR2");
    EXPECT_EQ(gems.txtValue->text, "500");
    server().UpdateInventoryItem("CUR1", 999);
    EXPECT_EQ(gems.txtValue->text, "500");
    server().UpdateInventoryItem("CUR2", 1234);
    EXPECT_EQ(gems.txtValue->text, "1234");
    // Large amounts are shortened: 1234 is shown in full, 25000 as 25K.
    server().UpdateInventoryItem("CUR2", 25000);
    EXPECT_EQ(gems.txtValue->text, "25K");
    // A preview leaves the document alone.
    gems.SetTempValueCurrency(12'345'678);
    EXPECT_EQ(gems.txtValue->text, "12M");
    EXPECT_EQ(server().SaveData->inventory.items.at("CUR2"), 25000);

    // A counter of an item the player never had starts at 0; a destroyed one hears nothing more.
    CurrencyPanel& dust = Counter("CUR9");
    EXPECT_EQ(dust.txtValue->text, "0");
    world().Destroy(gems.gameObject());
    // Lets the destruction finish. The CUR2 event then must not reach the dead panel, and the CUR9
    // event shows that the bus still serves the others.
    RunFrames(1);
    EventSystem::EventObsever::Instance().BroadcastEvent(EventItemChange("CUR2", 1, 1));
    EventSystem::EventObsever::Instance().BroadcastEvent(EventItemChange("CUR9", 42, 42));
    EXPECT_EQ(dust.txtValue->text, "42");
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
