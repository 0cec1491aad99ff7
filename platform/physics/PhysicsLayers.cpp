/*
 * Keeps a fixed table of names indexed by layer number; defining a number outside 0 to 31 is
 * ignored.
 */
#include "platform/physics/PhysicsLayers.h"

namespace eng {

void PhysicsLayers::Define(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names_[layer] = std::move(name);
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings and would match.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) {
    return names_[layer & 31];
}

}  // namespace eng
