#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/localization/SystemLanguage.h"
#include "framework/scenes/Controller.h"
#include "platform/core/Template.h"

namespace Engine::UI {
class Button;
class ToggleGroup;
}  // namespace Engine::UI

namespace Brennic::Ui {

class PopupLanguageData;

// The language popup "s_popupLanguage": one toggle row per supported language (those in
// `hiddenLanguages` are not shown), the saved language ticked at every opening; confirming a
// different language saves it in the local settings and switches the texts, which relabels every
// localised label at once. Its rows are labelled once, when the scene is first loaded.
class PopupLanguageScene final : public Rpg::SceneManager::Controller {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> confirmButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    // The hidden row inside the list, and the template its copies are made from.
    Engine::Ref<PopupLanguageData> rowTemplate;
    Engine::TemplatePtr rowTemplateSource;
    Engine::Ref<Engine::UI::ToggleGroup> toggleGroup;
    std::vector<SystemLanguage> hiddenLanguages = {
        SystemLanguage::Thai, SystemLanguage::Japanese, SystemLanguage::ChineseSimplified,
        SystemLanguage::ChineseTraditional, SystemLanguage::Korean};

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<PopupLanguageData>> listPopupLanguageDatas;
    SystemLanguage currentSelectLanguage = SystemLanguage::English;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;

    void OnToggleActive(int index);
    void OnTapConfirmButton();
    void OnTapCloseButton();

private:
    // The language the local settings hold; the current text language while no settings are loaded.
    static SystemLanguage SavedLanguage();
};

}  // namespace Brennic::Ui
