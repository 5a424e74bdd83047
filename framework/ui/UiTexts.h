#pragma once

#include <string>
#include <string_view>

namespace Brennic::Ui {

// The text of `key` in the current language; the key itself while the texts are not loaded.
std::string Localize(std::string_view key);

// The text of `key` in the current language, or `english` (the built-in words) while the texts
// are not loaded yet: for the boxes that can appear before the localisation document arrives.
std::string LocalizedOrEnglish(std::string_view key, std::string_view english);

}  // namespace Brennic::Ui
