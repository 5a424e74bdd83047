/*
 * Maps a language number to the English name of its enumerator, with the plain number as fallback.
 */
#include "framework/localization/SystemLanguage.h"

namespace Brennic::Ui {

std::string LanguageName(SystemLanguage language) {
    // There is no default case, so compilers that check enum switches can warn when a new
    // enumerator lacks a name here.
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
    }
    // Reached by values without an enumerator, which the fixed underlying type allows: 7, for
    // instance, gives "7".
    return std::to_string(static_cast<int32_t>(language));
}

}  // namespace Brennic::Ui
