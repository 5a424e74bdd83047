/*
 * Strict reading of price texts, in which one bad piece voids the whole text. ParseCost cuts the
 * text at ";" and each piece at "-" through Split, then has ParseCount read the part after the
 * dash. The pieces are views into the caller's text and must not outlive it; ParseCost copies the
 * ids into strings before returning.
 */
#include "ui/herowidgets/CostText.h"

#include <algorithm>
#include <charconv>

namespace Brennic::Ui::InGame::CostText {

std::optional<std::int64_t> ParseCount(std::string_view text) {
    // The digit test comes first because from_chars alone would accept "-5".
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With digits only, what still fails here is a number too large for 64 signed bits.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return pieces;
}

std::optional<std::vector<std::pair<std::string, std::int64_t>>> ParseCost(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::vector<std::pair<std::string, std::int64_t>> cost;
    // A trailing ";" leaves an empty last piece, which splits into one part and so rejects the
    // text.
    for (std::string_view piece : Split(text, ';')) {
        const std::vector<std::string_view> parts = Split(piece, '-');
        if (parts.size() != 2 || parts[0].empty())
            return std::nullopt;
        const std::optional<std::int64_t> amount = ParseCount(parts[1]);
        if (!amount)
            return std::nullopt;
        // "A-5;B-2;A-7" gives A 7, then B 2.
        auto same = std::find_if(cost.begin(), cost.end(),
                                 [&](const auto& entry) { return entry.first == parts[0]; });
        if (same != cost.end())
            same->second = *amount;
        else
            cost.emplace_back(std::string(parts[0]), *amount);
    }
    return cost;
}

}  // namespace Brennic::Ui::InGame::CostText
