#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Text {

// One argument of a composite format or of ToString: an integer, a float or double, a bool, a
// character or a text. Texts are held as views: the argument must not outlive the text it was made from.
class FormatArg {
public:
    enum class Kind { Int32, Int64, UInt32, UInt64, Float, Double, Bool, Char, String };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
            i_ = static_cast<int64_t>(v);
        } else {
            kind_ = sizeof(T) <= 4 ? Kind::UInt32 : Kind::UInt64;
            u_ = static_cast<uint64_t>(v);
        }
    }
    FormatArg(float v) : kind_(Kind::Float), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {}
    FormatArg(char c) : kind_(Kind::Char), c_(c) {}
    FormatArg(std::string_view s) : kind_(Kind::String), s_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::String), s_(s) {}
    // A null pointer formats as the empty text.
    FormatArg(const char* s) : kind_(Kind::String), s_(s ? std::string_view(s) : std::string_view()) {}

    Kind kind() const { return kind_; }
    bool IsSigned() const { return kind_ == Kind::Int32 || kind_ == Kind::Int64; }
    bool IsUnsigned() const { return kind_ == Kind::UInt32 || kind_ == Kind::UInt64; }
    bool IsFloating() const { return kind_ == Kind::Float || kind_ == Kind::Double; }
    int64_t AsInt() const { return i_; }
    uint64_t AsUInt() const { return u_; }
    // A float argument holds its exact value widened to double.
    double AsDouble() const { return d_; }
    char AsChar() const { return c_; }
    std::string_view AsString() const { return s_; }

private:
    Kind kind_;
    union {
        int64_t i_;
        uint64_t u_;
        double d_;
        char c_;
    };
    std::string_view s_;
};

}  // namespace Engine::Text
