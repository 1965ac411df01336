// Process-wide single instances for the plain managers, made on first use and kept for the run.
#pragma once

#include <memory>

// Marker base of every plain singleton.
class ISingleton {};

template <class T>
class Singleton : public ISingleton {
public:
    // Built with T's parameterless constructor on the first read; the same object ever after.
    static T& Instance() {
        std::unique_ptr<T>& slot = Slot();
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }
    // Tests only: the next Instance() makes a fresh one.
    static void ResetForTests() { Slot().reset(); }

protected:
    Singleton() = default;

private:
    // The holder finishes construction after T's constructor, so singletons T reads while being made
    // are released after T at exit: a manager may still unbind from them in its destructor.
    struct Holder {
        std::unique_ptr<T> _instance = std::make_unique<T>();
    };
    static std::unique_ptr<T>& Slot() {
        static Holder holder;
        return holder._instance;
    }
};
