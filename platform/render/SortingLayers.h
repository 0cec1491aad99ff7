#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The sorting layers, drawn in the order they are defined; "Default" always exists.
// A sprite's draw position is (layer order, sorting order, registration order).
class SortingLayers {
  public:
    // Replaces the list; "Default" is added first when missing. Ids are stable per name.
    static void Define(const std::vector<std::string>& namesInDrawOrder);
    // Id of a layer by name, or 0 (Default) with a log line when unknown.
    static int NameToID(std::string_view name);
    // Draw rank of a layer id (higher is drawn later); 0 for unknown ids.
    static int RankOf(int id);
    static const std::string& NameOf(int id);

  private:
    struct Layer {
        std::string name;
        int id;
        int rank;
    };
    static inline std::vector<Layer> layers_{{"Default", 0, 0}};
};

}  // namespace eng
