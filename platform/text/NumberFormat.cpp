/*
 * Turns one FormatArg into text. Texts, characters and bools are written directly, while a finite
 * number becomes a decimal digit string with a scale, the Number that the later steps share.
 * AppendNumber classifies the format, refuses a letter that does not fit before it appends
 * anything, rounds the Number in decimal and hands it to a fixed, scientific, general or custom
 * writer. Hexadecimal is the exception and works on the bits of the argument. Rounding has to come
 * before the sign is written, because a value that rounds to zero loses its minus.
 */
#include "platform/text/NumberFormat.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace Engine::Text {
namespace {

// A decimal number: 0.d1d2d3... x 10^scale, without leading or trailing zero digits (zero: no digits).
struct Number {
    // For example 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;

    // Relies on Trim having run after the last change of the digits; a stored "0" would count as a
    // number other than zero.
    bool IsZero() const { return digits.empty(); }
    int Length() const { return static_cast<int>(digits.size()); }
    // The digit whose place value is 10^(scale - 1 - index), '0' outside the stored digits.
    char DigitAt(int index) const { return index >= 0 && index < Length() ? digits[index] : '0'; }
    // Tests for zero as well, since a Number made from a negative zero has the flag set but no
    // digits.
    bool ShowsMinus() const { return negative && !IsZero(); }
};

// Restores the invariant after the digits change. The scale stays as it is because it counts from
// the front: "1200" with scale 4 becomes "12" with scale 4. When nothing is left, scale and sign
// are reset, so a value rounded away equals a plain zero.
void Trim(Number& n) {
    size_t end = n.digits.find_last_not_of('0');
    n.digits.resize(end == std::string::npos ? 0 : end + 1);
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

// The sign comes separately so that the magnitude of the smallest int64_t fits.
Number FromUnsigned(uint64_t magnitude, bool negative) {
    Number n;
    n.negative = negative;
    if (magnitude == 0)
        return n;
    // The largest 64-bit value has 20 digits.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    n.digits.assign(buffer, result.ptr);
    // Must be taken before Trim, while the length still counts the trailing zeros.
    n.scale = n.Length();
    Trim(n);
    return n;
}

// Parses "d.ddde+XX" (or "de+XX") as written by printf or to_chars in scientific form.
Number FromScientific(const char* text, bool negative) {
    // "1.50e+03" gives the digits "150" and exponent 3, so scale 4, and is trimmed to "15": 0.15 x
    // 10^4.
    Number n;
    n.negative = negative;
    const char* p = text;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            n.digits += *p;
    }
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // One more than the exponent, because the text has one digit before its point and Number has
    // none.
    n.scale = exponent + 1;
    size_t first = n.digits.find_first_not_of('0');
    if (first == std::string::npos)
        n.digits.clear();
    Trim(n);
    return n;
}

// `value` correctly rounded to `significant` digits.
Number FromDouble(double value, int significant) {
    // A comparison with zero would miss the sign of a negative zero.
    bool negative = std::signbit(value);
    if (value == 0)
        return Number{{}, 0, negative};
    char buffer[64];
    // The precision of "%e" counts the digits after the point, hence one less than the significant
    // ones. A carry such as 9.99 to 10.0 is already reflected in the printed exponent.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
    return FromScientific(buffer, negative);
}

// The fewest digits that read back as the same float or double.
Number FromShortest(double value, bool isFloat) {
    bool negative = std::signbit(value);
    if (value == 0)
        return Number{{}, 0, negative};
    char buffer[64];
    // A float has to go through the float overload: 0.1f gives "1e-01" there, while its value
    // widened to double would need digits like 1.0000000149. One byte of the buffer is held back
    // because to_chars writes no terminator and FromScientific needs one.
    auto result = isFloat ? std::to_chars(buffer, buffer + sizeof buffer - 1,
                                          std::fabs(static_cast<float>(value)), std::chars_format::scientific)
                          : std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value),
                                          std::chars_format::scientific);
    *result.ptr = '\0';
    return FromScientific(buffer, negative);
}

// Keeps the first `pos` digits, rounding half away from zero on the next one.
void Round(Number& n, int pos) {
    // The digits beyond the stored ones are zeros, so there is nothing to round.
    if (pos >= n.Length())
        return;
    // The first digit lies at least one place below the one that decides the rounding. With two
    // decimals 0.0004 has scale -3, so `pos` is -1 and the result is zero.
    if (pos < 0) {
        n.digits.clear();
        Trim(n);
        return;
    }
    bool up = n.digits[pos] >= '5';
    n.digits.resize(pos);
    // The carry runs left over the nines, which become trailing zeros and are dropped: "1996" cut
    // to three digits is "199", then "2", with the same scale.
    if (up) {
        int i = pos - 1;
        while (i >= 0 && n.digits[i] == '9')
            --i;
        // Either all kept digits were nines or none were kept. The value becomes the next power of
        // ten, so the scale grows: 0.5 rounded to no decimals has `pos` 0 and turns into "1" with
        // scale 1, which is 1.
        if (i < 0) {
            n.digits = "1";
            n.scale += 1;
        } else {
            n.digits[i] += 1;
            n.digits.resize(i + 1);
        }
    }
    Trim(n);
}

// `minDigits` only pads: with 3, exponent 5 gives "+005", and a longer exponent is written in
// full.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(minDigits - digits.size(), '0');
    out += digits;
}

// Integer part (grouped by three with "," when asked), then `decimals` fraction digits.
void AppendFixed(std::string& out, const Number& n, int decimals, bool group) {
    // The caller has already rounded `n` and written the sign. DigitAt supplies the zeros that
    // were trimmed, so "12" with scale 4 prints 1200.
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i) {
            // `n.scale - i` is the number of integer digits still to come. For 1234567 it is 6 and
            // 3 at the commas, giving 1,234,567.
            if (group && i > 0 && (n.scale - i) % 3 == 0)
                out += ',';
            out += n.DigitAt(i);
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // With a negative scale the index starts below zero and DigitAt yields the leading zeros:
        // 0.05 has scale -1, so index -1 gives '0' and index 0 gives '5'.
        for (int k = 0; k < decimals; ++k)
            out += n.DigitAt(n.scale + k);
    }
}

// Expects `n` rounded to `decimals` + 1 digits and its sign written. 1500 with two decimals and
// three exponent digits reads "1.50E+003".
void AppendScientific(std::string& out, const Number& n, int decimals, char letter, int minExponentDigits) {
    out += n.IsZero() ? '0' : n.digits[0];
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k)
            out += n.DigitAt(k);
    }
    // A zero has scale 0, which would otherwise show as exponent -1.
    AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, letter, minExponentDigits);
}

// The general format: fixed notation unless the decimal exponent is `precision` or more, or below -4.
void AppendGeneral(std::string& out, const Number& n, int precision, char letter) {
    if (n.ShowsMinus())
        out += '-';
    if (n.IsZero()) {
        out += '0';
        return;
    }
    // The scale is one more than the decimal exponent. So 0.0001 (scale -3) stays fixed and
    // 0.00001 (scale -4) becomes "1E-05"; with precision 15, 1e15 (scale 16) becomes "1E+15".
    if (n.scale > precision || n.scale < -3) {
        out += n.digits[0];
        if (n.Length() > 1) {
            out += '.';
            out.append(n.digits, 1);
        }
        AppendExponent(out, n.scale - 1, letter, 2);
        return;
    }
    if (n.scale <= 0) {
        out += "0.";
        // A scale of -3 means three zeros between the point and the first digit: "1" gives 0.0001.
        out.append(-n.scale, '0');
        out += n.digits;
        return;
    }
    for (int i = 0; i < n.scale; ++i)
        out += n.DigitAt(i);
    if (n.Length() > n.scale) {
        out += '.';
        out.append(n.digits, n.scale);
    }
}

bool AppendHex(std::string& out, const FormatArg& value, int precision, bool upper) {
    uint64_t bits = value.IsSigned() ? static_cast<uint64_t>(value.AsInt()) : value.AsUInt();
    // A negative 32-bit value was widened with its sign, so the upper half is cut off: -1 gives
    // eight F digits, not sixteen. Narrower integers also have the Int32 or UInt32 kind and print
    // at 32 bits.
    if (value.kind() == FormatArg::Kind::Int32 || value.kind() == FormatArg::Kind::UInt32)
        bits &= 0xFFFFFFFFull;
    char buffer[20];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    std::string digits(buffer, result.ptr);
    if (upper) {
        for (char& c : digits)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The cast to int matters: precision is -1 when not given, which an unsigned comparison would
    // take for a huge width.
    if (static_cast<int>(digits.size()) < precision)
        out.append(precision - digits.size(), '0');
    out += digits;
    return true;
}

// ---- custom formats ----

const std::string_view kPerMille = "\xE2\x80\xB0";

// Splits at ";" outside quotes and escapes; at most three sections count.
std::vector<std::string_view> Sections(std::string_view format) {
    // The quote and escape rules here have to match those in Analyse and AppendCustom, or the
    // three would disagree on which characters are literal.
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            size_t close = format.find(c, i + 1);
            // An unclosed quote takes the rest of the format, which ends the loop.
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section is added even when empty, so the result has at least one element and index
    // 0 is valid for PickSection.
    sections.push_back(format.substr(start < format.size() ? start : format.size()));
    if (sections.size() > 3)
        sections.resize(3);
    return sections;
}

// Section 1 for negative numbers, 2 for zero; the first one when that section is absent or empty.
size_t PickSection(const std::vector<std::string_view>& sections, size_t wanted) {
    return wanted < sections.size() && !sections[wanted].empty() ? wanted : 0;
}

// What one section asks for. "#,##0.00" has digitCount 6, decimalPos 4, firstZero 3, lastZero 6
// and grouping on.
struct SectionLayout {
    int digitCount = 0;       // '0' and '#' placeholders
    // -1 only while Analyse is scanning; without a point it ends up equal to digitCount.
    int decimalPos = -1;      // placeholders before the decimal point
    // The initial value lies beyond any decimalPos, so a section without '0' demands no integer
    // digits.
    int firstZero = INT_MAX;  // index of the first '0' placeholder
    int lastZero = 0;         // one past the index of the last '0' placeholder
    int scaleAdjust = 0;      // powers of ten from '%', '‰' and scaling commas
    bool grouping = false;
};

SectionLayout Analyse(std::string_view section) {
    SectionLayout s;
    int commaPos = -1;
    int commaCount = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '#':
                ++s.digitCount;
                break;
            case '0':
                if (s.firstZero == INT_MAX)
                    s.firstZero = s.digitCount;
                ++s.digitCount;
                s.lastZero = s.digitCount;
                break;
            case '.':
                if (s.decimalPos < 0)
                    s.decimalPos = s.digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (s.digitCount > 0 && s.decimalPos < 0) {
                    if (commaPos >= 0) {
                        // Adjacent commas add up: "0,," counts two and divides by a million.
                        if (commaPos == s.digitCount) {
                            ++commaCount;
                            break;
                        }
                        // Another placeholder has followed the earlier comma, so that one was for
                        // grouping. Only the latest run of commas can still scale: "#,##0," does
                        // both and shows 1234567 as 1,235.
                        s.grouping = true;
                    }
                    commaPos = s.digitCount;
                    commaCount = 1;
                }
                break;
            case '%':
                s.scaleAdjust += 2;
                break;
            case '\\':
                ++i;
                break;
            case '\'':
            case '"': {
                size_t close = section.find(c, i + 1);
                i = close == std::string_view::npos ? section.size() : close;
                break;
            }
            default:
                if (section.substr(i, kPerMille.size()) == kPerMille) {
                    s.scaleAdjust += 3;
                    // Skips the rest of the multi-byte sign; the loop adds the last step.
                    i += kPerMille.size() - 1;
                }
                break;
        }
    }
    if (s.decimalPos < 0)
        s.decimalPos = s.digitCount;
    if (commaPos >= 0) {
        // Commas right before the decimal point divide by a thousand each; elsewhere they group.
        if (commaPos == s.decimalPos) {
            s.scaleAdjust -= 3 * commaCount;
        } else {
            s.grouping = true;
        }
    }
    return s;
}

// `n` is a copy because scaling and rounding change it.
void AppendCustom(std::string& out, Number n, std::string_view format) {
    const std::vector<std::string_view> sections = Sections(format);
    size_t section = PickSection(sections, n.IsZero() ? 2 : (n.negative ? 1 : 0));
    SectionLayout layout;
    // Runs at most twice. The layout decides the rounding, and the rounding can yield zero, which
    // may call for another section with its own layout: 0.04 in "0.0;-0.0;none" rounds to zero and
    // prints "none". The second pass stops at the zero test.
    for (;;) {
        layout = Analyse(sections[section]);
        if (n.IsZero())
            break;
        // Percent signs and scaling commas only move the decimal point: 0.5 with '%' goes from
        // scale 0 to 2, which is 50.
        n.scale += layout.scaleAdjust;
        // Keeps as many decimals as there are placeholders after the point.
        Round(n, n.scale + layout.digitCount - layout.decimalPos);
        if (!n.IsZero())
            break;
        size_t zeroSection = PickSection(sections, 2);
        if (zeroSection == section)
            break;
        section = zeroSection;
    }

    // The outermost '0' on each side sets the minimum number of digits. "#00.0#" has decimalPos 3,
    // firstZero 1 and lastZero 4, so it asks for two integer digits and one decimal, and 7.5
    // prints as 07.5.
    const int minInt = layout.firstZero < layout.decimalPos ? layout.decimalPos - layout.firstZero : 0;
    const int minFrac = layout.lastZero > layout.decimalPos ? layout.lastZero - layout.decimalPos : 0;
    const int intDigits = n.scale > 0 ? n.scale : 0;
    const int outInt = intDigits > minInt ? intDigits : minInt;
    // A negative scale adds the zeros after the point: 0.05 has one digit and scale -1, so two
    // decimals.
    const int fracDigits = n.Length() - n.scale > 0 ? n.Length() - n.scale : 0;
    const int outFrac = fracDigits > minFrac ? fracDigits : minFrac;

    // `place` is the power of ten of the digit. The comma follows the digits at places 3, 6 and so
    // on, so literals inside the number do not disturb the grouping.
    auto emitIntDigit = [&](int place) {
        out += n.DigitAt(n.scale - 1 - place);
        if (layout.grouping && place > 0 && place % 3 == 0)
            out += ',';
    };

    // The minus sign of a negative number in the first section comes before everything else; the
    // other sections write their own signs.
    if (section == 0 && n.ShowsMinus())
        out += '-';
    const std::string_view text = sections[section];
    int placeholder = 0;
    bool extraPending = true;  // integer digits beyond the placeholders go at the first '0', '#' or '.'
    bool pointSeen = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if ((c == '0' || c == '#' || c == '.') && extraPending) {
            extraPending = false;
            // Places the section has no placeholder for are written first, so large numbers are
            // not cut: 12345 in "00-00" gives "123-45".
            for (int place = outInt - 1; place >= layout.decimalPos; --place)
                emitIntDigit(place);
        }
        switch (c) {
            case '0':
            case '#':
                if (placeholder < layout.decimalPos) {
                    int place = layout.decimalPos - 1 - placeholder;
                    // Placeholders to the left of the number write nothing: 42 in "#,##0" skips
                    // places 3 and 2. Zeros demanded by '0' are already counted in outInt.
                    if (place < outInt)
                        emitIntDigit(place);
                } else {
                    // `f` counts decimals from 1; those past outFrac are optional and vanish, so
                    // 1.5 in "0.0##" stays 1.5.
                    int f = placeholder - layout.decimalPos + 1;
                    if (f <= outFrac)
                        out += n.DigitAt(n.scale + f - 1);
                }
                ++placeholder;
                break;
            case '.':
                // The point appears only if a decimal follows: 3 in "0.##" prints as "3".
                if (!pointSeen && outFrac > 0)
                    out += '.';
                pointSeen = true;
                break;
            // Analyse has already turned the commas into grouping or scaling.
            case ',':
                break;
            case '%':
                out += '%';
                break;
            case '\\':
                if (i + 1 < text.size())
                    out += text[++i];
                break;
            case '\'':
            case '"': {
                size_t close = text.find(c, i + 1);
                size_t end = close == std::string_view::npos ? text.size() : close;
                out.append(text.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            default:
                out += c;
                break;
        }
    }
}

// ---- dispatch ----

struct Standard {
    char letter = 0;     // upper case; 0 for a custom format
    bool lower = false;  // written in lower case ("e", "x", "g")
    int precision = -1;  // -1 when not given
};

// A standard format is one letter and up to two digits: "F2" gives 'F' and 2. Anything else, such
// as "0.00", "N123" or "Fx", leaves letter 0 and is taken as a custom format. The fields are set
// only at the end, so an early return leaves the defaults.
Standard ParseStandard(std::string_view format) {
    Standard s;
    if (format.empty()) {
        s.letter = 'G';
        return s;
    }
    char c = format[0];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter || format.size() > 3)
        return s;
    int precision = -1;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9')
            return s;
        precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
    }
    s.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    s.lower = c >= 'a';
    s.precision = precision;
    return s;
}

// Both kinds of refusal come before the first append, which keeps the promise that false leaves
// `out` unchanged.
bool AppendNumber(std::string& out, const FormatArg& value, std::string_view format) {
    const bool isInteger = value.IsSigned() || value.IsUnsigned();
    const bool isFloat = value.kind() == FormatArg::Kind::Float;
    // Dropping the digits beyond these hides the binary error: 0.1f widened to double comes back
    // as 0.1.
    const int kept = isFloat ? 7 : 15;  // significant digits a float or double is formatted from
    const Standard standard = ParseStandard(format);

    // A lone unknown letter, with or without digits, is refused here instead of being printed as a
    // custom literal.
    switch (standard.letter) {
        case 0:
        case 'D':
        case 'E':
        case 'F':
        case 'G':
        case 'N':
        case 'P':
        case 'R':
        case 'X':
            break;
        default:
            return false;
    }
    if ((standard.letter == 'D' || standard.letter == 'X') && !isInteger)
        return false;
    if (standard.letter == 'R' && isInteger)
        return false;

    // Has to precede the conversion, since FromScientific expects decimal digits. Custom sections
    // do not apply to these values either.
    if (!isInteger && !std::isfinite(value.AsDouble())) {
        double d = value.AsDouble();
        out += std::isnan(d) ? "NaN" : (d < 0 ? "-Infinity" : "Infinity");
        return true;
    }

    auto exact = [&] {
        if (value.IsUnsigned())
            return FromUnsigned(value.AsUInt(), false);
        int64_t v = value.AsInt();
        // Negating in unsigned arithmetic is defined for the smallest int64_t too, where -v would
        // overflow.
        uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        return FromUnsigned(magnitude, v < 0);
    };
    Number n = isInteger ? exact() : FromDouble(value.AsDouble(), kept);

    if (standard.letter == 0) {
        AppendCustom(out, std::move(n), format);
        return true;
    }
    switch (standard.letter) {
        case 'D': {
            if (n.ShowsMinus())
                out += '-';
            // Puts back the zeros that Trim removed: 1200 is "12" plus 4 - 2 zeros. The precision
            // counts digits without the sign, so -5 with "D3" is "-005".
            std::string digits = n.IsZero() ? "0" : n.digits + std::string(n.scale - n.Length(), '0');
            if (static_cast<int>(digits.size()) < standard.precision)
                out.append(standard.precision - digits.size(), '0');
            out += digits;
            return true;
        }
        case 'X':
            return AppendHex(out, value, standard.precision, !standard.lower);
        case 'F':
        case 'N':
        case 'P': {
            const int decimals = standard.precision < 0 ? 2 : standard.precision;
            // Multiplies by 100. Zero is left out because AppendFixed would print a scale of 2 as
            // two integer digits.
            if (standard.letter == 'P' && !n.IsZero())
                n.scale += 2;
            // There are `n.scale` digits before the point, so this keeps `decimals` after it:
            // 2.675 with "F2" keeps three digits of "2675" and becomes 2.68. The sign test must
            // follow, so that -0.001 prints as 0.00.
            Round(n, n.scale + decimals);
            if (n.ShowsMinus())
                out += '-';
            AppendFixed(out, n, decimals, standard.letter != 'F');
            if (standard.letter == 'P')
                out += " %";
            return true;
        }
        case 'E': {
            const int decimals = standard.precision < 0 ? 6 : standard.precision;
            // The kept digits do not suffice, so the original value is converted again, up to 17
            // digits; DigitAt fills any further decimals with zeros.
            if (!isInteger && decimals + 1 > kept)
                n = FromDouble(value.AsDouble(), decimals + 1 > 17 ? 17 : decimals + 1);
            Round(n, decimals + 1);
            if (n.ShowsMinus())
                out += '-';
            AppendScientific(out, n, decimals, standard.lower ? 'e' : 'E', 3);
            return true;
        }
        case 'R': {
            Number shortest = FromShortest(value.AsDouble(), isFloat);
            // The precision only sets where exponents begin here, as the digits are not rounded
            // again. It is raised when the shortest form needs more digits than usual.
            int precision = shortest.Length() <= kept ? kept : (isFloat ? 9 : 17);
            AppendGeneral(out, shortest, precision, 'E');
            return true;
        }
        default: {  // 'G'
            int precision = standard.precision;
            if (isInteger) {
                // An integer without a precision gets its own digit count and so stays in fixed
                // notation. With one it may not: 1234567 with "G3" is "1.23E+06".
                if (precision <= 0)
                    precision = n.scale > 0 ? n.scale : 1;
            } else {
                // "G0" means the same as "G".
                if (precision <= 0)
                    precision = kept;
                int most = isFloat ? 9 : 17;
                if (precision > kept)
                    n = FromDouble(value.AsDouble(), precision < most ? precision : most);
            }
            // Rounding comes before the choice of notation because a carry can raise the scale:
            // 999.9 with "G3" becomes "1" with scale 4, which prints as "1E+03".
            Round(n, precision);
            AppendGeneral(out, n, precision, standard.lower ? 'e' : 'E');
            return true;
        }
    }
}

}  // namespace

bool AppendFormatted(std::string& out, const FormatArg& value, std::string_view format) {
    switch (value.kind()) {
        case FormatArg::Kind::String:
            out += value.AsString();
            return true;
        case FormatArg::Kind::Char:
            out += value.AsChar();
            return true;
        case FormatArg::Kind::Bool:
            out += value.AsInt() ? "True" : "False";
            return true;
        default:
            return AppendNumber(out, value, format);
    }
}

std::string ToString(const FormatArg& value, std::string_view format) {
    std::string out;
    if (!AppendFormatted(out, value, format)) {
        throw std::invalid_argument("the format \"" + std::string(format) +
                                    "\" does not apply to this value");
    }
    return out;
}

}  // namespace Engine::Text
