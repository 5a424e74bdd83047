/*
 * Turns a caught exception into text and logs it without letting a further one escape.
 */
#include "platform/core/Guard.h"

#include "platform/core/Log.h"

namespace Engine {

std::string DescribeException(const std::exception_ptr& exception) {
    // An exception_ptr gives no direct access to its object, so it is rethrown and caught by type;
    // it must not be null.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "(not a std::exception)";
    }
}

void LogFailure(std::string_view what, const std::exception_ptr& exception) noexcept {
    try {
        std::string line(what);
        line += " failed: ";
        line += DescribeException(exception);
        Log::Error(line);
    } catch (...) {
        // Out of memory while logging: nothing more can be said.
    }
}

}  // namespace Engine
