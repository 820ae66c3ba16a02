/*
 * Implements three Stream kinds. MemoryReader reads a borrowed span, and MemoryStream reads and
 * writes an owned vector that grows when written beyond its end. FileStream wraps a C FILE with
 * 64-bit positions. Both memory kinds let Seek set the position past the end, where reads return
 * 0.
 */
#include "persist/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quorvel {

std::int64_t MemoryReader::Read(std::span<std::uint8_t> into) {
  if (pos_ >= data_.size()) return 0;
  // The copy stops at the end of the data: with 10 bytes, position 8 and a 4-byte request, 2 bytes
  // are copied.
  const std::size_t count = std::min(into.size(), data_.size() - pos_);
  std::memcpy(into.data(), data_.data() + pos_, count);
  pos_ += count;
  return static_cast<std::int64_t>(count);
}

bool MemoryReader::Seek(std::int64_t position) {
  if (position < 0) return false;
  pos_ = static_cast<std::size_t>(position);
  return true;
}

std::int64_t MemoryStream::Read(std::span<std::uint8_t> into) {
  if (pos_ >= bytes_.size()) return 0;
  const std::size_t count = std::min(into.size(), bytes_.size() - pos_);
  std::memcpy(into.data(), bytes_.data() + pos_, count);
  pos_ += count;
  return static_cast<std::int64_t>(count);
}

std::size_t MemoryStream::Write(std::span<const std::uint8_t> from) {
  // Writing at the end appends the bytes. Writing elsewhere first grows the buffer to position
  // plus length and fills any gap with zeros. For example, 4 bytes held, position 6 and 2 written
  // give 8 bytes, with bytes 4 and 5 zero.
  if (pos_ == bytes_.size()) {
    bytes_.insert(bytes_.end(), from.begin(), from.end());
  } else {
    if (bytes_.size() < pos_ + from.size()) bytes_.resize(pos_ + from.size());
    std::copy(from.begin(), from.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
  }
  pos_ += from.size();
  return from.size();
}

bool MemoryStream::Seek(std::int64_t position) {
  if (position < 0) return false;
  pos_ = static_cast<std::size_t>(position);
  return true;
}

Bytes MemoryStream::Take() {
  // The position is reset so that the next read or write starts at 0.
  pos_ = 0;
  return std::move(bytes_);
}

FileStream::FileStream(const std::filesystem::path& path, Mode mode)
    : file_(std::fopen(path.c_str(), mode == Mode::Read ? "rb" : "wb")) {
  if (!file_) {
    throw std::runtime_error("Cannot open " + path.string() + ": " + std::strerror(errno));
  }
}

std::int64_t FileStream::Read(std::span<std::uint8_t> into) {
  if (into.empty()) return 0;  // as in Write
  const std::size_t count = std::fread(into.data(), 1, into.size(), file_.get());
  // A short count becomes -1 only when ferror reports a failure; a short count at end of file is
  // returned as is.
  if (count < into.size() && std::ferror(file_.get())) return -1;
  return static_cast<std::int64_t>(count);
}

std::size_t FileStream::Write(std::span<const std::uint8_t> from) {
  if (from.empty()) return 0;  // an empty span may carry no address, which fwrite must not get
  return std::fwrite(from.data(), 1, from.size(), file_.get());
}

std::int64_t FileStream::Position() { return ftello(file_.get()); }

std::int64_t FileStream::Size() {
  const std::int64_t here = ftello(file_.get());
  // The size is found by seeking to the end, then returning to the saved position. -1 is returned
  // when any of these steps fails.
  if (here < 0 || fseeko(file_.get(), 0, SEEK_END) != 0) return -1;
  const std::int64_t size = ftello(file_.get());
  return fseeko(file_.get(), here, SEEK_SET) == 0 ? size : -1;
}

bool FileStream::Seek(std::int64_t position) {
  return position >= 0 && fseeko(file_.get(), position, SEEK_SET) == 0;
}

// release hands the FILE to fclose so the Closer does not close it a second time.
bool FileStream::Close() { return std::fclose(file_.release()) == 0; }

}  // namespace quorvel
