#pragma once

namespace vado {

// The value of x rounded to single precision and widened back. Range bounds of
// real keys and several constants of the algorithms are single-precision
// numbers; comparing against the widened value keeps their exact behaviour
// (0.1 read from a file is rejected against a lower bound of sp(0.1)).
constexpr double sp(double x) { return static_cast<double>(static_cast<float>(x)); }

}  // namespace vado
