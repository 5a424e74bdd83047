// The `emberlode` program: builds the world, boots the first scene and runs the frame loop.

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/Application.h"

namespace {
void Usage() {
    std::cerr << "usage: emberlode [--seconds N] [--data DIR] [--settings FILE] [--collect N]\n"
                 "  --seconds N  stop after N seconds of frames (default 3; 0 runs until killed)\n"
                 "  --collect N  open the idle loot box every N seconds and collect what it shows (default "
                 "0: never)\n"
                 "  --data DIR   the persistent data folder (default ./emberlode-data)\n"
                 "  --settings FILE  the deployment settings (default ./app/deployment.json)\n";
}
}  // namespace

int main(int argc, char** argv) {
    Emberlode::AppOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last, without its value, fails this test and ends in the usage text with
        // code 2.
        if ((arg == "--seconds" || arg == "--data" || arg == "--settings" || arg == "--collect") &&
            i + 1 < argc) {
            // Advancing `i` here consumes the value, so it is not read as an option in the next
            // round.
            std::string value = argv[++i];
            if (arg == "--seconds" || arg == "--collect") {
                char* end = nullptr;
                const double number = std::strtod(value.c_str(), &end);
                // The whole value must be a number, so "12x" is refused because parsing stops at
                // the x. Writing the check as !(number >= 0) refuses NaN as well as negatives,
                // since every comparison with NaN is false.
                if (!end || *end != '\0' || !(number >= 0)) {
                    Usage();
                    return 2;
                }
                (arg == "--seconds" ? options.seconds : options.collectIntervalSeconds) = number;
            } else if (arg == "--data") {
                options.dataPath = value;
            } else {
                options.settingsPath = value;
            }
        } else {
            Usage();
            // Asking for help is a success; any other unknown argument is an error.
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    return Emberlode::RunApplication(options);
}
