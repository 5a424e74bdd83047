#pragma once

#include <string_view>

namespace Brennic::Game {

// The build's version constants. Screens show `Version` as it stands ("0.37.1"); the portal
// request, the login and the realtime login send it with a leading "v".
class BuildInfo {
public:
    static constexpr std::string_view Version = "0.37.1";
    static constexpr int BuildNumber = 1992;
    static constexpr std::string_view GitHash = "bd256c132d";
    static constexpr std::string_view Mode = "Pro";

    // Reads "major.minor.build" into three whole numbers. All three start at 0 and are filled in
    // order until one part fails to read; the answer is true only when all three read. Parts after
    // the third are ignored; an empty text or one with fewer than three parts answers false.
    static bool TryGetVersion(std::string_view version, int& major, int& minor, int& buildNumber);
};

}  // namespace Brennic::Game
