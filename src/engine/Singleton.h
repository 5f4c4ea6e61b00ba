#pragma once

namespace talemoot::engine {

// Gives a single scene object its static `instance`: Scene::Create publishes the
// object once it is fully built, and the object clears it when it is destroyed.
template <typename T> class Singleton {
public:
    static inline T* instance = nullptr;

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() {
        if (instance != nullptr && static_cast<Singleton*>(instance) == this) {
            instance = nullptr;
        }
    }
};

} // namespace talemoot::engine
