#include "platform/text/Format.h"

#include <cstdint>
#include <cstring>

#include "platform/text/NumberFormat.h"

namespace Engine::Text {
namespace {

constexpr int kLimit = 1000000;  // largest index or alignment accepted

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a decimal number below kLimit at `i`; false when there is none or it is too large.
bool ReadNumber(std::string_view text, size_t& i, int& value) {
    if (i >= text.size() || !IsDigit(text[i]))
        return false;
    value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        if (value >= kLimit)
            return false;
        ++i;
    }
    return true;
}

// Whether one of the eight bytes of `word` is `byte`.
bool HasByte(uint64_t word, unsigned char byte) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    const uint64_t x = word ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHighs) != 0;
}

// The end of the literal run that starts at `i`: the next brace, or the end of the text. It looks at
// eight characters at a time, so that a text without items costs little more than its copy.
size_t LiteralEnd(std::string_view text, size_t i) {
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if (HasByte(word, '{') || HasByte(word, '}'))
            break;
    }
    while (i < text.size() && text[i] != '{' && text[i] != '}')
        ++i;
    return i;
}

void SkipSpaces(std::string_view text, size_t& i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
}

// Formats the item that starts with the "{" at `start`; on success appends it and sets `next` past its "}".
bool TryItem(std::string_view text, size_t start, std::span<const FormatArg> args, std::string& out,
             size_t& next) {
    size_t i = start + 1;
    int index = 0;
    if (!ReadNumber(text, i, index))
        return false;
    SkipSpaces(text, i);
    int alignment = 0;
    if (i < text.size() && text[i] == ',') {
        ++i;
        SkipSpaces(text, i);
        bool left = i < text.size() && text[i] == '-';
        if (left)
            ++i;
        if (!ReadNumber(text, i, alignment))
            return false;
        if (left)
            alignment = -alignment;
        SkipSpaces(text, i);
    }
    std::string_view format;
    if (i < text.size() && text[i] == ':') {
        size_t begin = ++i;
        while (i < text.size() && text[i] != '}' && text[i] != '{')
            ++i;
        format = text.substr(begin, i - begin);
    }
    if (i >= text.size() || text[i] != '}')
        return false;
    if (static_cast<size_t>(index) >= args.size())
        return false;

    std::string piece;
    if (!AppendFormatted(piece, args[index], format))
        return false;
    size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    // Width counts bytes, which is characters for the digits, signs and ASCII texts that get aligned.
    if (piece.size() < width && alignment > 0)
        out.append(width - piece.size(), ' ');
    out += piece;
    if (piece.size() < width && alignment < 0)
        out.append(width - piece.size(), ' ');
    next = i + 1;
    return true;
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '{' || c == '}') {
            if (i + 1 < format.size() && format[i + 1] == c) {
                out += c;
                i += 2;
                continue;
            }
            size_t next = 0;
            if (c == '{' && TryItem(format, i, args, out, next)) {
                i = next;
                continue;
            }
            out += c;
            ++i;
            continue;
        }
        const size_t run = LiteralEnd(format, i + 1);
        out.append(format.data() + i, run - i);
        i = run;
    }
    return out;
}

}  // namespace Engine::Text
