#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

// The text of an exception: its what() for a std::exception, a fixed text for anything else.
std::string DescribeException(const std::exception_ptr& exception);

// Logs `exception` as an error line "<what> failed: <text>".
void LogFailure(std::string_view what, const std::exception_ptr& exception) noexcept;

// The one log-and-continue guard: runs `work`; whatever it throws (a std::exception or anything
// else) is logged with the context and swallowed, so the caller's loop goes on. `context` is
// either text or a callable returning text, called only when `work` threw, so a guard on a hot
// path builds no string. Returns false when `work` threw. Always inlined, so that a guard in a loop
// costs nothing while nothing throws.
template <class Context, class Work>
[[gnu::always_inline]] inline bool Guarded(Context&& context, Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        const std::exception_ptr exception = std::current_exception();
        if constexpr (std::is_invocable_v<Context>) {
            try {
                LogFailure(std::forward<Context>(context)(), exception);
            } catch (...) {
                LogFailure("(a failure whose description failed)", exception);
            }
        } else {
            LogFailure(std::string_view(context), exception);
        }
        return false;
    }
}

}  // namespace Engine
