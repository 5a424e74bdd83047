#pragma once

#include <cstdint>
#include <string>

namespace Brennic::Ui {

// The short count texts of currency counters and item cells (the HUD's number format).
class NumberFormatter {
public:
    NumberFormatter() = delete;

    // Truncates, never rounds: below 10000 (or negative) the plain digits; up to 9,999,999 the digits
    // without the last three and "K"; up to 9,999,999,999 without the last six and "M"; above that
    // without the last nine and "B". 15000 gives "15K", 12,345,678 "12M".
    static std::string NumberFormat(std::int64_t number);
};

}  // namespace Brennic::Ui
