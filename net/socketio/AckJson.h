#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace SkeinSocketIO::WebGL {

// The acknowledgement message of the browser variant of the client; this client does not use it.
struct AckJson {
    int packetID = 0;
    std::string data;
};
BOOST_DESCRIBE_STRUCT(AckJson, (), (packetID, data))

}  // namespace SkeinSocketIO::WebGL
