#pragma once

#include <cstdint>
#include <string>

// The countdown texts of the offers and the battle pass, from the server-aligned clock. A time that
// has passed reads as zero.
namespace Brennic::Ui::OfferCountdown {

// The server-aligned now in ticks (0 without a clock).
std::int64_t Now();
// The ticks left until `unixMs`, never below zero.
std::int64_t Remaining(std::int64_t unixMs);
// "{0:D2}h:{1:D2}m:{2:D2}s" of the whole hours (days counted in), minutes and seconds of `ticks`.
std::string Hours(std::int64_t ticks);
// "{0:D2}d:{1:D2}h:{2:D2}m:{3:D2}s" of the days, hours, minutes and seconds of `ticks`.
std::string Days(std::int64_t ticks);
// The text of `key` with `span` as its argument (the key itself without texts).
std::string Wrap(const char* key, const std::string& span);

}  // namespace Brennic::Ui::OfferCountdown
