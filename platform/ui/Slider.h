#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

// A value between a minimum and a maximum, as state. The value is kept inside the range (and whole
// with `wholeNumbers`); changing the range or the rounding moves it back inside, with an event when it
// changes.
class Slider : public Selectable {
public:
    Event<float> onValueChanged{*this};

    float value() const { return value_; }
    // Clamped (and rounded); fires onValueChanged when the value changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    void SetWholeNumbers(bool wholeNumbers);

private:
    void Set(float value, bool notify);
    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
};

}  // namespace Engine::UI
