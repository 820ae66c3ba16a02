#pragma once
// Exceptions of the compression component and the exact texts it raises. Every caller shows the
// text as it is, so the wording (typos included) is kept as the stored programs expect it.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quorvel {

// Framing, stream and damaged-input errors.
class ELzrw1Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The LZRW1/KH coder could not set itself up.
class ELzrw1KHCompressor : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The LZH coder could not set itself up.
class ElzhException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace lzrw1_text {
inline constexpr char kNoBufferMemory[] = "Lzrw1 (de)compression : Failed to get memory for I/O buffers !";
inline constexpr char kNoInputSize[] = "Lzrw1 compression : Failed to obtain the size of the input stream !";
inline constexpr char kBadInputPosition[] = "Lzrw1 (de)compression : Failed to initialize input stream !";
inline constexpr char kBadOutputPosition[] = "Lzrw1 (de)compression : Failed to initialize output stream !";
inline constexpr char kWriteError[] = "Lzrw1 : Error writing to output stream !";
inline constexpr char kReadError[] = "Lzrw1 : Error reading from input stream !";
inline constexpr char kLzhReadError[] = "Lzrw1 : Error reading from input stream ! (LZH)";
inline constexpr char kLzrReadError[] = "Lzrw1 : Error reading from input stream ! (LZRW1/KH)";
inline constexpr char kNoHeader[] = "Lzrw1 decompression : input stream contains no valid header !";
inline constexpr char kFastSizeMismatch[] =
    "Lzrw1 (decompression LZRW1/KH) : Original and compressed sizes do not match !";
inline constexpr char kGoodSizeMismatch[] = "Lzrw1 (LZH decompression) : Original and compressed sizes do not match !";
inline constexpr char kAdviseBuffers[] = "Lzrw1 advise : Error getting I/O buffers";
inline constexpr char kAdviseSize[] = "Lzrw1 advise : can not get size of inputstream !";
inline constexpr char kAdviseRead[] = "Lzrw1 advise : input stream read error !";
inline constexpr char kAdviseSeek[] = "Lzrw1 edvise : can not initialize the input stream!";
inline constexpr char kNoHashMemory[] = "LZRW1KH : no memory for HASH table";
inline constexpr char kNoLzhMemory[] = "LZH : Cannot get memory for dictionary tables";
}  // namespace lzrw1_text

// The largest uncompressed length a stream may declare: far beyond any saved game (about 100 KB)
// or network message, small enough that a damaged header cannot make a decoder run for long.
inline constexpr std::int64_t kMaxUncompressedLength = 64 * 1024 * 1024;

}  // namespace quorvel
