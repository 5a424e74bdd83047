/*
 * Follows a LocalizedText component from the moment its object is enabled through language changes
 * to its destruction. Tests load a one-row document into LocalizationManager, build a label with
 * two text components, and read what those components show. The order of the two steps matters: a
 * label enabled before the texts are loaded keeps its own text.
 */
#include "framework/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include "model/texts/LocalizationConfig.h"
#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

using Brennic::Server::LocalizationConfig;
using Brennic::Ui::LocalizationManager;
using Brennic::Ui::LocalizedText;
using Brennic::Ui::SystemLanguage;

class LocalizedTextTest : public Engine::Testing::WorldTest {
protected:
    void StartTexts() {
        // The document is local and ends with this method, so later language changes rely on what
        // the manager took from it during Init.
        LocalizationConfig document;
        document.LocalizationConfigData.push_back(
            {.key = "STRING_OK", .english = "OK", .french = "D'accord", .german = "Gut"});
        LocalizationManager::Init(&document);
    }

    // A label object with a rich and a plain label, built inactive and then shown.
    LocalizedText& MakeLabel(const char* key) {
        Engine::GameObject& object = world().CreateObject("Label", nullptr, true);
        // Keeps the component from being enabled before its key and both text components are set;
        // the activation at the end is what makes it write the label.
        object.SetActive(false);
        rich = &object.AddComponent<Engine::UI::Text>();
        plain = &object.AddComponent<Engine::UI::Text>();
        // A marker that stands in no document: reading it back means that the component wrote
        // nothing.
        rich->text = plain->text = "as built";
        auto& localized = object.AddComponent<LocalizedText>();
        localized.SetKey(key);
        localized.textComponent = rich;
        localized.normalTextComponent = plain;
        object.SetActive(true);
        return localized;
    }

    // These point to the labels of the latest MakeLabel call; a second call in one test replaces
    // them.
    Engine::UI::Text* rich = nullptr;
    Engine::UI::Text* plain = nullptr;
};

TEST_F(LocalizedTextTest, LabelsOnEnableAndFollowsLanguageChanges) {
    StartTexts();
    MakeLabel("STRING_OK");
    EXPECT_EQ(rich->text, "OK");
    EXPECT_EQ(plain->text, "OK");
    LocalizationManager::Instance()->SetCurrentLanguage(SystemLanguage::French);
    EXPECT_EQ(rich->text, "D'accord");
    EXPECT_EQ(plain->text, "D'accord");
}

TEST_F(LocalizedTextTest, ADisabledLabelCatchesUpWhenEnabledAgain) {
    StartTexts();
    LocalizedText& label = MakeLabel("STRING_OK");
    label.gameObject().SetActive(false);
    LocalizationManager::Instance()->SetCurrentLanguage(SystemLanguage::German);
    // While disabled the label misses the change to German, so the old English text is still
    // there.
    EXPECT_EQ(rich->text, "OK");
    label.gameObject().SetActive(true);
    EXPECT_EQ(rich->text, "Gut");
}

TEST_F(LocalizedTextTest, MissingPiecesAreHarmless) {
    MakeLabel("STRING_OK");  // enabled before the texts are loaded: keeps its text
    EXPECT_EQ(rich->text, "as built");

    StartTexts();
    LocalizedText& label = MakeLabel("STRING_NOWHERE");
    // Removed after the label was enabled, so the next language change has to skip the null
    // component and still update the other.
    label.normalTextComponent = nullptr;
    LocalizationManager::Instance()->SetCurrentLanguage(SystemLanguage::French);
    EXPECT_EQ(rich->text, "<STRING_NOWHERE>");

    world().DestroyImmediate(label.gameObject());  // a destroyed label leaves the lookup
    LocalizationManager::Instance()->SetCurrentLanguage(SystemLanguage::German);
}

}  // namespace
