#pragma once

namespace Engine {

// An order on values of T, as the game's sorts take it: Compare is negative when `x` goes first,
// positive when `y` goes first, and 0 when neither does.
template <class T>
class IComparer {
public:
    virtual ~IComparer() = default;
    virtual int Compare(const T& x, const T& y) const = 0;
};

}  // namespace Engine
