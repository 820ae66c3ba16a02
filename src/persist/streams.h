#pragma once
// The byte streams the compression component reads and writes: an interface with a file, a
// read-only memory view and a growable memory implementation.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

#include "core/byte_io.h"

namespace quorvel {

class Stream {
 public:
  virtual ~Stream() = default;
  // Reads up to into.size() bytes at the position; returns the count (short only at the end),
  // or -1 when the read fails.
  virtual std::int64_t Read(std::span<std::uint8_t> into) = 0;
  // Writes at the position; returns the count written (short when the write fails).
  virtual std::size_t Write(std::span<const std::uint8_t> from) = 0;
  // -1 when unknown.
  virtual std::int64_t Position() = 0;
  virtual std::int64_t Size() = 0;
  // Moves to an absolute position (0 or more); false when that is not possible.
  virtual bool Seek(std::int64_t position) = 0;
};

// Reads the caller's bytes without copying them; writes nothing.
class MemoryReader : public Stream {
 public:
  explicit MemoryReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::int64_t Read(std::span<std::uint8_t> into) override;
  std::size_t Write(std::span<const std::uint8_t>) override { return 0; }
  std::int64_t Position() override { return static_cast<std::int64_t>(pos_); }
  std::int64_t Size() override { return static_cast<std::int64_t>(data_.size()); }
  bool Seek(std::int64_t position) override;

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;  // may lie past the end, where reads return nothing
};

// A growable buffer that owns its bytes; Take hands them over.
class MemoryStream : public Stream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(Bytes bytes) : bytes_(std::move(bytes)) {}

  std::int64_t Read(std::span<std::uint8_t> into) override;
  std::size_t Write(std::span<const std::uint8_t> from) override;
  std::int64_t Position() override { return static_cast<std::int64_t>(pos_); }
  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
  bool Seek(std::int64_t position) override;

  const Bytes& Data() const { return bytes_; }
  Bytes Take();

 private:
  Bytes bytes_;
  std::size_t pos_ = 0;
};

// A file opened for reading, or created (emptied) for writing. Opening failures throw
// std::runtime_error naming the file.
class FileStream : public Stream {
 public:
  enum class Mode { Read, Create };
  FileStream(const std::filesystem::path& path, Mode mode);

  std::int64_t Read(std::span<std::uint8_t> into) override;
  std::size_t Write(std::span<const std::uint8_t> from) override;
  std::int64_t Position() override;
  std::int64_t Size() override;
  bool Seek(std::int64_t position) override;
  // Flushes and closes; false when buffered bytes could not be written. Nothing may follow.
  bool Close();

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace quorvel
