/*
 * Tests the upper limits in rising order and shortens by integer division: 9999 stays plain, 10000
 * gives "10K", 9,999,999 gives "9999K" and 10,000,000 gives "10M".
 */
#include "framework/widgets/NumberFormatter.h"

namespace Brennic::Ui {

std::string NumberFormatter::NumberFormat(std::int64_t number) {
    if (number < 10000)
        return std::to_string(number);
    if (number <= 9'999'999)
        return std::to_string(number / 1'000) + "K";
    if (number <= 9'999'999'999)
        return std::to_string(number / 1'000'000) + "M";
    return std::to_string(number / 1'000'000'000) + "B";
}

}  // namespace Brennic::Ui
