/*
 * Funnels every change of value, range or rounding through Set, which corrects the value and fires
 * the event only if the result differs.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include "platform/math/Mathf.h"

namespace Engine::UI {

void Slider::Set(float value, bool notify) {
    // The limits may be given in reverse, while std::clamp needs them in order.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    value = std::clamp(value, low, high);
    if (wholeNumbers_)
        value = Mathf::Round(value);
    if (value == value_)
        return;
    value_ = value;
    if (notify)
        onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_)
        return 0;
    // Also works for a reversed range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetMinValue(float minValue) {
    if (minValue_ == minValue)
        return;
    minValue_ = minValue;
    Set(value_, true);
}

void Slider::SetMaxValue(float maxValue) {
    if (maxValue_ == maxValue)
        return;
    maxValue_ = maxValue;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    if (wholeNumbers_ == wholeNumbers)
        return;
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
}

}  // namespace Engine::UI
