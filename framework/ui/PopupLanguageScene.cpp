/*
 * Lists the supported languages as toggle rows and applies the chosen one on confirmation. OnAwake
 * builds the rows, OnActive ticks the saved language, OnToggleActive merely records a choice in
 * currentSelectLanguage, and OnTapConfirmButton saves it and switches the texts. Rows report an
 * index into SupportedLanguages, not a language.
 */
#include "framework/ui/PopupLanguageScene.h"

#include <algorithm>

#include "framework/localization/LocalizationManager.h"
#include "framework/profile/GameServices.h"
#include "framework/scenes/Global.h"
#include "framework/ui/PopupLanguageData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace Brennic::Ui {

std::string PopupLanguageScene::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupLanguage);
}

void PopupLanguageScene::OnAwake() {
    PopupLanguageData* source = rowTemplate.Get();
    // The model row carries no language, so it must not show up among the copies.
    if (source)
        source->gameObject().SetActive(false);
    if (source && rowTemplateSource) {
        Engine::Transform* parent = source->transform().parent();
        const auto& languages = LocalizationManager::SupportedLanguages;
        for (size_t i = 0; i < languages.size(); ++i) {
            Engine::GameObject& copy = Engine::Instantiate(*rowTemplateSource, parent);
            auto* row = copy.GetComponent<PopupLanguageData>();
            if (!row)
                continue;
            row->Init(*this);
            row->SetData(languages[i], static_cast<int>(i));
            // The shared group makes the ticks exclusive, so choosing one row unticks the previous
            // one.
            if (Engine::UI::Toggle* toggle = row->ToggleData.Get())
                toggle->SetGroup(toggleGroup.Get());
            // Not the final visibility: OnActive sets it again from hiddenLanguages at each
            // opening.
            copy.SetActive(true);
            listPopupLanguageDatas.emplace_back(row);
        }
    } else {
        Engine::Log::Error("PopupLanguageScene: no row template; the popup lists no language");
    }
    if (Engine::UI::Button* confirm = confirmButton.Get())
        confirm->onClick.AddListener([this] { OnTapConfirmButton(); });
    if (Engine::UI::Button* close = closeButton.Get())
        close->onClick.AddListener([this] { OnTapCloseButton(); });
}

// Falls back in order from the settings to the text manager to English. OnActive and the confirm
// tap both ask here, so they compare against the same source.
SystemLanguage PopupLanguageScene::SavedLanguage() {
    if (const Game::Profile::ProfileData* settings = GameServices::ProfileData())
        return settings->CurrentLanguage;
    if (const LocalizationManager* texts = LocalizationManager::Instance())
        return texts->CurrentLanguage();
    return SystemLanguage::English;
}

void PopupLanguageScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    const SystemLanguage saved = SavedLanguage();
    const auto& languages = LocalizationManager::SupportedLanguages;
    for (size_t i = 0; i < listPopupLanguageDatas.size() && i < languages.size(); ++i) {
        PopupLanguageData* row = listPopupLanguageDatas[i].Get();
        if (!row)
            continue;
        if (Engine::UI::Toggle* toggle = row->ToggleData.Get())
            toggle->SetIsOn(languages[i] == saved);
        const bool hidden =
            std::find(hiddenLanguages.begin(), hiddenLanguages.end(), languages[i]) != hiddenLanguages.end();
        row->gameObject().SetActive(!hidden);
    }
    // Assigned after the loop so that the saved language wins even if SetIsOn has raised a row's
    // listener and changed the choice. With a hidden language saved and no row tapped, confirming
    // therefore changes nothing.
    currentSelectLanguage = saved;
}

void PopupLanguageScene::OnToggleActive(int index) {
    const auto& languages = LocalizationManager::SupportedLanguages;
    // An index outside the list leaves the previous choice in place.
    if (index < 0 || static_cast<size_t>(index) >= languages.size())
        return;
    currentSelectLanguage = languages[static_cast<size_t>(index)];
}

void PopupLanguageScene::OnTapConfirmButton() {
    // An unchanged choice skips both the save and the relabelling; the popup just closes.
    if (currentSelectLanguage != SavedLanguage()) {
        if (Game::Profile::ProfileData* settings = GameServices::ProfileData()) {
            settings->CurrentLanguage = currentSelectLanguage;
            GameServices::SaveData();
        } else {
            Engine::Log::Warning(
                "PopupLanguageScene: no local settings are loaded; the language is not saved");
        }
        // Stands outside the settings branch, so the texts switch even when there were no settings
        // to save to.
        if (LocalizationManager* texts = LocalizationManager::Instance())
            texts->SetCurrentLanguage(currentSelectLanguage);
    }
    OnKeyBack();
}

// Leaves without applying the choice; the next OnActive resets it to the saved language.
void PopupLanguageScene::OnTapCloseButton() {
    OnKeyBack();
}

}  // namespace Brennic::Ui
