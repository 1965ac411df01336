// Components of one type that are enabled in an active object, in the order they were enabled: a
// system that reads them every frame walks this instead of searching the scene.
#pragma once

#include <algorithm>
#include <vector>

namespace eng {

// The component adds itself in OnEnable and removes itself in OnDisable and its destructor.
template <class T>
class EnabledList {
public:
    static const std::vector<T*>& Items() { return items(); }
    static void Add(T* item) {
        if (std::find(items().begin(), items().end(), item) == items().end()) items().push_back(item);
    }
    static void Remove(T* item) { std::erase(items(), item); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace eng
