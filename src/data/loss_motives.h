#pragma once
// The nine motives of a loss, in the order of the motive list. The national control system
// numbers its loss reasons 1 to 9 in this same order. A loss stores the motive's text; a
// text typed that is not in the list is stored as typed and has no number.
#include <array>
#include <string>

constexpr int kMotiveCount = 9;
// The texts (CP1252), in list order.
extern const std::array<const char*, kMotiveCount> kLossMotives;

// 1 to 9 for a text of the list (compared whole, blanks at the end ignored), 0 otherwise.
int MotiveNumber(const std::string& motive);
