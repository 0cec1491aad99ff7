#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// The 32 physics layers by name. Layer 0 is "Default".
class PhysicsLayers {
  public:
    static void Define(int layer, std::string name);
    // Layer number by name; -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static constexpr std::uint32_t Mask(int layer) { return 1u << (layer & 31); }

  private:
    static inline std::array<std::string, 32> names_{"Default"};
};

}  // namespace eng
