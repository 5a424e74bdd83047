#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Engine::Text {

// The parts of `text` between any of the `separators` characters, in order, empty parts kept
// ("a;;b" gives "a", "", "b"; "" gives one empty part). The parts view `text`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);

// A decimal integer in the invariant culture ("-12"), the whole text; none for anything else,
// including a value outside the range of int.
std::optional<int> ParseInt(std::string_view text);

// A finite decimal number with "." as the separator ("1.5", "-0.25", "3", "2e-3"), the whole text,
// rounded to the nearest single-precision value; none for anything else ("1,5", "", "inf", "nan",
// "1e99").
std::optional<float> ParseFloat(std::string_view text);

}  // namespace Engine::Text
