#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace talemoot {

// Which registered callback runs first. byPosition walks the list as it is at each step: a
// callback added during a run is called in that run too, and one removed before its turn is not.
enum class CallbackOrder { firstRegisteredFirst, lastRegisteredFirst, byPosition };

// A list of callbacks run together. Add hands out a token for Remove; a
// callback may remove itself or others while the list runs (removed ones are
// not called), and, but by position, callbacks added during a run wait for the next run.
template <typename... Args> class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;

    explicit CallbackList(CallbackOrder runOrder = CallbackOrder::firstRegisteredFirst)
        : order{runOrder} {}

    Token Add(Callback callback) {
        const Token token = nextToken++;
        entries.emplace_back(token, std::make_shared<const Callback>(std::move(callback)));
        return token;
    }

    bool Remove(Token token) {
        const auto found = std::ranges::find(entries, token, &Entry::first);
        if (found == entries.end()) {
            return false;
        }
        const auto index = static_cast<std::size_t>(found - entries.begin());
        entries.erase(found);
        // A run by position keeps its place: the entries after the removed one move up a step.
        for (std::size_t* next : positions) {
            if (index < *next) {
                --*next;
            }
        }
        return true;
    }

    void Clear() { entries.clear(); }
    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    void Run(Args... args) const {
        if (entries.empty()) {
            return;
        }
        if (order == CallbackOrder::byPosition) {
            RunByPosition(args...);
            return;
        }
        // The tokens of this run, taken first; a list of a few keeps them on the stack, since
        // some lists run for every record applied.
        std::array<Token, fewTokens> few{};
        std::vector<Token> many;
        Token* first = few.data();
        if (entries.size() > fewTokens) {
            many.resize(entries.size());
            first = many.data();
        }
        const std::span<Token> tokens(first, entries.size());
        std::ranges::transform(entries, tokens.begin(), [](const auto& entry) { return entry.first; });
        if (order == CallbackOrder::lastRegisteredFirst) {
            std::ranges::reverse(tokens);
        }
        for (const Token token : tokens) {
            // Held, so the callable stays alive even if it removes itself.
            if (const std::shared_ptr<const Callback> callback = Find(token); callback && *callback) {
                (*callback)(args...);
            }
        }
    }

private:
    static constexpr std::size_t fewTokens = 16;

    void RunByPosition(Args... args) const {
        std::size_t next = 0;
        positions.push_back(&next);
        // The run's place is dropped however it ends, a throwing callback included.
        struct Forget {
            std::vector<std::size_t*>& positions;
            ~Forget() { positions.pop_back(); }
        } forget{positions};
        while (next < entries.size()) {
            // Held, so the callable stays alive even if it removes itself.
            const std::shared_ptr<const Callback> callback = entries[next++].second;
            (*callback)(args...);
        }
    }

    std::shared_ptr<const Callback> Find(Token token) const {
        for (const auto& entry : entries) {
            if (entry.first == token) {
                return entry.second;
            }
        }
        return nullptr;
    }

    // Each callable is kept behind a shared pointer: a run holds the one it calls without
    // copying it, which for a callable of more than a few captures would cost an allocation.
    using Entry = std::pair<Token, std::shared_ptr<const Callback>>;

    CallbackOrder order;
    std::vector<Entry> entries;
    // The next position of each run by position under way, innermost last.
    mutable std::vector<std::size_t*> positions;
    Token nextToken{1};
};

} // namespace talemoot
