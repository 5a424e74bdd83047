#pragma once

#include "framework/localization/SystemLanguage.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine::UI {
class Text;
class Toggle;
}  // namespace Engine::UI

namespace Brennic::Ui {

class PopupLanguageScene;

// One row of the language popup: a toggle and the language's name, made from the row template.
class PopupLanguageData final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Toggle> ToggleData;
    Engine::Ref<Engine::UI::Text> textData;
    Engine::Ref<PopupLanguageScene> sceneRef;
    int languageIndex = 0;

    // Belongs to `scene` from now on and reports its toggle to it; call once.
    void Init(PopupLanguageScene& scene);
    // Labels the row with the text of "SYSTEM_LANGUAGE_" and the language's name in capitals, in the
    // current language, and remembers its place in the supported languages.
    void SetData(SystemLanguage language, int index);
    // A toggle turned on chooses the row's language; turned off it does nothing.
    void OnToggleChange(bool isOn);
};

}  // namespace Brennic::Ui
