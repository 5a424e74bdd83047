/*
 * Wraps a text in noparse tags and breaks each closing tag inside it. The search uses a lower-case
 * copy, whose offsets fit the original because tolower works byte by byte.
 */
#include "platform/text/RichText.h"

#include <cctype>

namespace Engine::Text {

std::string NoParse(std::string_view text) {
    static constexpr std::string_view kClose = "</noparse>";
    // Tags are matched without regard to case.
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string out = "<noparse>";
    size_t from = 0;
    for (size_t at = lower.find(kClose); at != std::string::npos; at = lower.find(kClose, from)) {
        out.append(text.substr(from, at - from));
        // The zero-width space splits the tag name from "</".
        out.append("</\u200B");
        out.append(text.substr(at + 2, kClose.size() - 2));
        from = at + kClose.size();
    }
    out.append(text.substr(from));
    out.append(kClose);
    return out;
}

}  // namespace Engine::Text
