#pragma once

#include <boost/describe/enum.hpp>

// The enumerations of the player document and the replies that are not configuration columns.
// Their numbers are fixed by the game server; dictionaries keyed by them use the names.
namespace Brennic::Server::Enum {

// The kind of account a login uses; also the key of the document's linked accounts.
enum class AccountType : int { GC = 0, GG = 1, FB = 2, GUEST = 3, TEST = 4 };
// Written entry by entry: the one-line form re-expands its arguments, so `TEST` would clash with a
// function-like macro of that name (the test framework defines one).
BOOST_DESCRIBE_ENUM_BEGIN(AccountType)
BOOST_DESCRIBE_ENUM_ENTRY(AccountType, GC)
BOOST_DESCRIBE_ENUM_ENTRY(AccountType, GG)
BOOST_DESCRIBE_ENUM_ENTRY(AccountType, FB)
BOOST_DESCRIBE_ENUM_ENTRY(AccountType, GUEST)
BOOST_DESCRIBE_ENUM_ENTRY(AccountType, TEST)
BOOST_DESCRIBE_ENUM_END(AccountType)

// The wall-of-honor progressions.
enum class ProgressionType : int {
    humanProgression = 0,
    beastProgression = 1,
    machineProgression = 2,
    stageProgression = 3,
};
BOOST_DESCRIBE_ENUM(ProgressionType, humanProgression, beastProgression, machineProgression, stageProgression)

// The state of one mail.
enum class MailItemStatus : int { none = 0, unread = 1, read = 2, claimed = 3, deleted = 4 };
BOOST_DESCRIBE_ENUM(MailItemStatus, none, unread, read, claimed, deleted)

}  // namespace Brennic::Server::Enum
