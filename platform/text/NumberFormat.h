#pragma once

#include <string>
#include <string_view>

#include "platform/text/FormatArg.h"

namespace Engine::Text {

// Writes `value` with a .NET-style numeric format in the invariant culture ("." decimals, "," groups):
// - standard: "D[n]" (integers only), "E[n]", "F[n]", "G[n]", "N[n]", "P[n]" ("n %": 0.5 -> "50.00 %"),
//   "R" (floats only), "X[n]" (integers only), with at most two precision digits;
// - custom: "0", "#", ".", ",", "%", "‰", "\c", quoted literals, and ";" sections (positive; negative;
//   zero), as in "{0:00}", "{0:0.##}", "{0:0.#%}";
// - empty: the general format.
// A float keeps 7 significant digits and a double 15 (more only when "G" or "E" asks for more), and is then
// rounded half away from zero at the requested place (so 0.125 with "F2" is "0.13" and 2.5 with "F0" is "3");
// a result that rounds to zero has no minus sign. NaN and infinities read "NaN", "Infinity", "-Infinity".
// Bools read "True"/"False"; texts and characters ignore the format.
// Returns false, appending nothing, when the format does not apply (an unknown letter, "D" on a float).
bool AppendFormatted(std::string& out, const FormatArg& value, std::string_view format);

// The text of `value` in `format` (see AppendFormatted); an inapplicable format is a programming error
// and throws std::invalid_argument.
std::string ToString(const FormatArg& value, std::string_view format = {});

}  // namespace Engine::Text
