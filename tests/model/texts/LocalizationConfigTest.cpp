/*
 * Parses JSON texts, read from fixture files or written inline, into a LocalizationConfig and
 * checks the rows that come out or the error that is thrown. The tests share no state, so each one
 * stands on its own call of Parse.
 */
#include "model/texts/LocalizationConfig.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/json/Json.h"

namespace {

using Brennic::Server::LocalizationConfig;

// A file that cannot be opened gives an empty string here, not an error; the failure then shows up
// in Parse, which throws AbsentDocument for empty text.
std::string ReadFixture(const std::string& relative) {
    std::ifstream in(std::string(EMBERLODE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LocalizationConfigTest, ReadsRowsInDocumentOrderAndKeepsAbsentApartFromEmpty) {
    const LocalizationConfig document =
        LocalizationConfig::Parse(ReadFixture("tests/fixtures/texts/small.json"));
    const auto& rows = document.LocalizationConfigData;
    // This stops the test on a short list, since the lines below index rows up to 5.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].key, "STRING_OK");
    EXPECT_EQ(rows[0].russian, "Ok first (russian)");
    EXPECT_EQ(rows[5].key, "STRING_OK");  // a repeated key stays a row of its own
    // The optional holds an empty string here, while row 3 holds no value at all; an absent text
    // would not compare equal to "".
    EXPECT_EQ(rows[2].thai, "");
    EXPECT_EQ(rows[3].english, "Only English");
    EXPECT_FALSE(rows[3].thai.has_value());
    EXPECT_FALSE(rows[3].chineseTraditional.has_value());
}

TEST(LocalizationConfigTest, ARowWithoutKeyReadsAsAbsentKey) {
    // The text lookup refuses such a row when it is built; the document itself still reads.
    const LocalizationConfig document =
        LocalizationConfig::Parse(ReadFixture("tests/fixtures/texts/missing_key.json"));
    ASSERT_EQ(document.LocalizationConfigData.size(), 2u);
    EXPECT_FALSE(document.LocalizationConfigData[1].key.has_value());
}

TEST(LocalizationConfigTest, BadDocumentsFailWithThePathOfTheFault) {
    struct Case {
        const char* name;
        std::string text;
        std::string path;
    };
    const Case cases[] = {
        {"wrong member type", ReadFixture("tests/fixtures/texts/wrong_type.json"),
         ".LocalizationConfigData[1].english"},
        {"rows not a list", R"({"LocalizationConfigData": {"key": "STRING_OK"}})", ".LocalizationConfigData"},
        {"row not an object", R"({"LocalizationConfigData": ["STRING_OK"]})", ".LocalizationConfigData[0]"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        try {
            LocalizationConfig::Parse(testCase.text);
            // Reached only when Parse returns normally, so a document that is wrongly accepted
            // fails under its case name.
            ADD_FAILURE() << "read without error";
        } catch (const Engine::Json::Error& e) {
            EXPECT_EQ(e.Path(), testCase.path) << e.what();
        }
    }
    // A cut-off document has to throw too, but the path is left unchecked.
    EXPECT_THROW(LocalizationConfig::Parse(R"({"LocalizationConfigData": [)"), Engine::Json::Error);
}

TEST(LocalizationConfigTest, AnEmptyObjectIsADocumentWithoutRows) {
    EXPECT_TRUE(LocalizationConfig::Parse("{}").LocalizationConfigData.empty());
}

// A body without a document is absent, not a document without rows: the download asks again.
TEST(LocalizationConfigTest, NullOrEmptyTextIsAnAbsentDocument) {
    for (const char* text : {"null", " null\n", "", "\r\n\t "})
        EXPECT_THROW(LocalizationConfig::Parse(text), Engine::Json::AbsentDocument) << '"' << text << '"';
}

}  // namespace
