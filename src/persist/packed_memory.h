#pragma once
// Packed memory block, the form of large network messages: the 32-bit marker 1000, the block's
// total length (32-bit, these 8 bytes included), then a Good compressed stream.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/byte_io.h"

namespace quorvel {

inline constexpr std::int32_t kPackedMemoryMarker = 1000;

// Packs the bytes into a new block. Errors propagate.
Bytes PackMemory(std::span<const std::uint8_t> data);

// Unpacks a block; its first 8 bytes are not looked at. On any failure it hands the message to
// `report` ("ELzrw1Exception: " and the component's text, or a general text for anything else) and
// returns an empty result.
Bytes UnpackMemory(std::span<const std::uint8_t> block, const std::function<void(const std::string&)>& report);

// Releases a buffer returned by either of the two; an empty one is left as it is.
void FreePackedMemory(Bytes& buffer);

}  // namespace quorvel
