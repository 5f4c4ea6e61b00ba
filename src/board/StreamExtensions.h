#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The little-endian primitives of the map data: integers, raw bytes and texts preceded by their
// byte count.
namespace StreamExtensions {

void Write(std::vector<std::uint8_t>& stream, std::int32_t i);
void Write(std::vector<std::uint8_t>& stream, std::uint16_t i);
void Write(std::vector<std::uint8_t>& stream, std::span<const std::uint8_t> bytes);
// The UTF-8 bytes preceded by their count as an i32.
void WriteWithSize(std::vector<std::uint8_t>& stream, std::string_view s);

// Reads from the front of its bytes. A read past the end gives no value and leaves the reader
// at the end, so every later read fails too.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data)
        : bytes(data) {}

    std::optional<std::int32_t> ReadInt();
    std::optional<std::uint16_t> ReadUshort();
    std::optional<std::uint8_t> ReadByte();
    // No value for a negative count or one beyond the bytes left.
    std::optional<std::string> ReadString();
    // The next count bytes, none when fewer are left.
    std::optional<std::span<const std::uint8_t>> ReadBytes(std::size_t count);
    std::size_t Left() const { return bytes.size() - position; }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

} // namespace StreamExtensions
} // namespace talemoot
