/*
 * Exercises LocalizationManager from its first Init to the destruction of its object. The tests
 * feed it small documents, switch the current language and read texts back by key; the small
 * fixture's texts name their own column, so a mix-up between languages shows in the result. Init
 * may be called again: the object, the language and the subscribers belong to the manager, while
 * the tables come from the latest accepted document. Language listeners also go through shared
 * reentrancy cases by way of a harness. The last test checks the sample data document for complete
 * columns and for the listed keys.
 */
#include "framework/localization/LocalizationManager.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/texts/LocalizationConfig.h"
#include "platform/core/GameObject.h"
#include "tests/platform/core/ListenerListCases.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::Server::LocalizationConfig;
using Brennic::Ui::LocalizationManager;
using Brennic::Ui::SystemLanguage;

// The path is joined to the source directory, so the working directory of the test run does not
// matter. Binary mode hands the bytes to Parse without line-ending conversion.
LocalizationConfig ReadDocument(const std::string& relative) {
    std::ifstream in(std::string(EMBERLODE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return LocalizationConfig::Parse(text.str());
}

class LocalizationManagerTest : public Engine::Testing::WorldTest {
protected:
    // Init comes first because Instance is null until a document has been accepted, and the result
    // is dereferenced at once.
    LocalizationManager& Start() {
        LocalizationManager::Init(&small);
        return *LocalizationManager::Instance();
    }

    // Held as a member so that the pointer passed to Init, and the reference captured by the
    // harness factory, stay valid for the whole test.
    LocalizationConfig small = ReadDocument("tests/fixtures/texts/small.json");
};

// Separates the possible outcomes: a text that exists is returned, a known key without text in the
// current language gives an empty string, an unknown key comes back in angle brackets, and an
// empty key gives an empty string in place of "<>".
TEST_F(LocalizationManagerTest, LooksUpTheCurrentLanguageWithoutFallback) {
    LocalizationManager& texts = Start();
    struct Case {
        SystemLanguage language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {SystemLanguage::English, "", ""},
        {SystemLanguage::English, "STRING_CANCEL", "Cancel (english)"},
        {SystemLanguage::English, "STRING_OK", "Ok second (english)"},  // the last row of a key wins
        {SystemLanguage::English, "STRING_NOWHERE", "<STRING_NOWHERE>"},
        {SystemLanguage::Thai, "STRING_EMPTY_THAI", ""},    // no fallback to English
        {SystemLanguage::Thai, "STRING_ENGLISH_ONLY", ""},  // an absent column is empty too
        {SystemLanguage::Thai, "STRING_NOWHERE", "<STRING_NOWHERE>"},
        {SystemLanguage::Thai, "", ""},
        {SystemLanguage::ChineseTraditional, "STRING_CANCEL", "Cancel (chineseTraditional)"},
        {SystemLanguage::Russian, "STRING_OK", "Ok second (russian)"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.key);
        // The language is set before each lookup, so a case does not depend on the one before it.
        // Setting the language that is already current is allowed.
        texts.SetCurrentLanguage(testCase.language);
        EXPECT_EQ(texts.GetString(testCase.key), testCase.text);
    }
}

TEST_F(LocalizationManagerTest, EveryColumnFeedsItsLanguage) {
    LocalizationManager& texts = Start();
    // Matched with SupportedLanguages by index, so both must keep the same order. Index 2, for
    // example, selects the third supported language and expects "Cancel (french)".
    const std::vector<std::string> columns = {
        "english", "vietnamese", "french",   "portuguese",        "spanish",
        "thai",    "german",     "japanese", "chineseSimplified", "chineseTraditional",
        "korean",  "indonesian", "russian"};
    // Stops the test on a length mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(LocalizationManager::SupportedLanguages.size(), columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        texts.SetCurrentLanguage(LocalizationManager::SupportedLanguages[i]);
        EXPECT_EQ(texts.GetString("STRING_CANCEL"), "Cancel (" + columns[i] + ")");
    }
}

TEST_F(LocalizationManagerTest, InitCreatesOnePersistentManagerInEnglish) {
    EXPECT_FALSE(LocalizationManager::IsAvailable());
    // The first Init has no tables to fall back on, so a null document is an error, and the failed
    // call must not leave a manager behind.
    EXPECT_THROW(LocalizationManager::Init(nullptr), std::runtime_error);
    EXPECT_FALSE(LocalizationManager::IsAvailable());

    LocalizationManager& texts = Start();
    EXPECT_TRUE(LocalizationManager::IsAvailable());
    EXPECT_EQ(texts.CurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(texts.gameObject().name(), "LocalizationManager");
    // Addresses are compared because the test asks for the very same scene object, not for an
    // equal one.
    EXPECT_EQ(&texts.gameObject().scene(), &world().persistentScene());

    LocalizationManager::Init(nullptr);  // a later call without a document keeps the tables
    EXPECT_EQ(LocalizationManager::Instance(), &texts);
    EXPECT_EQ(texts.GetString("STRING_CANCEL"), "Cancel (english)");

    // The manager goes down with its world, and the static accessor must then report nothing
    // instead of keeping the old pointer.
    RestartWorld();
    EXPECT_FALSE(LocalizationManager::IsAvailable());
}

TEST_F(LocalizationManagerTest, ALaterInitTakesTheNewDocument) {
    LocalizationManager& texts = Start();
    texts.SetCurrentLanguage(SystemLanguage::German);

    LocalizationConfig downloaded;
    // Only one key is supplied, and it differs from the fixture's text, so a replaced table can be
    // told from a merged one.
    downloaded.LocalizationConfigData.push_back(
        {.key = "STRING_OK", .english = "OK v2", .german = "OK v2 de"});
    LocalizationManager::Init(&downloaded);

    EXPECT_EQ(LocalizationManager::Instance(), &texts);
    // The language chosen before the second Init survives it, and the new German column is read
    // without another SetCurrentLanguage.
    EXPECT_EQ(texts.CurrentLanguage(), SystemLanguage::German);
    EXPECT_EQ(texts.GetString("STRING_OK"), "OK v2 de");
    // The small document had this key but the new one lacks it: old rows are dropped, not kept
    // beside the new ones.
    EXPECT_EQ(texts.GetString("STRING_CANCEL"), "<STRING_CANCEL>");
}

TEST_F(LocalizationManagerTest, ARowWithoutKeyFailsTheStart) {
    const LocalizationConfig broken = ReadDocument("tests/fixtures/texts/missing_key.json");
    try {
        LocalizationManager::Init(&broken);
        // Reached only when Init does not throw. FAIL leaves the test at once, so the checks after
        // the catch run only after the expected error.
        FAIL() << "started without error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("row 1 has no \"key\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(LocalizationManager::IsAvailable());
    // Looks for the game object as well as the instance, since a half-finished start could leave
    // an object without a usable manager.
    EXPECT_EQ(world().Find("LocalizationManager"), nullptr);

    // Once running, a broken document leaves the texts as they were.
    LocalizationManager& texts = Start();
    EXPECT_THROW(LocalizationManager::Init(&broken), std::runtime_error);
    EXPECT_EQ(texts.GetString("STRING_CANCEL"), "Cancel (english)");
}

TEST_F(LocalizationManagerTest, LanguageChangesAreAnnouncedOnlyWhenTheyHappen) {
    LocalizationManager& texts = Start();
    std::vector<SystemLanguage> heard;
    const Engine::ListenerId first =
        texts.SubscribeLanguageChanged([&](SystemLanguage l) { heard.push_back(l); });
    // Declared before it is assigned because the lambda captures it by reference. The id is read
    // when the listener runs, by which time the subscription has returned it.
    Engine::ListenerId second;
    second =
        texts.SubscribeLanguageChanged([&](SystemLanguage) { texts.UnsubscribeLanguageChanged(second); });
    std::vector<SystemLanguage> third;
    // Subscribed after the listener that removes itself, so it would be the one skipped if a
    // removal during delivery upset the walk through the list.
    texts.SubscribeLanguageChanged([&](SystemLanguage l) { third.push_back(l); });

    texts.SetCurrentLanguage(SystemLanguage::English);  // the current one: nothing
    // The value 5 is not a supported language: it is logged, the current language stays, and no
    // listener is called.
    texts.SetCurrentLanguage(static_cast<SystemLanguage>(5));
    EXPECT_TRUE(log().Contains("No language data found: 5"));
    EXPECT_EQ(texts.CurrentLanguage(), SystemLanguage::English);
    EXPECT_TRUE(heard.empty());

    texts.SetCurrentLanguage(SystemLanguage::Korean);
    // From here only the third listener remains. It hears Korean and Japanese, while the first
    // list stops at Korean.
    texts.UnsubscribeLanguageChanged(first);
    texts.SetCurrentLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(heard, std::vector<SystemLanguage>{SystemLanguage::Korean});
    EXPECT_EQ(third, (std::vector<SystemLanguage>{SystemLanguage::Korean, SystemLanguage::Japanese}));
    EXPECT_EQ(texts.CurrentLanguage(), SystemLanguage::Japanese);
}

// The language-change subscribers; each delivery switches between Korean and Japanese, and
// destroying the list is destroying the manager's object at once.
class LanguageHarness final : public Engine::Testing::ListenerHarness {
public:
    explicit LanguageHarness(const LocalizationConfig& document) { LocalizationManager::Init(&document); }
    // DestroyList does nothing when the manager is already gone, so a case may destroy the list
    // itself before the harness ends.
    ~LanguageHarness() override { DestroyList(); }

    void Add(char name) override {
        // Listeners are known to the cases by a letter; the map keeps the id that unsubscribing
        // needs.
        ids_[name] = LocalizationManager::Instance()->SubscribeLanguageChanged(
            [this, name](SystemLanguage) { Heard(name); });
    }
    void Remove(char name) override {
        LocalizationManager::Instance()->UnsubscribeLanguageChanged(ids_[name]);
    }
    void RemoveAll() override {
        for (const auto& [name, id] : ids_)
            LocalizationManager::Instance()->UnsubscribeLanguageChanged(id);
    }
    void Deliver() override {
        // Instance is asked for on each delivery, because an earlier step may have destroyed the
        // manager; then there is nothing to deliver.
        if (LocalizationManager* texts = LocalizationManager::Instance()) {
            // Choosing the other language is what makes the delivery happen, since setting the
            // current one is not announced. A manager still in English goes to Korean first, then
            // to Japanese.
            texts->SetCurrentLanguage(texts->CurrentLanguage() == SystemLanguage::Korean
                                          ? SystemLanguage::Japanese
                                          : SystemLanguage::Korean);
        }
    }
    void DestroyList() override {
        if (LocalizationManager* texts = LocalizationManager::Instance())
            texts->GetWorld().DestroyImmediate(texts->gameObject());
    }

private:
    std::map<char, Engine::ListenerId> ids_;
};

TEST_F(LocalizationManagerTest, LanguageChangesPassTheReentrancyCases) {
    // The cases receive a factory instead of a harness, so they can start from a fresh manager
    // whenever they need one.
    Engine::Testing::RunListenerListCases([&] { return std::make_unique<LanguageHarness>(small); }, log());
    // A harness destroys the manager in its destructor, so none may remain once the cases are
    // over.
    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
}

TEST_F(LocalizationManagerTest, EquipmentStatNames) {
    LocalizationManager& texts = Start();
    EXPECT_EQ(texts.GetLocalizeEquipmentStatByStatType(0), "Attack (english)");
    // The small document has no such key, so the bracketed result reveals which key stat type 1 is
    // mapped to.
    EXPECT_EQ(texts.GetLocalizeEquipmentStatByStatType(1), "<STRING_DEF>");
    EXPECT_EQ(texts.GetLocalizeEquipmentStatByStatType(4), "Health (english)");
    // The two nearest values outside the valid range 0 to 4. ADD_FAILURE does not leave the test,
    // so 5 is still tried when -1 is wrongly accepted.
    for (int outside : {-1, 5}) {
        try {
            texts.GetLocalizeEquipmentStatByStatType(outside);
            ADD_FAILURE() << outside << " was accepted";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("statType"), std::string::npos);
        }
    }
}

TEST_F(LocalizationManagerTest, FormatsTheTextOfAKey) {
    LocalizationManager& texts = Start();
    EXPECT_EQ(texts.GetStringFormat("STRING_REWARD", 120, 3), "120 gold for 3 heroes (english)");
    // This text has no place for an argument, so the 1 is ignored and the text comes back as it
    // is.
    EXPECT_EQ(texts.GetStringFormat("STRING_CANCEL", 1), "Cancel (english)");
    EXPECT_EQ(texts.GetStringFormat("STRING_NOWHERE", 1), "<STRING_NOWHERE>");
}

// First checks that the rows are complete in all thirteen languages, then loads the document and
// looks up the listed keys.
TEST_F(LocalizationManagerTest, TheSampleDocumentCarriesTheClientsKeys) {
    const LocalizationConfig sample = ReadDocument("data/texts/LocalizationConfig.json");
    for (const auto& row : sample.LocalizationConfigData) {
        // Must hold before the next line dereferences the key.
        ASSERT_TRUE(row.key.has_value());
        SCOPED_TRACE(*row.key);
        // Pointers to the columns let one loop check them all; a language added to the row type
        // has to be added here too. An absent column and an empty text both fail.
        for (const auto* column : {&row.english, &row.vietnamese, &row.french, &row.portuguese, &row.spanish,
                                   &row.thai, &row.german, &row.japanese, &row.chineseSimplified,
                                   &row.chineseTraditional, &row.korean, &row.indonesian, &row.russian}) {
            EXPECT_TRUE(column->has_value() && !(*column)->empty());
        }
    }
    LocalizationManager::Init(&sample);
    const LocalizationManager& texts = *LocalizationManager::Instance();
    const char* used[] = {
        "STRING_OK",
        "STRING_CANCEL",
        "STRING_RETRY",
        "STRING_ALERT",
        "STRING_NOTICE",
        "STRING_CONFIRMATION",
        "STRING_NETWORK_ERROR",
        "STRING_CLAIMED",
        "STRING_COLLECT",
        "STRING_PROGRESSING",
        "STRING_COMING_SOON",
        "STRING_REQUIRE_UNLOCK_GODSPEED",
        "STRING_REQUIRE_UNLOCK_CAMP",
        "STRING_REQUIRE_UNLOCK_MODE",
        "STRING_CONTENT_INFO_BATTLE_PASS",
        "STRING_CONTENT_INFO_SHOP_SHINY_ORB",
        "STRING_CONTENT_INFO_SHOP_DAILY_DEAL",
        "STRING_CONTENT_INFO_SHOP_WEEKLY_DEAL",
        "STRING_CONTENT_INFO_SHOP_MONTHLY_DEAL",
        "POPUP_ALL_INFO",
        "POPUP_HUMAN_INFO",
        "POPUP_BEAST_INFO",
        "POPUP_MACHINE_INFO",
        "STRING_ATK",
        "STRING_DEF",
        "STRING_CRIT",
        "STRING_CRIT_DAMAGE",
        "STRING_HP",
        "STRING_ERR_YOU_HAS_BEEN_SIGNED_OUT",
        "STRING_ERR_YOU_HAVE_LOGGED_IN_ANOTHER_DEVICE",
        "STRING_FORCE_LOG_OUT_DESCRIPTION",
        "STRING_ERR_INVALID_RECEIPT",
        "STRING_ERR_RECEIPT_ALREADY_USED",
        "STRING_ERR_RECEIPT_CANCELLED",
        "STRING_ERR_MISSING_TITLE_GOOGLE_PROPERTIES",
        "STRING_ERR_INVALID_BUNDLE_ID",
        "STRING_ERR_NO_MATCHING_CATALOG_ITEM_FOR_RECEIPT",
        "STRING_ERR_NO_REAL_MONEY_PRICE_FOR_CATALOG_ITEM",
        "STRING_ERR_GOOGLE_SERVICE_ACCOUNT_INVALID",
        "STRING_ERR_INVALID_PRODUCT_FOR_SUBSCRIPTION",
        "STRING_ERR_SUBSCRIPTION_ALREADY_TAKEN",
        "SYSTEM_LANGUAGE_ENGLISH",
        "SYSTEM_LANGUAGE_CHINESESIMPLIFIED",
        "SYSTEM_LANGUAGE_RUSSIAN",
    };
    for (const char* key : used) {
        // GetString marks an unknown key by returning it in angle brackets, so any other result
        // means that the document has the key.
        EXPECT_NE(texts.GetString(key), "<" + std::string(key) + ">") << key;
    }
}

}  // namespace
