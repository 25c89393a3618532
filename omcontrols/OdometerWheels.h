#pragma once

#include <vector>

namespace corvane::omc {

// Where each wheel of an odometer stands, left (most significant) to
// right: position 3 shows a 3, 9.5 is half way rolled from 9 to 0. The
// wheels show the value times 10^decimals (decimals 0..wheels - 1); the
// last wheel rolls by the remaining fraction and a wheel rolls with it
// while every wheel to its right stands at 9, as on a real counter. Values
// below zero or no number show zeros; the count wraps at 10^wheels.
// Wheels are clamped to 1..64.
std::vector<double> OdometerWheelPositions(double value, int wheels, int decimals = 0);

// The decimals an odometer of that many wheels shows (clamped 0..wheels - 1).
int OdometerDecimals(int decimals, int wheels);

}  // namespace corvane::omc
