/*
 * Appends values to a byte vector lowest byte first, and reads them back through a Reader that
 * moves a position along a borrowed span. The typed reads all go through ReadBytes, which does the
 * bounds check and the advance, so values must be read in the order they were written.
 */
#include "board/StreamExtensions.h"

namespace talemoot::StreamExtensions {

void Write(std::vector<std::uint8_t>& stream, std::int32_t i) {
    const auto bits = static_cast<std::uint32_t>(i);
    // For example, 258 becomes the bytes 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) {
        stream.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

void Write(std::vector<std::uint8_t>& stream, std::uint16_t i) {
    stream.push_back(static_cast<std::uint8_t>(i));
    stream.push_back(static_cast<std::uint8_t>(i >> 8));
}

void Write(std::vector<std::uint8_t>& stream, std::span<const std::uint8_t> bytes) {
    stream.insert(stream.end(), bytes.begin(), bytes.end());
}

void WriteWithSize(std::vector<std::uint8_t>& stream, std::string_view s) {
    Write(stream, static_cast<std::int32_t>(s.size()));
    stream.insert(stream.end(), s.begin(), s.end());
}

std::optional<std::span<const std::uint8_t>> Reader::ReadBytes(std::size_t count) {
    // Comparing with what is left, not adding count to position, cannot overflow.
    if (count > Left()) {
        position = bytes.size();
        return std::nullopt;
    }
    // The result is a view, not a copy: it is valid only while the underlying bytes live.
    const auto taken = bytes.subspan(position, count);
    position += count;
    return taken;
}

std::optional<std::int32_t> Reader::ReadInt() {
    const auto taken = ReadBytes(4);
    if (!taken) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Widened to unsigned first, so that a top byte of 128 or more doesn't shift into an int's
        // sign bit.
        bits |= static_cast<std::uint32_t>((*taken)[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

std::optional<std::uint16_t> Reader::ReadUshort() {
    const auto taken = ReadBytes(2);
    if (!taken) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>((*taken)[0] | ((*taken)[1] << 8));
}

std::optional<std::uint8_t> Reader::ReadByte() {
    const auto taken = ReadBytes(1);
    if (!taken) {
        return std::nullopt;
    }
    return (*taken)[0];
}

std::optional<std::string> Reader::ReadString() {
    const auto count = ReadInt();
    // The sign is tested before the cast, which would turn a negative count into a huge one.
    if (!count || *count < 0 || static_cast<std::size_t>(*count) > Left()) {
        position = bytes.size();
        return std::nullopt;
    }
    const auto taken = ReadBytes(static_cast<std::size_t>(*count));
    return std::string(taken->begin(), taken->end());
}

} // namespace talemoot::StreamExtensions
