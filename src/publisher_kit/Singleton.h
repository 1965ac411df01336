// The kit's plain singleton base: one instance per type, made on first use, never released.
#pragma once

#include <memory>

namespace Quorrel::Bundles::Internal {

// Marker base of every kit singleton.
class ISingleton {};

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }
    // Tests only: the next Instance() makes a fresh one.
    static void ResetInstance() { _instance.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace Quorrel::Bundles::Internal
