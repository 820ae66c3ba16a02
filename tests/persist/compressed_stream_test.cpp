// The compressed stream: framing, round trips, damaged streams, Advise, and streams that start in
// the middle of their files.

#include "persist/compressed_stream.h"

#include <gtest/gtest.h>

#include "persist/compression_errors.h"
#include "test_data.h"

namespace quorvel {
namespace {

// One LZRW1/KH block, the unit in which both modes frame the stream.
constexpr std::size_t kBlock = TLZR::kBlockSize;

// Returns the exception text, or "no error" when decoding succeeds, so one table can list both
// failures and accepted streams.
std::string DecompressError(const Bytes& stream) {
  try {
    DecompressBytes(stream);
  } catch (const ELzrw1Exception& e) {
    return e.what();
  }
  return "no error";
}

// An 8-byte stream header: four signature bytes, then the stored uncompressed length as a 32-bit
// integer.
Bytes Header(const char* signature, std::int32_t length) {
  ByteWriter w;
  w.Raw({reinterpret_cast<const std::uint8_t*>(signature), 4});
  w.I32(length);
  return w.Take();
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(CompressedStream, RoundTripsAroundBlockSizes) {
  // The sizes sit on either side of one block (32768) and include exactly three blocks (98304),
  // with 0 and 1 for the edges.
  for (const std::size_t size : {0u, 1u, 32767u, 32768u, 32769u, 98304u}) {
    for (const Bytes& input : {test::Text(size, size), test::Runs(size, size), test::Noise(size, size)}) {
      for (const TCompressMode mode : {TCompressMode::Fast, TCompressMode::Good}) {
        EXPECT_EQ(DecompressBytes(CompressBytes(input, mode)), input)
            << "size " << size << " mode " << static_cast<int>(mode);
      }
    }
  }
}

TEST(CompressedStream, RoundTripsSeveralMegabytes) {
  const Bytes input = Concat(Concat(test::Text(1200000, 5), test::Noise(300000, 6)), test::Runs(900000, 7));
  for (const TCompressMode mode : {TCompressMode::Fast, TCompressMode::Good}) {
    EXPECT_EQ(DecompressBytes(CompressBytes(input, mode)), input) << static_cast<int>(mode);
  }
}

TEST(CompressedStream, FastFraming) {
  // A multiple of the block size ends with a block that covers nothing.
  const Bytes full = CompressBytes(test::Text(kBlock, 3), TCompressMode::Fast);
  // After the 8-byte header, each Fast block starts with a 2-byte little-endian length of the
  // block bytes that follow.
  const std::size_t firstLength = full[8] | full[9] << 8;
  // Header, length field, first block, then a final 3-byte entry: length 1 and the single byte of
  // an empty block.
  EXPECT_EQ(full.size(), 8 + 2 + firstLength + 3);
  EXPECT_EQ(Bytes(full.end() - 3, full.end()), (Bytes{0x01, 0x00, 0x80}));

  // Incompressible input: every block stored, 8 + sum of (n + 3) bytes.
  const Bytes noise = test::Noise(2 * kBlock + 100, 4);
  // A stored block takes n + 1 bytes plus its 2-byte length. 2 * 32768 + 100 bytes gives 8 + 2 *
  // (32768 + 3) + 103. Since that is not a multiple of the block size, no empty block follows.
  EXPECT_EQ(CompressBytes(noise, TCompressMode::Fast).size(), 8 + (kBlock + 3) * 2 + (100 + 3));
}

TEST(CompressedStream, RejectsDamagedFraming) {
  const Bytes fast = CompressBytes(test::Text(40000, 8), TCompressMode::Fast);
  const Bytes good = CompressBytes(test::Text(40000, 8), TCompressMode::Good);
  Bytes longBlock = fast;
  longBlock[8] = 0xA2;  // block length 0x..A2 of the first block becomes 0xFFA2
  longBlock[9] = 0xFF;
  Bytes shortFast = fast;
  shortFast.resize(fast.size() - 1);
  // A Fast stream whose stored length 3 is met by its first block ('a', 'b', 'c'). The empty block
  // after it is never read.
  const Bytes extraData = Concat(Header("WRZL", 3), {0x04, 0x00, 0x80, 'a', 'b', 'c', 0x01, 0x00, 0x80});

  const struct {
    const char* name;
    Bytes stream;
    std::string message;
  } cases[] = {
      {"no signature", Concat(Header("LZRW", 3), {0x04, 0x00, 0x80, 'a', 'b', 'c'}), lzrw1_text::kNoHeader},
      {"header cut short", Bytes(good.begin(), good.begin() + 6), lzrw1_text::kReadError},
      {"negative length", Header("!HZL", -1), "Lzrw1 decompression : the stored length -1 is negative !"},
      {"length above the limit", Header("!HZL", 0x7FFFFFFF),
       "Lzrw1 decompression : the stored length 2147483647 is above the limit of 67108864 bytes !"},
      {"block length above 32769", longBlock, "Lzrw1 (decompression LZRW1/KH) : block length 65442 is above 32769 !"},
      {"fast stream cut short", shortFast, lzrw1_text::kReadError},
      {"fast stream shorter than its length", Concat(Header("WRZL", 4), {0x04, 0x00, 0x80, 'a', 'b', 'c'}),
       lzrw1_text::kFastSizeMismatch},
      {"fast stream longer than its length", Concat(Header("WRZL", 2), {0x04, 0x00, 0x80, 'a', 'b', 'c'}),
       lzrw1_text::kFastSizeMismatch},
      {"data after the last block is not read", extraData, "no error"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecompressError(c.stream), c.message) << c.name;
  }
}

// A stream that claims a size it never delivers.
class HugeStream : public Stream {
 public:
  // Read throws a logic_error rather than an ELzrw1Exception, so the test fails if Compress reads
  // before checking Size.
  std::int64_t Read(std::span<std::uint8_t>) override { throw std::logic_error("read"); }
  std::size_t Write(std::span<const std::uint8_t>) override { return 0; }
  std::int64_t Position() override { return 0; }
  // One byte over the limit, so only the size check can reject it.
  std::int64_t Size() override { return kMaxUncompressedLength + 1; }
  bool Seek(std::int64_t) override { return true; }
};

TEST(CompressedStream, RefusesInputAboveTheLimitBeforeReadingIt) {
  HugeStream input;
  MemoryStream output;
  try {
    Tlzrw1().Compress(input, output);
    ADD_FAILURE() << "accepted";
  } catch (const ELzrw1Exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "Lzrw1 compression : the input of 67108865 bytes is above the limit of 67108864 bytes !");
  }
  // The refusal must come before anything is written.
  EXPECT_EQ(output.Size(), 0);
}

// A Good stream cut in half is decoded as if the missing bits were zeros. Either the stored length
// comes out, with the first 1000 bytes intact, or the mismatch is reported.
TEST(CompressedStream, GoodStreamCutShortDecodesOnZeroBits) {
  const Bytes input = test::Text(5000, 9);
  const Bytes stream = CompressBytes(input, TCompressMode::Good);
  const Bytes cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
  Bytes decoded;
  try {
    decoded = DecompressBytes(cut);
  } catch (const ELzrw1Exception& e) {
    // Zero bits may still end in a match that runs past the stored length.
    EXPECT_EQ(std::string(e.what()), lzrw1_text::kGoodSizeMismatch);
    return;
  }
  ASSERT_EQ(decoded.size(), input.size());
  // What the kept half codes comes out unchanged.
  EXPECT_TRUE(std::equal(input.begin(), input.begin() + 1000, decoded.begin()));
}

TEST(CompressedStream, WorksFromTheStreamsPositions) {
  // As in a saved game: a text header, then the stream; compression starts where the input stands
  // and the stored length counts what is left.
  const Bytes input = test::Text(70000, 10);
  const Bytes prefix(200, '\r');
  for (const TCompressMode mode : {TCompressMode::Fast, TCompressMode::Good}) {
    MemoryReader source(input);
    // Compression starts at byte 1000, so 69000 bytes are stored, and Compress returns the bytes
    // it wrote after the 200-byte prefix.
    ASSERT_TRUE(source.Seek(1000));
    MemoryStream file(prefix);
    file.Seek(200);
    Tlzrw1 coder;
    coder.CompressMode = mode;
    const std::int64_t written = coder.Compress(source, file);
    EXPECT_EQ(written + 200, file.Size());
    EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), file.Data().begin()));

    file.Seek(200);
    MemoryStream restored;
    // Decompress starts where the file stands and returns the uncompressed length written.
    EXPECT_EQ(Tlzrw1().Decompress(file, restored), 69000);
    EXPECT_EQ(restored.Data(), Bytes(input.begin() + 1000, input.end()));
  }
}

// Advise encodes blocks 2 and 4 and compares their compressed size, as a percentage of the two
// blocks, with Threshold. Good is chosen while Threshold does not exceed that percentage.
TEST(CompressedStream, AdviseSamplesTwoBlocksAgainstThreshold) {
  // Six blocks: only the third and the fifth (those at a third and at two thirds) compress.
  Bytes input;
  for (int block = 0; block < 6; ++block) {
    const Bytes piece = block == 2 || block == 4 ? test::Text(kBlock, block) : test::Noise(kBlock, block);
    input.insert(input.end(), piece.begin(), piece.end());
  }
  std::size_t sampled = 0;
  for (const int block : {2, 4}) {
    Bytes out(kBlock + TLZR::kEncodeSlack);
    sampled += TLZR().Encode({input.data() + block * kBlock, kBlock}, out);
  }
  const int boundary = static_cast<int>(sampled * 100 / (2 * kBlock));  // first Threshold that still says Good

  MemoryReader stream(input);
  // Advise must put the stream back where it found it, 1234.
  stream.Seek(1234);
  Tlzrw1 coder;
  coder.CompressMode = TCompressMode::Auto;
  coder.Threshold = boundary;
  EXPECT_EQ(coder.Advise(stream), TCompressMode::Good);
  coder.Threshold = boundary + 1;
  EXPECT_EQ(coder.Advise(stream), TCompressMode::Fast);
  EXPECT_EQ(stream.Position(), 1234);
  // With Auto set, Advise leaves CompressMode as it was.
  EXPECT_EQ(coder.CompressMode, TCompressMode::Auto);
}

TEST(CompressedStream, AdvisePrefersGoodForSmallOrIncompressibleInput) {
  Tlzrw1 coder;
  // Just under three blocks: Advise answers Good without sampling.
  const Bytes small = test::Runs(3 * kBlock - 1, 1);
  MemoryReader smallStream(small);
  EXPECT_EQ(coder.Advise(smallStream), TCompressMode::Good);
  // Without Auto, the advice is also stored in CompressMode.
  EXPECT_EQ(coder.CompressMode, TCompressMode::Good);

  const Bytes noise = test::Noise(4 * kBlock, 2);
  MemoryReader noiseStream(noise);
  EXPECT_EQ(coder.Advise(noiseStream), TCompressMode::Good);
}

// In Auto mode Compress asks Advise for each call: small input gets Good ("!HZL"), four text
// blocks get Fast ("WRZL"). CompressMode stays Auto between calls, so the third call is advised
// afresh.
TEST(CompressedStream, AutoCompressesWithTheAdvisedCodecForThisCallOnly) {
  Tlzrw1 coder;
  coder.CompressMode = TCompressMode::Auto;
  const Bytes small = test::Text(1000, 1);
  const Bytes large = test::Text(4 * kBlock, 2);
  for (const auto& [input, signature] : {std::pair{small, "!HZL"}, {large, "WRZL"}, {small, "!HZL"}}) {
    MemoryReader source(input);
    MemoryStream out;
    coder.Compress(source, out);
    EXPECT_EQ(std::string(out.Data().begin(), out.Data().begin() + 4), signature);
    EXPECT_EQ(coder.CompressMode, TCompressMode::Auto);
    EXPECT_EQ(DecompressBytes(out.Data()), input);
  }
}

}  // namespace
}  // namespace quorvel
