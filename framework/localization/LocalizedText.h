#pragma once

#include <string>

#include "framework/localization/LocalizationManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui {

// Puts the text of one localisation key into its labels while its object is enabled, and again at
// every language change. Builders set the key and the labels before the object wakes.
class LocalizedText final : public Engine::Component {
public:
    const std::string& Key() const { return key; }
    // Takes effect at the next enabling or language change.
    void SetKey(std::string value) { key = std::move(value); }

    Engine::Ref<Engine::UI::Text> textComponent;        // optional rich-text label
    Engine::Ref<Engine::UI::Text> normalTextComponent;  // optional plain label

protected:
    // Labels the text and follows language changes; before the texts are loaded there is no lookup
    // to ask, so the labels keep what they show.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string key;
    Engine::Ref<LocalizationManager> listening;
    Engine::ListenerId subscription;
};

}  // namespace Brennic::Ui
