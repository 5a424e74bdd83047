/*
 * Tests two ways of keeping a struct in a file. SaveLoadUtils stores versioned models by name in
 * the data folder, while LocalPersistentService keeps one value in memory and ties it to the path
 * given at construction. The small structs are the payloads, with their members described through
 * Boost so that generic code can walk them. The tests compare what a store returns with the raw
 * text on disk, and look at the error log where a bad file gives a default model instead of an
 * exception.
 */
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framework/profile/LocalPersistentService.h"
#include "framework/profile/SaveLoadUtils.h"
#include "tests/support/WorldTest.h"

namespace {

struct Progress : Brennic::Rpg::Utils::SaveModelBase {
    static constexpr std::string_view kType = "Brennic.Rpg.Utils.Progress, GameAssembly";
    // Save has to stamp this number on the model: the round trip expects Version 3 on an object
    // that never set it.
    int32_t GetNewestVersion() const override { return 3; }
    std::string stage;
};
BOOST_DESCRIBE_STRUCT(Progress, (Brennic::Rpg::Utils::SaveModelBase), (stage))

struct Other : Brennic::Rpg::Utils::SaveModelBase {
    // The member matches Progress but the tag differs, so a file saved from Other must be refused
    // on more than its member names.
    static constexpr std::string_view kType = "Brennic.Rpg.Utils.Other, GameAssembly";
    std::string stage;
};
BOOST_DESCRIBE_STRUCT(Other, (Brennic::Rpg::Utils::SaveModelBase), (stage))

struct Counters {
    int opened = 0;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(Counters, (), (opened, name))

using Brennic::External::Profile::LocalPersistentService;
using Brennic::Rpg::Utils::SaveLoadUtils;

using FileStoresTest = Engine::Testing::WorldTest;

std::string ReadDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return in ? text.str() : "<none>";
}

TEST_F(FileStoresTest, SaveLoadUtilsRoundTripsAndStampsTheVersion) {
    EXPECT_EQ(SaveLoadUtils::GetSavedPath("progress"), dataPath().string() + "/progress.dat");
    Progress saved;
    saved.stage = "2-7";
    ASSERT_TRUE(SaveLoadUtils::Save("progress", saved));
    // The stamp lands on the caller's own object, not just in the file.
    EXPECT_EQ(saved.Version, 3);
    EXPECT_NE(ReadDisk(SaveLoadUtils::GetSavedPath("progress")).find("\"2-7\""), std::string::npos);
    const Progress loaded = SaveLoadUtils::Load<Progress>("progress");
    EXPECT_EQ(loaded.stage, "2-7");
    EXPECT_EQ(loaded.Version, 3);
}

TEST_F(FileStoresTest, SaveLoadUtilsGivesADefaultModelForMissingOrBadFiles) {
    EXPECT_EQ(SaveLoadUtils::Load<Progress>("nothing").stage, "");
    // A missing file is an ordinary first start, so it must not log an error; the two bad files
    // below must.
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);

    Other other;
    other.stage = "9-9";
    ASSERT_TRUE(SaveLoadUtils::Save("mixed", other));
    // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
    // before Load runs.
    std::ofstream(SaveLoadUtils::GetSavedPath("broken"), std::ios::binary) << "{\"stage\":";
    for (const char* name : {"mixed", "broken"}) {
        SCOPED_TRACE(name);
        log().Clear();
        EXPECT_EQ(SaveLoadUtils::Load<Progress>(name).stage, "");
        EXPECT_TRUE(log().Contains("Load file exception: "));
    }
}

TEST_F(FileStoresTest, LocalPersistentServiceRenewsAMissingFileWithItsDefaults) {
    const std::string path = (dataPath() / "counters.json").string();
    LocalPersistentService<Counters> store(path);
    // A path alone does not read anything: Get throws until Load has run.
    EXPECT_THROW(store.Get(), std::logic_error);
    // Must be set before Load, which calls it for a missing file and writes the result out at
    // once.
    store.OnInitDefaultValue = [](Counters& fresh) { fresh.name = "first"; };
    store.Load();
    EXPECT_EQ(store.Get().name, "first");
    EXPECT_EQ(ReadDisk(path), R"({"opened":0,"name":"first"})");

    store.Get().opened = 4;
    store.Save();
    LocalPersistentService<Counters> again(path);
    again.Load();
    EXPECT_EQ(again.Get().opened, 4);
    EXPECT_EQ(again.ToRaw(), R"({"opened":4,"name":"first"})");
}

TEST_F(FileStoresTest, LocalPersistentServiceSetRawReplacesAndSaves) {
    const std::string path = (dataPath() / "raw.json").string();
    // With raw text given, the value is ready and the file written without a call to Load; the
    // absent name becomes an empty string.
    LocalPersistentService<Counters> store(path, R"({"opened":2})");
    EXPECT_EQ(store.Get().opened, 2);
    EXPECT_EQ(ReadDisk(path), R"({"opened":2,"name":""})");
    EXPECT_THROW(store.SetRaw(R"({"opened":"two"})"), Engine::Json::Error);
    // The failed SetRaw leaves the earlier value whole.
    EXPECT_EQ(store.Get().opened, 2);
}

}  // namespace
