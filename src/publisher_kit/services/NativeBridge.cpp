/*
 * Maps class and method names to functions and calls them on request, turning failures into an
 * error result. Messages go the other way, through a single sink, and are dropped while none is
 * set.
 */
#include "publisher_kit/services/NativeBridge.h"

#include <exception>

namespace Quorrel::Bundles::Internal::kitsvc {

void NativeBridge::Register(const std::string& className, const std::string& method, Method fn) {
    // Registering the same pair again replaces the earlier function.
    classes_[className][method] = std::move(fn);
}

void NativeBridge::UnregisterClass(std::string_view className) {
    if (auto it = classes_.find(className); it != classes_.end()) classes_.erase(it);
}

bool NativeBridge::HasClass(std::string_view className) const { return classes_.find(className) != classes_.end(); }

NativeResult NativeBridge::CallStatic(std::string_view className, std::string_view method) const {
    auto c = classes_.find(className);
    if (c == classes_.end())
        return {false, {}, "No native class " + std::string(className)};
    auto m = c->second.find(method);
    // An empty function counts as missing; calling it would throw.
    if (m == c->second.end() || !m->second)
        return {false, {}, "No static method " + std::string(method) + " in " + std::string(className)};
    try {
        // The function runs from its place in the map, so it must not unregister its own class
        // meanwhile.
        return {true, m->second(), {}};
    } catch (const std::exception& e) {
        return {false, {}, e.what()};
    }
}

void NativeBridge::SendMessage(std::string_view objectName, std::string_view method) const {
    if (sink_) sink_(objectName, method);
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
