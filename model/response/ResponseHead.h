#pragma once

#include <boost/describe/class.hpp>
#include <optional>
#include <string>

#include "model/save/ReplyRecords.h"

namespace Brennic::Server::ResponseModel {

// The four fields every game-server reply begins with. `errorMessage` alone tells failure from
// success: empty on success, otherwise the server's text (a text key or free text) or the message
// of a failure inside the client. `httpCode` is always the client's own: 0 for a successful
// exchange, the HTTP status of an error reply below 500.
struct ResponseHead {
    std::string errorMessage;
    int errorCode = 0;  // the server's code; 0 when it sends none
    int httpCode = 0;
    std::optional<SaveModel::NoticeObj> noticeObj;
};

BOOST_DESCRIBE_STRUCT(ResponseHead, (), (errorMessage, errorCode, httpCode, noticeObj))

}  // namespace Brennic::Server::ResponseModel
