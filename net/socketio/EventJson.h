#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace SkeinSocketIO::WebGL {

// The event message of the browser variant of the client; this client does not use it.
struct EventJson {
    std::string socketEvent;
    std::string eventData;
};
BOOST_DESCRIBE_STRUCT(EventJson, (), (socketEvent, eventData))

}  // namespace SkeinSocketIO::WebGL
