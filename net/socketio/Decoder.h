#pragma once

#include <string_view>

#include "net/socketio/SocketPacket.h"

namespace SkeinSocketIO::IO {

// Reads one Engine.IO revision 3 text packet and, inside a MESSAGE, the Socket.IO packet header
// (type, attachment count, namespace, id); whatever follows is kept as the packet's JSON text.
class Decoder {
public:
    // Throws PacketFormatError for a text that is not a packet: empty, an unknown type digit, a
    // MESSAGE without a Socket.IO type, an unterminated attachment count or an id out of range.
    Packet::SocketPacket Decode(std::string_view text) const;
};

}  // namespace SkeinSocketIO::IO
