#pragma once

#include <string>

namespace Brennic::Ui::InGame {

// The text of an on-screen countdown: `label` and the span of `seconds`, as days, hours and minutes
// ("<label> 02d:05h:09m") while more than one day is left, else as hours, minutes and seconds
// ("<label> 05h:09m:03s"); each part is the span's component, not its total. A span below zero
// reads as zero.
std::string CountdownText(const std::string& label, double seconds);

}  // namespace Brennic::Ui::InGame
