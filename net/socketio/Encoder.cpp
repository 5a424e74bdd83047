/*
 * Builds the text form of a packet, the counterpart of Decoder. Types are checked before anything
 * is written, then the header parts are appended in the order in which Decoder reads them.
 */
#include "net/socketio/Encoder.h"

#include <charconv>
#include <stdexcept>

#include "net/socketio/SocketPacket.h"

namespace SkeinSocketIO::IO {

using Packet::EnginePacketType;
using Packet::SocketPacketType;

namespace {

void AppendNumber(std::string& out, int value) {
    // An int needs at most 11 characters, sign included, so to_chars cannot run out of room and
    // `ec` needs no check.
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

}  // namespace

std::string Encoder::Encode(const Packet::SocketPacket& packet) const {
    const int engineType = static_cast<int>(packet.enginePacketType);
    if (engineType < 0 || engineType > static_cast<int>(EnginePacketType::NOOP)) {
        throw std::invalid_argument("cannot encode an Engine.IO packet of type " +
                                    std::to_string(engineType));
    }
    std::string out;
    // Only a MESSAGE carries more than its digit; the json of other types is not written.
    if (packet.enginePacketType != EnginePacketType::MESSAGE) {
        out.push_back(static_cast<char>('0' + engineType));
        return out;
    }

    const int socketType = static_cast<int>(packet.socketPacketType);
    if (socketType < 0 || socketType > static_cast<int>(SocketPacketType::CONTROL)) {
        throw std::invalid_argument("cannot encode a Socket.IO packet of type " + std::to_string(socketType));
    }
    const bool hasNamespace = !packet.nsp.empty() && packet.nsp != "/";
    // An upper bound that avoids reallocation: two type digits, 11 characters and '-' for the
    // count, the namespace with its comma, and the id.
    out.reserve(2 + 12 + (hasNamespace ? packet.nsp.size() + 1 : 0) + 12 + packet.json.size());
    out.push_back(static_cast<char>('0' + engineType));
    out.push_back(static_cast<char>('0' + socketType));
    if (packet.socketPacketType == SocketPacketType::BINARY_EVENT ||
        packet.socketPacketType == SocketPacketType::BINARY_ACK) {
        AppendNumber(out, packet.attachments);
        out.push_back('-');
    }
    if (hasNamespace) {
        out.append(packet.nsp);
        out.push_back(',');
    }
    // Nothing separates the id from the JSON, so a payload starting with a digit would be read
    // back as part of the id.
    if (packet.id >= 0)
        AppendNumber(out, packet.id);
    out.append(packet.json);
    return out;
}

}  // namespace SkeinSocketIO::IO
