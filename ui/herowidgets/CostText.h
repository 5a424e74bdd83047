#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading the price texts of the configuration that the hero screens charge by: "ID-amount" pieces
// joined by ";" and the dash-joined numbers of a bag's price. A text that does not read gives none,
// so that a screen offers nothing rather than a wrong price.
namespace Brennic::Ui::InGame::CostText {

// A whole number of at least 0 written in decimal, nothing else.
std::optional<std::int64_t> ParseCount(std::string_view text);
// Splits `text` at `separator`; empty pieces are kept.
std::vector<std::string_view> Split(std::string_view text, char separator);
// "ID-amount;ID-amount" in the text's order; a repeated id keeps the last amount (its first place).
// None for an empty text or any piece that is not an id, one "-" and a count.
std::optional<std::vector<std::pair<std::string, std::int64_t>>> ParseCost(std::string_view text);

}  // namespace Brennic::Ui::InGame::CostText
