/*
 * Tests the component that loads the game's data document and then starts the text lookup. Adding
 * the component does both steps at once, in that order, so the resources and the text source must
 * be in place before Make is called. A failure in either step is logged and leaves the component
 * alive; a bad document also keeps the second step from running.
 */
#include "framework/rawdata/RawDataManager.h"

#include "framework/localization/LocalizationManager.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace Brennic::External::RawData {
namespace {

class RawDataManagerTest : public Engine::Testing::WorldTest {
protected:
    RawDataManagerTest() { RawDataManager::RegisterResources(world()); }
    RawDataManager& Make() {
        auto& made = Engine::GameObject::Create("RawData").AddComponent<RawDataManager>();
        return made;
    }
    // A fixture member, so the pointer handed out by the source lambdas stays valid for the whole
    // test body.
    Server::LocalizationConfig texts = Server::LocalizationConfig::Parse(
        R"({"LocalizationConfigData": [{"key": "STRING_OK", "english": "Ok"}]})");
};

TEST_F(RawDataManagerTest, ReadsTheBuiltInTeamBuffsAndStartsTheTextLookup) {
    RawDataManager::SetLocalizationSource([this] { return &texts; });
    RawDataManager& raw = Make();
    ASSERT_EQ(RawDataManager::Instance(), &raw);
    const auto& rows = raw.DataModel.TeamBuffData.ConfigData;
    ASSERT_FALSE(rows.empty());
    EXPECT_FALSE(rows.front().Id.empty());
    EXPECT_GT(rows.front().TotalHeroes, 0);
    EXPECT_GT(rows.front().StatValue, 0.0f);
    ASSERT_TRUE(Ui::LocalizationManager::IsAvailable());
    EXPECT_EQ(Ui::LocalizationManager::Instance()->GetString("STRING_OK"), "Ok");

    Engine::GameObject& second = Engine::GameObject::Create("RawData2");
    second.AddComponent<RawDataManager>();
    // The second component is gone after one frame, and the first stays the instance.
    RunFrames(1);
    EXPECT_EQ(RawDataManager::Instance(), &raw);
    EXPECT_EQ(world().FindObjectsOfType<RawDataManager>().size(), 1u);
}

TEST_F(RawDataManagerTest, AnUnreadableDocumentOrMissingTextsAreLoggedNotThrown) {
    // An empty document stands for a resource that is not registered at all.
    const struct {
        std::optional<std::string> document;
        const char* logged;
    } cases[] = {
        {std::string("{\"TeamBuffData\": "), "invalid JSON"},
        {std::string(R"({"TeamBuffData": {"ConfigData": [{"TotalHeroes": "three"}]}})"), "TotalHeroes"},
        {std::nullopt, "missing"},
    };
    for (const auto& c : cases) {
        // Drops what the constructor registered, so RawData/Data holds this case's text or
        // nothing.
        RestartWorld();
        if (c.document)
            world().resources().AddText("RawData/Data", *c.document);
        // The texts are available here, so the lookup stays down because of the document alone.
        RawDataManager::SetLocalizationSource([this] { return &texts; });
        log().Clear();
        RawDataManager& raw = Make();
        EXPECT_TRUE(raw.DataModel.TeamBuffData.ConfigData.empty());
        EXPECT_TRUE(log().Contains(c.logged)) << c.logged;
        EXPECT_FALSE(Ui::LocalizationManager::IsAvailable());  // the later step did not run
    }
    // The document is fine but the texts have not arrived: logged too.
    RestartWorld();
    RawDataManager::RegisterResources(world());
    log().Clear();
    // No text source is set after this restart: the rows load and just the lookup step fails.
    RawDataManager& raw = Make();
    EXPECT_FALSE(raw.DataModel.TeamBuffData.ConfigData.empty());
    EXPECT_TRUE(log().Contains("starting the text lookup"));
}

}  // namespace
}  // namespace Brennic::External::RawData
