// Process-wide single instances for the plain managers, made on first use and kept for the run.
#pragma once

// Marker base of every plain singleton.
class ISingleton {};

template <class T>
class Singleton : public ISingleton {
public:
    // Built with T's parameterless constructor on the first read; the same object ever after.
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};
