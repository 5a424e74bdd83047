/*
 * Splits a span of seconds into clock parts by whole division and remainder: 191340 gives 2 days,
 * 5 hours and 9 minutes.
 */
#include "ui/widgets/CountdownText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/text/Format.h"

namespace Brennic::Ui::InGame {

std::string CountdownText(const std::string& label, double seconds) {
    // NaN and infinite spans also read as zero.
    const double span = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    // The cap comes before the cast because converting a double beyond the int64_t range is
    // undefined.
    const auto whole = static_cast<int64_t>(std::floor(std::min(span, 9.2e15)));
    const int64_t days = whole / 86400;
    const int hours = static_cast<int>(whole / 3600 % 24);
    const int minutes = static_cast<int>(whole / 60 % 60);
    const int secs = static_cast<int>(whole % 60);
    if (span / 86400.0 > 1.0)
        return Engine::Text::Format("{0} {1:D2}d:{2:D2}h:{3:D2}m", label, days, hours, minutes);
    return Engine::Text::Format("{0} {1:D2}h:{2:D2}m:{3:D2}s", label, hours, minutes, secs);
}

}  // namespace Brennic::Ui::InGame
