// Damaged streams and packed blocks, made by a seeded generator: every one must end in a result or
// a clean ELzrw1Exception, never in a crash, a hang or another kind of failure.

#include <gtest/gtest.h>

#include "persist/compressed_stream.h"
#include "persist/compression_errors.h"
#include "persist/packed_memory.h"
#include "test_data.h"

namespace quorvel {
namespace {

constexpr std::size_t kHeaderSize = 8;

// One damaged copy of `original`, whose compressed stream starts at `stream`.
Bytes Mutate(const Bytes& original, std::size_t stream, Random& random) {
  Bytes bytes = original;
  const auto anywhere = [&] { return static_cast<std::size_t>(random.Int(static_cast<int>(bytes.size()))); };
  const auto payload = [&] { return stream + kHeaderSize + random.Int(static_cast<int>(bytes.size() - stream - kHeaderSize)); };
  switch (random.Int(6)) {
    case 0:  // cut short
      bytes.resize(anywhere());
      break;
    case 1:  // a few flipped bits in the payload
      for (int i = 1 + random.Int(4); i > 0; --i) bytes[payload()] ^= static_cast<std::uint8_t>(1 << random.Int(8));
      break;
    case 2:  // random bytes in the payload
      for (int i = 1 + random.Int(3); i > 0; --i) bytes[payload()] = static_cast<std::uint8_t>(random.Int(256));
      break;
    case 3: {  // a bogus stored length: negative, far too large, or wrong by a little
      const std::int64_t choices[] = {-1 - random.Int(1000000), kMaxUncompressedLength + 1 + random.Int(1000000),
                                      random.Int(4 * static_cast<int>(bytes.size()) + 64)};
      const auto length = static_cast<std::uint32_t>(choices[random.Int(3)]);
      for (int i = 0; i < 4; ++i) bytes[stream + 4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
      break;
    }
    case 4:  // a bogus first block length (in a Good stream: two damaged code bytes)
      bytes[stream + kHeaderSize] = static_cast<std::uint8_t>(random.Int(256));
      bytes[stream + kHeaderSize + 1] = static_cast<std::uint8_t>(random.Int(256));
      break;
    default:  // a damaged signature
      bytes[stream + random.Int(4)] ^= static_cast<std::uint8_t>(1 << random.Int(8));
      break;
  }
  return bytes;
}

std::int32_t StoredLength(const Bytes& bytes, std::size_t stream) {
  return ByteReader(std::span(bytes).subspan(stream + 4, 4)).I32();
}

TEST(Mutation, DamagedStreamsFailCleanly) {
  std::vector<Bytes> streams;
  for (const Bytes& input : {test::Text(600, 1), test::Noise(200, 2), test::Runs(800, 3)}) {
    for (const TCompressMode mode : {TCompressMode::Fast, TCompressMode::Good}) streams.push_back(CompressBytes(input, mode));
  }
  // Two blocks, so that damage can fall on a block boundary.
  streams.push_back(CompressBytes(test::Text(33000, 4), TCompressMode::Fast));
  Random random(20240611);
  int decoded = 0;
  int rejected = 0;
  for (int i = 0; i < 60000; ++i) {
    // The two-block stream costs most; it gets one turn in ten.
    const std::size_t which = random.Int(10) == 0 ? 6 : random.Int(6);
    const Bytes damaged = Mutate(streams[which], 0, random);
    try {
      const Bytes result = DecompressBytes(damaged);
      ASSERT_EQ(static_cast<std::int64_t>(result.size()), StoredLength(damaged, 0)) << "mutation " << i;
      ++decoded;
    } catch (const ELzrw1Exception&) {
      ++rejected;
    }
  }
  EXPECT_GT(decoded, 1000);
  EXPECT_GT(rejected, 1000);
}

TEST(Mutation, DamagedPackedBlocksAreReportedAndGiveNothing) {
  const std::vector<Bytes> blocks = {PackMemory(test::Text(600, 5)), PackMemory(test::Noise(200, 6)),
                                     PackMemory(test::Runs(800, 7))};
  Random random(77);
  int reported = 0;
  for (int i = 0; i < 40000; ++i) {
    const Bytes damaged = Mutate(blocks[random.Int(3)], 8, random);
    int reports = 0;
    const Bytes result = UnpackMemory(damaged, [&](const std::string& text) {
      ++reports;
      EXPECT_EQ(text.rfind("ELzrw1Exception: ", 0), 0u) << text;
    });
    ASSERT_LE(reports, 1);
    if (reports == 1) {
      ASSERT_TRUE(result.empty());
      ++reported;
    } else {
      ASSERT_EQ(static_cast<std::int64_t>(result.size()), StoredLength(damaged, 8)) << "mutation " << i;
    }
  }
  EXPECT_GT(reported, 1000);
}

}  // namespace
}  // namespace quorvel
