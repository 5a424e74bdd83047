#pragma once

#include <stdexcept>
#include <string>

namespace SkeinSocketIO::IO {

// A text from the server that is not a well-formed Engine.IO or Socket.IO packet.
class PacketFormatError : public std::runtime_error {
public:
    explicit PacketFormatError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace SkeinSocketIO::IO
