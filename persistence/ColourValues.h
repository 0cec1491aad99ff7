#pragma once

#include <array>

// A colour as it is saved: red, green, blue and alpha, each 0 to 1.
using ColourValues = std::array<float, 4>;
