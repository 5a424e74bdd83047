/*
 * Opens the real language popup over an idle tab and follows a choice from the saved profile
 * through the rows to the labels on screen and back to the save file. Save puts a language in
 * place before Open, ToggleOf and Tap act as the player, and Closed waits until the popup has left
 * the stack. The tests compare the file, the localization manager and the greeting label, so a
 * change that reaches just one of them is caught. The popup object outlives its closing, and later
 * openings use it again.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/profile/GameServices.h"
#include "framework/ui/FrameworkResources.h"
#include "framework/ui/PopupLanguageData.h"
#include "framework/ui/PopupLanguageScene.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/core/Template.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/framework/scenes/ScreenTest.h"

namespace Screens::Testing {
namespace {

using Brennic::Ui::LocalizationManager;
using Brennic::Ui::LocalizedText;
using Brennic::Ui::PopupLanguageScene;
using Brennic::Ui::SystemLanguage;

constexpr const char* kPopup = "s_popupLanguage";

// The idle tab up, the texts in English, French and German, the settings loaded with `saved` as
// their language, and a label elsewhere on screen that follows the language.
class LanguagePopupTest : public ScreenTest {
protected:
    // The popup's resources are registered before the screens start. The texts come before the
    // greeting is instantiated.
    LanguagePopupTest() {
        Brennic::Ui::RegisterFrameworkResources(world());
        StartWithIdleTab();
        Brennic::Server::LocalizationConfig document;
        for (const char* name :
             {"ENGLISH", "VIETNAMESE", "FRENCH", "PORTUGUESE", "SPANISH", "THAI", "GERMAN", "JAPANESE",
              "CHINESESIMPLIFIED", "CHINESETRADITIONAL", "KOREAN", "INDONESIAN", "RUSSIAN"}) {
            const std::string key = std::string("SYSTEM_LANGUAGE_") + name;
            // Each text is its key with a language prefix, so a label tells both which row it is
            // and which language it was made in: "de:SYSTEM_LANGUAGE_FRENCH" is the French row in
            // German.
            document.LocalizationConfigData.push_back(
                {.key = key, .english = "en:" + key, .french = "fr:" + key, .german = "de:" + key});
        }
        document.LocalizationConfigData.push_back(
            {.key = "STRING_HELLO", .english = "Hello", .french = "Bonjour", .german = "Hallo"});
        LocalizationManager::Init(&document);

        auto labelled = Engine::MakeUITemplate("Greeting", [](Engine::GameObject& root) {
            auto& text = root.AddComponent<Engine::UI::Text>();
            auto& localized = root.AddComponent<LocalizedText>();
            localized.SetKey("STRING_HELLO");
            localized.textComponent = &text;
        });
        greeting = Engine::Instantiate(labelled).GetComponent<Engine::UI::Text>();
    }

    // The first Init provides profile data to change, and the language must be written out before
    // the second Init, which reads it back and makes it current.
    void Save(SystemLanguage language) {
        GameServices::Init();
        GameServices::ProfileData()->CurrentLanguage = language;
        GameServices::SaveData();
        GameServices::Init();  // applies it
    }
    // Read in binary so that two calls can be compared byte for byte. A file that cannot be opened
    // gives an empty string.
    std::string File() {
        std::ifstream in(dataPath() / "localSave.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    PopupLanguageScene& Open() {
        Run(manager().Popup(kPopup));
        return *dynamic_cast<PopupLanguageScene*>(manager().RegisteredController(kPopup));
    }
    // A row's languageIndex is a position in SupportedLanguages, so the lookup goes through that
    // table and not through the row's place in the list. Hidden rows are found too, because the
    // list holds all 13.
    Engine::UI::Toggle& ToggleOf(PopupLanguageScene& popup, SystemLanguage language) {
        for (const auto& row : popup.listPopupLanguageDatas) {
            if (LocalizationManager::SupportedLanguages[static_cast<size_t>(row->languageIndex)] == language)
                return *row->ToggleData;
        }
        throw std::runtime_error("no row");
    }
    void Tap(const char* button) {
        Engine::UI::Tap(*FindByPath(std::string(kPopup) + "/Canvas/Box/" + button));
    }
    void Closed() {
        RunUntil([&] { return StackKeys().empty(); }, 60, "the popup to close");
    }

    Engine::UI::Text* greeting = nullptr;
};

// All 13 languages get a row, but five stay hidden: Thai, Japanese, both Chinese ones and Korean.
// The rows are read from the popup's own list, so this covers both the order and that German alone
// is ticked, hidden rows included.
TEST_F(LanguagePopupTest, TheSavedLanguageIsTickedAndEightRowsShowInOrder) {
    Save(SystemLanguage::German);
    PopupLanguageScene& popup = Open();
    ASSERT_EQ(popup.listPopupLanguageDatas.size(), 13u);
    std::vector<std::string> shown;
    std::vector<std::string> ticked;
    for (const auto& row : popup.listPopupLanguageDatas) {
        const std::string label = row->textData->text;
        if (row->gameObject().activeInHierarchy())
            shown.push_back(label);
        if (row->ToggleData->isOn())
            ticked.push_back(label);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"de:SYSTEM_LANGUAGE_ENGLISH", "de:SYSTEM_LANGUAGE_VIETNAMESE",
                                        "de:SYSTEM_LANGUAGE_FRENCH", "de:SYSTEM_LANGUAGE_PORTUGUESE",
                                        "de:SYSTEM_LANGUAGE_SPANISH", "de:SYSTEM_LANGUAGE_GERMAN",
                                        "de:SYSTEM_LANGUAGE_INDONESIAN", "de:SYSTEM_LANGUAGE_RUSSIAN"}));
    EXPECT_EQ(ticked, std::vector<std::string>{"de:SYSTEM_LANGUAGE_GERMAN"});
    EXPECT_FALSE(FindByPath(std::string(kPopup) + "/Canvas/Box/List/Row")->activeSelf());
}

TEST_F(LanguagePopupTest, ClosingKeepsTheLanguageAndConfirmingSwitchesEveryLabelBeforeTheClose) {
    Save(SystemLanguage::German);
    const std::string savedFile = File();
    PopupLanguageScene& popup = Open();
    // Ticking French must untick German, but it changes nothing beyond the popup until Confirm.
    Engine::UI::Tap(ToggleOf(popup, SystemLanguage::French).gameObject());
    EXPECT_EQ(popup.currentSelectLanguage, SystemLanguage::French);
    EXPECT_FALSE(ToggleOf(popup, SystemLanguage::German).isOn());
    Tap("Close");
    Closed();
    EXPECT_EQ(File(), savedFile);
    EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage(), SystemLanguage::German);
    EXPECT_EQ(greeting->text, "Hallo");

    // The reference from the first opening stays in use, as the same popup comes back. Its ticks
    // have to be set again from the current language, or the abandoned French choice would still
    // show.
    Open();
    EXPECT_TRUE(ToggleOf(popup, SystemLanguage::German).isOn());
    EXPECT_FALSE(ToggleOf(popup, SystemLanguage::French).isOn());
    EXPECT_EQ(popup.currentSelectLanguage, SystemLanguage::German);

    Engine::UI::Tap(ToggleOf(popup, SystemLanguage::French).gameObject());
    std::vector<std::string> stackAtSwitch;
    std::string greetingAtSwitch;
    // Records the state at the very moment of the switch. Looking after Closed could not tell
    // whether the labels changed before or after the popup went away.
    LocalizationManager::Instance()->SubscribeLanguageChanged([&](SystemLanguage) {
        stackAtSwitch = StackKeys();
        greetingAtSwitch = greeting->text;
    });
    Tap("Confirm");
    // Every label had switched while the popup was still up.
    EXPECT_EQ(stackAtSwitch, std::vector<std::string>{kPopup});
    EXPECT_EQ(greetingAtSwitch, "Bonjour");
    Closed();
    // Loads the profile again from storage, so the next check proves that French was saved and not
    // just held in memory.
    GameServices::LoadData();
    EXPECT_EQ(GameServices::ProfileData()->CurrentLanguage, SystemLanguage::French);
    // The rows keep the language they were made in.
    EXPECT_EQ(popup.listPopupLanguageDatas[0]->textData->text, "de:SYSTEM_LANGUAGE_ENGLISH");
}

TEST_F(LanguagePopupTest, ConfirmingTheSameLanguageWritesNothing) {
    struct Case {
        const char* name;
        SystemLanguage saved;
    };
    // Thai's row is hidden: it stays ticked without being shown, and confirming keeps it.
    for (const Case& c :
         std::vector<Case>{{"German", SystemLanguage::German}, {"hidden Thai", SystemLanguage::Thai}}) {
        // Both cases share one world, so the Thai round opens the popup that the German round
        // closed.
        SCOPED_TRACE(c.name);
        Save(c.saved);
        PopupLanguageScene& popup = Open();
        Engine::UI::Toggle& toggle = ToggleOf(popup, c.saved);
        EXPECT_TRUE(toggle.isOn());
        EXPECT_EQ(toggle.gameObject().activeInHierarchy(), c.saved != SystemLanguage::Thai);
        // With the save file deleted first, any write by Confirm would bring it back, so its
        // absence afterwards shows that nothing was written.
        GameServices::DeleteData();
        Tap("Confirm");
        Closed();
        EXPECT_FALSE(world().files().Exists("/localSave.json"));
        EXPECT_EQ(LocalizationManager::Instance()->CurrentLanguage(), c.saved);
    }
}

}  // namespace
}  // namespace Screens::Testing
