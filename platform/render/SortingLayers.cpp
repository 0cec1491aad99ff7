/*
 * Keeps the layer table that turns names into ids and ids into draw ranks by linear search. Define
 * builds a new table and then swaps it in; the first entry wins when a name repeats.
 */
#include "platform/render/SortingLayers.h"

#include "platform/core/Log.h"

namespace eng {

void SortingLayers::Define(const std::vector<std::string>& namesInDrawOrder) {
    std::vector<Layer> next;
    bool hasDefault = false;
    for (const auto& name : namesInDrawOrder) hasDefault |= name == "Default";
    if (!hasDefault) next.push_back({"Default", 0, 0});
    int nextId = 1;
    for (const auto& name : namesInDrawOrder) {
        // Default keeps id 0 wherever it is listed: A, Default, B get ids 1, 0, 2 and ranks 0, 1,
        // 2.
        const int id = name == "Default" ? 0 : nextId++;
        next.push_back({name, id, static_cast<int>(next.size())});
    }
    layers_ = std::move(next);
}

int SortingLayers::NameToID(std::string_view name) {
    for (const auto& layer : layers_)
        if (layer.name == name) return layer.id;
    Log::Warning("unknown sorting layer '%.*s'", static_cast<int>(name.size()), name.data());
    return 0;
}

int SortingLayers::RankOf(int id) {
    for (const auto& layer : layers_)
        if (layer.id == id) return layer.rank;
    return 0;
}

const std::string& SortingLayers::NameOf(int id) {
    for (const auto& layer : layers_)
        if (layer.id == id) return layer.name;
    // Define leaves at least one layer, so front exists.
    return layers_.front().name;
}

}  // namespace eng
