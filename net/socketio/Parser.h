#pragma once

#include <string>
#include <string_view>

#include "net/socketio/SocketIOEvent.h"

namespace SkeinSocketIO::IO {

// Splits the JSON array of a Socket.IO event into its name and its one argument, and unwraps the
// array of an acknowledgement. The name is taken as written between its quotes, without unescaping.
class Parser {
public:
    // `["name"]` gives the event without data; `["name",ARG]` gives ARG as written. Throws
    // PacketFormatError for a text that is not an array opening with a quoted name.
    Events::SocketIOEvent Parse(std::string_view json) const;

    // The text inside the brackets of an acknowledgement's array: `["ok"]` gives `"ok"`. Throws
    // PacketFormatError for a text that is not bracketed.
    std::string ParseAck(std::string_view json) const;
};

}  // namespace SkeinSocketIO::IO
