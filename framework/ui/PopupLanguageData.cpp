/*
 * Ties one toggle to a place in the supported languages and reports that index to the owning popup
 * when the toggle is turned on.
 */
#include "framework/ui/PopupLanguageData.h"

#include <cctype>
#include <string>

#include "framework/ui/PopupLanguageScene.h"
#include "framework/ui/UiTexts.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Brennic::Ui {

void PopupLanguageData::Init(PopupLanguageScene& scene) {
    sceneRef = &scene;
    if (Engine::UI::Toggle* toggle = ToggleData.Get())
        toggle->onValueChanged.AddListener([this](bool isOn) { OnToggleChange(isOn); });
}

void PopupLanguageData::SetData(SystemLanguage language, int index) {
    std::string key = "SYSTEM_LANGUAGE_" + LanguageName(language);
    // The cast to unsigned char is needed because toupper is undefined for negative char values. A
    // name "Thai" gives the key "SYSTEM_LANGUAGE_THAI".
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (Engine::UI::Text* label = textData.Get())
        label->text = Localize(key);
    languageIndex = index;
}

void PopupLanguageData::OnToggleChange(bool isOn) {
    // Choosing one row may turn another off; only the newly ticked one reports.
    if (!isOn)
        return;
    if (PopupLanguageScene* scene = sceneRef.Get())
        scene->OnToggleActive(languageIndex);
}

}  // namespace Brennic::Ui
