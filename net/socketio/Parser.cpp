/*
 * Cuts the JSON array of an event or acknowledgement by position instead of parsing it, so
 * argument text passes on exactly as received. Both methods check the outer brackets before they
 * slice, and throw PacketFormatError on a mismatch. They keep no state, so calls do not affect
 * each other.
 */
#include "net/socketio/Parser.h"

#include "net/socketio/PacketFormatError.h"

namespace SkeinSocketIO::IO {

namespace {

std::string Shown(std::string_view text) {
    constexpr size_t kShown = 64;
    return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
}

}  // namespace

Events::SocketIOEvent Parser::Parse(std::string_view json) const {
    if (json.size() < 4 || json.front() != '[' || json.back() != ']' || json[1] != '"') {
        throw PacketFormatError("event is not an array opening with its name: \"" + Shown(json) + "\"");
    }
    // Only the array's own closing bracket goes, so an argument that is itself an array keeps its
    // brackets.
    const std::string_view inner = json.substr(0, json.size() - 1);
    const size_t comma = inner.find(',');
    const std::string_view head = comma == std::string_view::npos ? inner : inner.substr(0, comma);
    // The size test keeps `size() - 3` below from wrapping: in `[",1]` the head is `["`, whose
    // closing quote is also its opening one.
    if (head.size() < 3 || head.back() != '"') {
        throw PacketFormatError("event name is not quoted: \"" + Shown(json) + "\"");
    }

    Events::SocketIOEvent event;
    // For `["chat",1]` the head has 7 characters, so 4 are taken from index 2.
    event.name = std::string(head.substr(2, head.size() - 3));
    if (comma != std::string_view::npos) {
        if (comma + 1 == inner.size())
            throw PacketFormatError("event argument is empty: \"" + Shown(json) + "\"");
        event.data = std::string(inner.substr(comma + 1));
    }
    return event;
}

std::string Parser::ParseAck(std::string_view json) const {
    if (json.size() < 2 || json.front() != '[' || json.back() != ']') {
        throw PacketFormatError("acknowledgement is not an array: \"" + Shown(json) + "\"");
    }
    // `[]` gives an empty string, and `[1,2]` gives `1,2`.
    return std::string(json.substr(1, json.size() - 2));
}

}  // namespace SkeinSocketIO::IO
