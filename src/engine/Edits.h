#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

namespace talemoot::engine {

// Counts the changes to what scenes draw: an object made, removed, switched, moved or reparented, a
// component added or removed, a renderer's mesh or materials swapped, a thing shown or hidden. A
// view that saw the same count last frame has nothing to gather again.
class Edits {
public:
    static std::uint64_t Count() { return count.load(std::memory_order_relaxed); }
    static void Note() { count.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> count{0};
};

// A value whose every change is counted as an edit; setting the value it already holds is none.
// It reads as the value; a change in place goes through Edit().
template <typename T> class Watched {
public:
    Watched() = default;
    Watched(T initial)
        : value(std::move(initial)) {}
    Watched(const Watched&) = default;
    Watched(Watched&&) noexcept = default;
    ~Watched() = default;

    Watched& operator=(const Watched& other) { return *this = other.value; }
    Watched& operator=(Watched&& other) noexcept { return *this = std::move(other.value); }
    Watched& operator=(T newValue) {
        if (!(value == newValue)) {
            value = std::move(newValue);
            Edits::Note();
        }
        return *this;
    }
    template <typename U> Watched& operator+=(const U& step) { return *this = T(value + step); }
    template <typename U> Watched& operator-=(const U& step) { return *this = T(value - step); }

    operator const T&() const { return value; }
    const T& Get() const { return value; }
    // Through to what a pointer points at; otherwise to the value.
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>) {
            return value;
        } else if constexpr (requires { value.operator->(); }) {
            return value.operator->();
        } else {
            return &value;
        }
    }
    explicit operator bool() const
        requires(!std::same_as<T, bool> && std::constructible_from<bool, const T&>) {
        return static_cast<bool>(value);
    }
    // The same reads as the value's, where it has them.
    auto get() const requires requires(const T& v) { v.get(); }
    { return value.get(); }
    auto size() const requires requires(const T& v) { v.size(); }
    { return value.size(); }
    bool empty() const requires requires(const T& v) { v.empty(); }
    { return value.empty(); }
    decltype(auto) front() const requires requires(const T& v) { v.front(); }
    { return value.front(); }
    decltype(auto) operator[](std::size_t index) const requires requires(const T& v) { v[index]; }
    { return value[index]; }
    auto begin() const requires requires(const T& v) { std::begin(v); }
    { return std::begin(value); }
    auto end() const requires requires(const T& v) { std::end(v); }
    { return std::end(value); }
    friend bool operator==(const Watched& a, const Watched& b) { return a.value == b.value; }
    friend bool operator==(const Watched& a, const T& b) { return a.value == b; }
    // For a change in place, counted whether or not it changes anything.
    T& Edit() {
        Edits::Note();
        return value;
    }

private:
    T value{};
};

} // namespace talemoot::engine
