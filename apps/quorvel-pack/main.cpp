// quorvel-pack: compresses and decompresses files in the game's compressed stream format and
// packs them as network messages are packed.
//
//   quorvel-pack compress --fast|--good|--auto IN OUT
//   quorvel-pack decompress IN OUT
//   quorvel-pack pack IN OUT
//   quorvel-pack unpack IN OUT
//
// On any error the message goes to standard error, the exit code is 1 and OUT is left as it was:
// the result is written under a temporary name and renamed over OUT only when complete.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "persist/compressed_stream.h"
#include "persist/compression_errors.h"
#include "persist/packed_memory.h"

namespace {

using namespace quorvel;
namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: quorvel-pack compress --fast|--good|--auto IN OUT\n"
    "       quorvel-pack decompress IN OUT\n"
    "       quorvel-pack pack IN OUT\n"
    "       quorvel-pack unpack IN OUT\n";

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whole files only for packing, which works in memory like the network layer; the same limit as
// for the streams keeps a mistaken argument from filling the memory.
Bytes ReadWholeFile(const fs::path& path) {
  FileStream file(path, FileStream::Mode::Read);
  const std::int64_t size = file.Size();
  if (size < 0) throw std::runtime_error("Cannot read " + path.string());
  if (size > kMaxUncompressedLength) {
    throw std::runtime_error(path.string() + " is larger than " + std::to_string(kMaxUncompressedLength) + " bytes");
  }
  Bytes bytes(static_cast<std::size_t>(size));
  if (file.Read(bytes) != size) throw std::runtime_error("Cannot read " + path.string());
  return bytes;
}

// Writes OUT under a temporary name; Commit renames it over OUT, anything else removes it.
class PendingOutput {
 public:
  explicit PendingOutput(fs::path target)
      : target_(std::move(target)), temporary_(target_.string() + ".partial") {}
  ~PendingOutput() {
    std::error_code ignored;
    if (!committed_) fs::remove(temporary_, ignored);
  }

  const fs::path& Path() const { return temporary_; }
  void Commit() {
    fs::rename(temporary_, target_);
    committed_ = true;
  }

 private:
  fs::path target_;
  fs::path temporary_;
  bool committed_ = false;
};

void WriteWholeFile(const fs::path& path, const Bytes& bytes) {
  FileStream file(path, FileStream::Mode::Create);
  if (file.Write(bytes) != bytes.size() || !file.Close()) throw std::runtime_error("Cannot write " + path.string());
}

void CodeStreams(const fs::path& in, const fs::path& out, const std::optional<TCompressMode>& compressMode) {
  FileStream input(in, FileStream::Mode::Read);
  PendingOutput pending(out);
  {
    FileStream output(pending.Path(), FileStream::Mode::Create);
    Tlzrw1 coder;
    if (compressMode) {
      coder.CompressMode = *compressMode;
      coder.Compress(input, output);
    } else {
      coder.Decompress(input, output);
    }
    if (!output.Close()) throw std::runtime_error("Cannot write " + out.string());
  }
  pending.Commit();
}

void Unpack(const fs::path& in, const fs::path& out) {
  std::string failure;
  const Bytes data = UnpackMemory(ReadWholeFile(in), [&](const std::string& message) { failure = message; });
  if (!failure.empty()) throw std::runtime_error(failure);
  PendingOutput pending(out);
  WriteWholeFile(pending.Path(), data);
  pending.Commit();
}

void Pack(const fs::path& in, const fs::path& out) {
  const Bytes block = PackMemory(ReadWholeFile(in));
  PendingOutput pending(out);
  WriteWholeFile(pending.Path(), block);
  pending.Commit();
}

void Run(const std::vector<std::string_view>& args) {
  if (args.empty()) throw UsageError("no command given");
  const std::string_view command = args[0];
  if (command == "compress") {
    static const std::map<std::string_view, TCompressMode> kModes = {
        {"--fast", TCompressMode::Fast}, {"--good", TCompressMode::Good}, {"--auto", TCompressMode::Auto}};
    if (args.size() != 4) throw UsageError("compress takes a mode, IN and OUT");
    const auto mode = kModes.find(args[1]);
    if (mode == kModes.end()) throw UsageError("unknown mode " + std::string(args[1]));
    CodeStreams(args[2], args[3], mode->second);
    return;
  }
  if (args.size() != 3) throw UsageError(std::string(command) + " takes IN and OUT");
  if (command == "decompress") {
    CodeStreams(args[1], args[2], std::nullopt);
  } else if (command == "pack") {
    Pack(args[1], args[2]);
  } else if (command == "unpack") {
    Unpack(args[1], args[2]);
  } else {
    throw UsageError("unknown command " + std::string(command));
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run(std::vector<std::string_view>(argv + 1, argv + argc));
    return 0;
  } catch (const UsageError& e) {
    std::cerr << "quorvel-pack: " << e.what() << "\n" << kUsage;
  } catch (const std::exception& e) {
    std::cerr << "quorvel-pack: " << e.what() << "\n";
  }
  return 1;
}
