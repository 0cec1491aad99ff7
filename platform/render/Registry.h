#pragma once

#include <algorithm>
#include <vector>

namespace eng {

// Every live instance of a component type, in creation order, for the systems that draw or
// query them (renderers, lights, colliders). Instances join when constructed and leave when
// destroyed; the scene is built before play, so play never grows the list.
template <class T>
class Registry {
public:
    static void Add(T* item) { items_.push_back(item); }
    static void Remove(T* item) {
        items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    }
    static const std::vector<T*>& all() { return items_; }

private:
    static inline std::vector<T*> items_;
};

}  // namespace eng
