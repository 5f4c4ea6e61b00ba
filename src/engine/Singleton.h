#pragma once

namespace talemoot::engine {

// Gives a single scene object its static `instance`: set when the object is
// created, cleared when that same object is destroyed.
template <typename T> class Singleton {
public:
    static inline T* instance = nullptr;

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() { instance = static_cast<T*>(this); }
    ~Singleton() {
        if (instance == static_cast<T*>(this)) {
            instance = nullptr;
        }
    }
};

} // namespace talemoot::engine
