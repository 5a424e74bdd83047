#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace Engine::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label, as state. `text` is kept exactly as written, rich-text tags ("<color=#FF0000>") included;
// tests read what a player would be shown from it.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    std::string font;  // the font's name; empty for the built-in one
};

}  // namespace Engine::UI
