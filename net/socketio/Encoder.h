#pragma once

#include <string>

namespace SkeinSocketIO::Packet {
struct SocketPacket;
}

namespace SkeinSocketIO::IO {

// Writes a packet in the Engine.IO revision 3 text encoding, with the Socket.IO packet inside a
// MESSAGE: "2" is a ping, "42[...]" an event, "421[...]" an event awaiting acknowledgement 1.
class Encoder {
public:
    // Throws std::invalid_argument for a packet type that has no wire digit (UNKNOWN).
    std::string Encode(const Packet::SocketPacket& packet) const;
};

}  // namespace SkeinSocketIO::IO
