/*
 * Writes the translated text of one key into up to two labels when enabled, then again from a
 * subscription that lasts until disabling.
 */
#include "framework/localization/LocalizedText.h"

namespace Brennic::Ui {

void LocalizedText::OnEnable() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager)
        return;
    Refresh();
    listening = manager;
    // The handler captures `this`, so OnDisable must remove it before the component goes away.
    subscription = manager->SubscribeLanguageChanged([this](SystemLanguage) { Refresh(); });
}

void LocalizedText::OnDisable() {
    // Uses the remembered manager, not Instance(), because the subscription id belongs to the list
    // that issued it.
    if (LocalizationManager* manager = listening.Get())
        manager->UnsubscribeLanguageChanged(subscription);
    listening = nullptr;
    subscription = {};
}

void LocalizedText::Refresh() {
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager)
        return;
    const std::string text = manager->GetString(key);
    if (Engine::UI::Text* label = textComponent.Get())
        label->text = text;
    if (Engine::UI::Text* label = normalTextComponent.Get())
        label->text = text;
}

}  // namespace Brennic::Ui
