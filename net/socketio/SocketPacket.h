/*
 * Models a packet as a plain value with two type layers, where the inner Socket.IO type starts as
 * UNKNOWN and gains meaning when the outer type is MESSAGE.
 */
#pragma once

#include <string>

namespace SkeinSocketIO::Packet {

enum class EnginePacketType : int {
    UNKNOWN = -1,
    OPEN = 0,
    CLOSE = 1,
    PING = 2,
    PONG = 3,
    MESSAGE = 4,
    UPGRADE = 5,
    NOOP = 6,
};

// Numbered independently of the outer type: 2 is EVENT here but PING there, so the text `42` opens
// a message that carries an event.
enum class SocketPacketType : int {
    UNKNOWN = -1,
    CONNECT = 0,
    DISCONNECT = 1,
    EVENT = 2,
    ACK = 3,
    ERROR = 4,
    BINARY_EVENT = 5,
    BINARY_ACK = 6,
    CONTROL = 7,
};

// One Engine.IO packet, with the Socket.IO packet it carries when its type is MESSAGE.
struct SocketPacket {
    EnginePacketType enginePacketType = EnginePacketType::UNKNOWN;
    SocketPacketType socketPacketType = SocketPacketType::UNKNOWN;
    int attachments = -1;
    std::string nsp = "/";
    int id = -1;
    std::string json;

    SocketPacket() = default;
    // Suits a packet with no Socket.IO part, such as a ping; the other fields keep their defaults.
    explicit SocketPacket(EnginePacketType engineType) : enginePacketType(engineType) {}
    SocketPacket(EnginePacketType engineType, SocketPacketType socketType, int attachments, std::string nsp,
                 int id, std::string json)
        : enginePacketType(engineType),
          socketPacketType(socketType),
          attachments(attachments),
          nsp(std::move(nsp)),
          id(id),
          json(std::move(json)) {}

    // Compares all six fields, so packets that differ only in `id` are unequal.
    bool operator==(const SocketPacket&) const = default;
};

}  // namespace SkeinSocketIO::Packet
