#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

namespace SkeinSocketIO::Data {

// The payload of the Engine.IO open packet; only `sid` is used.
struct SocketOpenData {
    std::string sid;
    std::vector<std::string> upgrades;
    int pingInterval = 0;
    int pingTimeout = 0;
};
BOOST_DESCRIBE_STRUCT(SocketOpenData, (), (sid, upgrades, pingInterval, pingTimeout))

}  // namespace SkeinSocketIO::Data
