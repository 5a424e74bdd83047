/*
 * Decides what can be done with a mail at a given moment and prepares its rewards and time texts.
 * `now` is in ticks, while the mail stores Unix milliseconds; the converted times and the parsed
 * rewards are computed on first use and kept, so the raw fields must be final before then. A time
 * text carries a string key, its arguments and the seconds until it changes, and Fill puts the
 * arguments into a format.
 */
#include "model/save/MailItem.h"

#include <algorithm>
#include <limits>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "platform/text/TextParse.h"

namespace Brennic::Server::SaveModel {

using Engine::DateTime;
using Enum::MailItemStatus;

namespace {

// A sum overflows only when both operands have the same sign, so the sign of b picks the limit. A
// huge lifetime thus stays in the far future instead of wrapping into the past.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// Here overflow needs opposite signs: subtracting a negative b can only overflow upwards.
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return difference;
}

// Whole seconds, rounded up, until `ticks` (at least 1) have passed.
std::int64_t SecondsUntil(std::int64_t ticks) {
    // One second and one tick give 1 + 1 = 2; exactly two seconds give 2 + 0.
    return std::max<std::int64_t>(
        1, ticks / DateTime::TicksPerSecond + (ticks % DateTime::TicksPerSecond ? 1 : 0));
}

std::string TwoDigits(std::int64_t value) {
    return Engine::Text::Format("{0:00}", value);
}

}  // namespace

bool MailItem::CanClaim(std::int64_t now) const {
    // The order of the status numbers matters: none, unread and read (0 to 2) pass, claimed and
    // deleted (3 and 4) do not.
    return HasRewards() && static_cast<int>(status) < static_cast<int>(MailItemStatus::claimed) &&
           !IsExpired(now);
}

bool MailItem::IsClaimed() const {
    return status == MailItemStatus::claimed || status == MailItemStatus::deleted;
}

bool MailItem::IsExpired(std::int64_t now) const {
    // Strictly less, so the mail is still valid at the exact tick of its expiry.
    return ExpireAtTick() < now;
}

bool MailItem::CanDelete(std::int64_t now) const {
    // Expiry comes first: an expired mail can be deleted even with its rewards unclaimed.
    if (IsExpired(now))
        return true;
    const MailItemStatus needed = HasRewards() ? MailItemStatus::claimed : MailItemStatus::read;
    return static_cast<int>(status) >= static_cast<int>(needed);
}

bool MailItem::IsRead() const {
    return status == MailItemStatus::read || status == MailItemStatus::claimed ||
           status == MailItemStatus::deleted;
}

std::int64_t MailItem::CreatedAtTick() const {
    // -1 marks a time not computed yet.
    if (_createdAtTick == -1)
        _createdAtTick = DateTime::FromUnixMilliseconds(createdAt);
    return _createdAtTick;
}

std::int64_t MailItem::ExpireAtTick() const {
    if (_expireAtTick == -1)
        _expireAtTick = DateTime::FromUnixMilliseconds(SaturatingAdd(createdAt, expireTime));
    return _expireAtTick;
}

const Engine::SlotMap<std::string, int>& MailItem::RewardItems() const {
    if (_rewardItems)
        return *_rewardItems;
    // Stored before parsing, so even an empty result is kept and a bad entry is logged just once.
    Engine::SlotMap<std::string, int>& items = _rewardItems.emplace();
    for (std::string_view entry : Engine::Text::Split(rewardsId, ";")) {
        if (entry.empty())
            continue;
        const std::vector<std::string_view> parts = Engine::Text::Split(entry, "-");
        const std::optional<int> amount = parts.size() >= 2 ? Engine::Text::ParseInt(parts[1]) : std::nullopt;
        if (parts[0].empty() || !amount) {
            Engine::Log::Warning("Mail " + mailId + ": reward entry \"" + std::string(entry) + "\" skipped");
            continue;
        }
        // Repeated items add up: "CUR1-100;CUR2-5;CUR1-20" gives CUR1 120 and CUR2 5. The sum is
        // made in 64 bits and clamped, so it cannot overflow an int.
        if (int* total = items.Find(parts[0])) {
            *total = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(*total) + *amount,
                                                               std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
        } else {
            items.Add(std::string(parts[0]), *amount);
        }
    }
    return items;
}

MailItem::TimeText MailItem::CreatedAt(std::int64_t now) const {
    // Negative when `now` lies before the creation time; no branch below then matches and the
    // few-seconds text is used.
    const std::int64_t age = SaturatingSub(now, CreatedAtTick());
    const std::int64_t days = age / DateTime::TicksPerDay;
    const std::int64_t hours = age / DateTime::TicksPerHour % 24;
    const std::int64_t minutes = age / DateTime::TicksPerMinute % 60;
    // Each text is computed again when the number it shows next changes.
    const auto until = [&](std::int64_t unit) { return SecondsUntil(unit - age % unit); };
    if (days > 0)
        return {"STRING_MAIL_TIME_DAYS_AGO", 1, days, {}, {}, until(DateTime::TicksPerDay)};
    // At an age of 3 h 20 min this shows 3 and asks for a new text in 40 minutes, or 2400 seconds.
    if (hours > 0)
        return {"STRING_MAIL_TIME_HOURS_AGO", 1, hours, {}, {}, until(DateTime::TicksPerHour)};
    if (minutes > 0)
        return {"STRING_MAIL_TIME_MINUTES_AGO", 1, minutes, {}, {}, until(DateTime::TicksPerMinute)};
    return {"STRING_MAIL_TIME_FEW_SECONDS_AGO", 0, 0, {}, {}, 1};
}

MailItem::TimeText MailItem::ExpireAt(std::int64_t now) const {
    const std::int64_t left = SaturatingSub(ExpireAtTick(), now);
    // Agrees with IsExpired: zero ticks left is not yet expired. The -1 replaces a delay, as this
    // text no longer changes.
    if (left < 0)
        return {"STRING_MAIL_TIME_EXPIRED", 0, 0, {}, {}, -1};
    const std::int64_t days = left / DateTime::TicksPerDay;
    const std::int64_t hours = left / DateTime::TicksPerHour % 24;
    // The number shown drops once the time left falls below its whole units.
    const auto until = [&](std::int64_t unit) { return SecondsUntil(left % unit + 1); };
    if (days > 0)
        return {"STRING_MAIL_EXPIRE_IN_DAYS", 1, days, {}, {}, until(DateTime::TicksPerDay)};
    if (hours > 0)
        return {"STRING_MAIL_EXPIRE_IN_HOURS", 1, hours, {}, {}, until(DateTime::TicksPerHour)};
    const std::int64_t minutes = left / DateTime::TicksPerMinute % 60;
    const std::int64_t seconds = left / DateTime::TicksPerSecond % 60;
    // Less than an hour is left here, so the text counts down and is renewed every second.
    return {"STRING_MAIL_EXPIRE_IN_MINUTES_SECONDS", 2, 0, TwoDigits(minutes), TwoDigits(seconds), 1};
}

std::string MailItem::TimeText::Fill(const std::string& format) const {
    switch (arguments) {
        case 1:
            // The count is capped before narrowing, so a large one cannot turn negative.
            return Engine::Text::Format(
                format, static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max())));
        case 2:
            return Engine::Text::Format(format, minutes, seconds);
        default:
            return format;
    }
}

std::string MailItem::FillArguments(std::string_view format, std::string_view text) {
    const size_t separator = text.find(';');
    if (separator == std::string_view::npos)
        return std::string(format);
    // What precedes the first separator is the key or plain text and is dropped: "KEY;Bob;5"
    // yields the arguments Bob and 5.
    const std::vector<std::string_view> parts = Engine::Text::Split(text.substr(separator + 1), ";");
    std::vector<Engine::Text::FormatArg> arguments(parts.begin(), parts.end());
    return Engine::Text::FormatList(format, arguments);
}

}  // namespace Brennic::Server::SaveModel
