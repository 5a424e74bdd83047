/*
 * Tests the life of the ConfigManager component: it reads a configuration document through a
 * callback, stays the single instance across scene loads, and logs a problem instead of throwing
 * when there is nothing to read. The fixture holds the document and passes its address, so changes
 * made by a test are visible to any later read.
 */
#include "model/battle/ConfigManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::Game::Model::ConfigManager;

class ConfigManagerTest : public Engine::Testing::WorldTest {
protected:
    ConfigManagerTest() {
        // One gameplay row left at its defaults; the numbers expected below are what such a row
        // gives.
        config.GameplayConfig.emplace_back();
        config.EquipmentConfig = {{"W0101"}};
        // Called after the lists are filled, so that it works on the final content.
        config.PrepareData();
    }

    ConfigManager& Make() { return world().CreateObject("ConfigManager").AddComponent<ConfigManager>(); }

    Brennic::Server::ConfigAll config;
};

TEST_F(ConfigManagerTest, TheFirstInstanceStaysAndReadsTheDocumentOnce) {
    // Set before the component is made, which otherwise finds no source, as in the second test.
    ConfigManager::SetDataConfigsSource([this] { return &config; });
    ConfigManager& first = Make();
    RunFrames(1);
    ASSERT_EQ(ConfigManager::Instance(), &first);
    EXPECT_EQ(first.GamePlayConfig().ListLootLevel, (std::vector<double>{300, 1800, 7200, 21600}));
    EXPECT_EQ(first.GamePlayConfig().DistanceCharacterMoveToBattle, 60.0f);
    EXPECT_NE(first.Equipment().GetEquipmentModelByID("W0101"), nullptr);

    // A later start-up run makes another copy: it removes itself, and nothing is rebuilt.
    config.EquipmentConfig.clear();
    Engine::GameObject& second = Make().gameObject();
    // The Ref turns false once the object is destroyed, whereas the plain reference must not be
    // used after that.
    Engine::Ref<Engine::GameObject> secondRef(second);
    RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(ConfigManager::Instance(), &first);
    EXPECT_NE(first.Equipment().GetEquipmentModelByID("W0101"), nullptr);

    // The kept copy survives a scene load.
    world().RegisterScene("s_next", [] {});
    world().LoadSceneAsync("s_next");
    RunFrames(2);
    EXPECT_EQ(ConfigManager::Instance(), &first);
    // Destroying the kept copy also clears the instance, which leaves room for a new one.
    world().DestroyImmediate(first.gameObject());
    EXPECT_EQ(ConfigManager::Instance(), nullptr);
}

TEST_F(ConfigManagerTest, MissingDataIsLoggedNotThrown) {
    ConfigManager& withoutSource = Make();
    RunFrames(1);
    EXPECT_TRUE(log().Contains("ConfigManager: there is no configuration document to read"));
    EXPECT_TRUE(withoutSource.GamePlayConfig().ListLootLevel.empty());
    // Removed so that the next copy is the first again and does not delete itself as a duplicate.
    world().DestroyImmediate(withoutSource.gameObject());

    // Here a document exists but lacks the row, so a different message is logged, and the
    // constants stay empty as before.
    Brennic::Server::ConfigAll empty;  // no gameplay row
    ConfigManager::SetDataConfigsSource([&] { return &empty; });
    ConfigManager& withEmptyDocument = Make();
    RunFrames(1);
    EXPECT_TRUE(log().Contains("reading the gameplay constants failed"));
    EXPECT_TRUE(withEmptyDocument.GamePlayConfig().ListLootLevel.empty());
}

}  // namespace
