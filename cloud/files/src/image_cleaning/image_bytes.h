/*
 * Reads and builds big-endian integers byte by byte, so the results do not depend on the machine's
 * own byte order.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Big- and little-endian integers in image headers. Callers check the bounds before reading.
namespace quorl::cloud::files::image_bytes {

// The cast matters where char is signed: 0xff would otherwise widen to a negative number.
inline std::uint8_t byte_at(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

inline std::uint32_t be16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(byte_at(bytes, at)) << 8 | byte_at(bytes, at + 1);
}

inline std::uint32_t be32(std::string_view bytes, std::size_t at) { return be16(bytes, at) << 16 | be16(bytes, at + 2); }

// Bits above the low 16 are dropped; 0x0112 is written as 01 12.
inline void append_be16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value >> 8 & 0xff);
  out += static_cast<char>(value & 0xff);
}

inline void append_be32(std::string& out, std::uint32_t value) {
  append_be16(out, value >> 16);
  append_be16(out, value & 0xffff);
}

}  // namespace quorl::cloud::files::image_bytes
