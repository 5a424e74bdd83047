/*
 * Both lookups ask the same manager and differ only in the fallback used when no manager exists;
 * with a manager, GetString alone decides the answer, even for an unknown key.
 */
#include "framework/ui/UiTexts.h"

#include "framework/localization/LocalizationManager.h"

namespace Brennic::Ui {

std::string Localize(std::string_view key) {
    if (const LocalizationManager* texts = LocalizationManager::Instance())
        return texts->GetString(key);
    return std::string(key);
}

std::string LocalizedOrEnglish(std::string_view key, std::string_view english) {
    if (const LocalizationManager* texts = LocalizationManager::Instance())
        return texts->GetString(key);
    return std::string(english);
}

}  // namespace Brennic::Ui
