/*
 * Turns an end time in Unix milliseconds into a countdown text. Remaining gives the ticks left,
 * Hours or Days spells them out, and Wrap sets the result into a localized sentence.
 */
#include "ui/store/OfferCountdown.h"

#include <algorithm>

#include "framework/localization/LocalizationManager.h"
#include "platform/core/DateTime.h"
#include "platform/text/Format.h"
#include "server/clock/TimeManager.h"
#include "server/rules/Utilities.h"

namespace Brennic::Ui::OfferCountdown {

namespace {
using Engine::DateTime;
}

std::int64_t Now() {
    Server::TimeManager* time = Server::TimeManager::Instance();
    return time ? time->GetDateTimeNow() : 0;
}

std::int64_t Remaining(std::int64_t unixMs) {
    return std::max<std::int64_t>(0, Rpg::Utils::Utilities::FromUnixMsToTick(unixMs) - Now());
}

std::string Hours(std::int64_t ticks) {
    const std::int64_t seconds = std::max<std::int64_t>(0, ticks) / DateTime::TicksPerSecond;
    // The hours are not wrapped at 24: 90061 seconds read "25h:01m:01s", where Days gives
    // "01d:01h:01m:01s".
    return Engine::Text::Format("{0:D2}h:{1:D2}m:{2:D2}s", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string Days(std::int64_t ticks) {
    const std::int64_t seconds = std::max<std::int64_t>(0, ticks) / DateTime::TicksPerSecond;
    return Engine::Text::Format("{0:D2}d:{1:D2}h:{2:D2}m:{3:D2}s", seconds / 86400, seconds / 3600 % 24,
                                seconds / 60 % 60, seconds % 60);
}

std::string Wrap(const char* key, const std::string& span) {
    LocalizationManager* texts = LocalizationManager::Instance();
    // Without a localization manager the bare span is returned, so the time itself still shows.
    return texts ? texts->GetStringFormat(key, span) : span;
}

}  // namespace Brennic::Ui::OfferCountdown
