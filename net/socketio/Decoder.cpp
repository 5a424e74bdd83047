/*
 * Decodes a text packet from left to right with one cursor, `pos`, that each optional header part
 * moves past itself. Engine.IO types other than MESSAGE have a single digit as header; a MESSAGE
 * goes on with type, attachment count, namespace and id, in that fixed order. What remains becomes
 * the JSON text, which is not checked here.
 */
#include "net/socketio/Decoder.h"

#include <charconv>
#include <string>

#include "net/socketio/PacketFormatError.h"

namespace SkeinSocketIO::IO {

using Packet::EnginePacketType;
using Packet::SocketPacket;
using Packet::SocketPacketType;

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Shown(std::string_view text) {
    // Bounds the error messages: a text of 100 characters is shown as its first 64 and "...".
    constexpr size_t kShown = 64;
    return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
}

// Reads the decimal digits at `pos` (if any) into `value`; false when they overflow an int.
bool ReadNumber(std::string_view text, size_t& pos, int& value) {
    size_t end = pos;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    // No digits is a success that leaves `value` at the caller's default, so a caller that needs a
    // number must check that `pos` moved.
    if (end == pos)
        return true;
    auto [ptr, ec] = std::from_chars(text.data() + pos, text.data() + end, value);
    // 2147483648 ends here, one above the largest 32-bit int; `pos` stays where it was.
    if (ec != std::errc() || ptr != text.data() + end)
        return false;
    pos = end;
    return true;
}

}  // namespace

SocketPacket Decoder::Decode(std::string_view text) const {
    if (text.empty())
        throw PacketFormatError("empty packet");
    const char engineDigit = text[0];
    if (engineDigit < '0' || engineDigit > '0' + static_cast<int>(EnginePacketType::NOOP)) {
        throw PacketFormatError("unknown Engine.IO packet type in \"" + Shown(text) + "\"");
    }
    SocketPacket packet(static_cast<EnginePacketType>(engineDigit - '0'));

    // `pos` never passes text.size(), so the unsigned subtraction near the end cannot wrap.
    size_t pos = 1;
    if (packet.enginePacketType == EnginePacketType::MESSAGE) {
        if (text.size() < 2)
            throw PacketFormatError("message without a Socket.IO packet type");
        const char socketDigit = text[1];
        if (socketDigit < '0' || socketDigit > '0' + static_cast<int>(SocketPacketType::CONTROL)) {
            throw PacketFormatError("unknown Socket.IO packet type in \"" + Shown(text) + "\"");
        }
        packet.socketPacketType = static_cast<SocketPacketType>(socketDigit - '0');
        pos = 2;

        if (packet.socketPacketType == SocketPacketType::BINARY_EVENT ||
            packet.socketPacketType == SocketPacketType::BINARY_ACK) {
            int attachments = -1;
            const size_t start = pos;
            // The count is mandatory for binary types, hence the test for an unmoved `pos`.
            if (!ReadNumber(text, pos, attachments) || pos == start || pos >= text.size() ||
                text[pos] != '-') {
                throw PacketFormatError("bad attachment count in \"" + Shown(text) + "\"");
            }
            packet.attachments = attachments;
            ++pos;
        }
        // In 42/chat,7["hi"] the namespace is "/chat", the id 7 and the JSON ["hi"]. Without a
        // comma the namespace takes the rest of the text.
        if (pos < text.size() && text[pos] == '/') {
            const size_t comma = text.find(',', pos);
            const size_t end = comma == std::string_view::npos ? text.size() : comma;
            packet.nsp = std::string(text.substr(pos, end - pos));
            pos = comma == std::string_view::npos ? text.size() : comma + 1;
        }
        // -1 marks a packet without an id.
        int id = -1;
        if (!ReadNumber(text, pos, id))
            throw PacketFormatError("packet id out of range in \"" + Shown(text) + "\"");
        packet.id = id;
    }

    // A single stray character after the header carries no payload.
    if (text.size() - pos >= 2)
        packet.json = std::string(text.substr(pos));
    return packet;
}

}  // namespace SkeinSocketIO::IO
