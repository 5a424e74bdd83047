#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/enum.hpp>

namespace Brennic::Ui {

// The platform's system-language numbers of the display languages; the local settings file stores
// them as plain numbers, so any other number may appear there as well.
enum class SystemLanguage : int32_t {
    English = 10,
    French = 14,
    German = 15,
    Indonesian = 20,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    Thai = 36,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
};
BOOST_DESCRIBE_ENUM(SystemLanguage, English, French, German, Indonesian, Japanese, Korean, Portuguese,
                    Russian, Spanish, Thai, Vietnamese, ChineseSimplified, ChineseTraditional)

// The language's name ("English", "ChineseSimplified"); a number outside the list is named by its
// decimal value.
std::string LanguageName(SystemLanguage language);

}  // namespace Brennic::Ui
