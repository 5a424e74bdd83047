#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/text/FormatArg.h"

namespace Engine::Text {

// Composite formatting as the game's texts use it, in the invariant culture: "{index[,alignment][:format]}"
// items are replaced by the argument at `index`, formatted as NumberFormat.h describes and padded with
// spaces to `alignment` characters (right-aligned; left-aligned when negative); "{{" and "}}" stand for
// braces. Never fails: an item that is malformed or unclosed, names an argument that is not there, or has
// a format that does not apply to its argument stays in the text as written, and so does a lone "}".
// Texts from servers and documents pass through here.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

}  // namespace Engine::Text
