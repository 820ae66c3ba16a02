// LZRW1/KH blocks: the exact block bytes of the encoder and the decoder's handling of damaged blocks.

#include "persist/lzrw1kh.h"

#include <gtest/gtest.h>

#include "persist/compression_errors.h"
#include "test_data.h"

namespace quorvel {
namespace {

// Sizes the buffer with the encoder's slack, then trims it to the length Encode returns.
Bytes EncodeBlock(const Bytes& input) {
  Bytes out(input.size() + TLZR::kEncodeSlack);
  out.resize(TLZR().Encode(input, out));
  return out;
}

// A decoded block never exceeds kBlockSize, so that buffer always suffices before trimming.
Bytes DecodeBlock(const Bytes& block) {
  Bytes out(TLZR::kBlockSize);
  out.resize(TLZR::Decode(block, out));
  return out;
}

Bytes Repeat(const Bytes& piece, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

// Exact encoder output for small inputs. Each block must also decode back to its input.
TEST(Lzrw1kh, EncodesTheKnownBlocks) {
  const struct {
    const char* name;
    Bytes input;
    Bytes block;
  } cases[] = {
      {"nothing", {}, {0x80}},
      {"too short to gain: stored", {'a', 'b', 'c'}, {0x80, 'a', 'b', 'c'}},
      {"one run item", Bytes(20, 'a'), {0x40, 0x80, 0x00, 0x00, 0x00, 0x04, 'a'}},
      {"literals then a copy", Repeat({'a', 'b', 'c'}, 4), {0x40, 0x10, 0x00, 'a', 'b', 'c', 0x00, 0x36}},
      {"longest run then a literal", Bytes(4096, 0), {0x40, 0x80, 0x00, 0x00, 0x0F, 0xEF, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeBlock(c.input), c.block);
    EXPECT_EQ(DecodeBlock(c.block), c.input);
  }
}

TEST(Lzrw1kh, IncompressibleFullBlockIsStored) {
  const Bytes noise = test::Noise(TLZR::kBlockSize, 1);
  const Bytes block = EncodeBlock(noise);
  // A block that does not shrink is stored: a flag byte plus the raw 32768 bytes.
  ASSERT_EQ(block.size(), TLZR::kBlockSize + 1);
  EXPECT_EQ(block[0], TLZR::kStoredFlag);
  EXPECT_EQ(DecodeBlock(block), noise);
}

TEST(Lzrw1kh, RoundTripsVariedBlocks) {
  // The coder is reused across blocks, so any state left over from one block would change the
  // bytes of the next.
  TLZR coder;  // one coder for all blocks: its table must not leak from one block into the next
  for (const std::size_t size : {1u, 2u, 17u, 4095u, 4097u, 32767u, 32768u}) {
    for (const Bytes& input : {test::Text(size, size), test::Runs(size, size), test::Noise(size, size)}) {
      Bytes block(size + TLZR::kEncodeSlack);
      block.resize(coder.Encode(input, block));
      // No block may be larger than its stored form, size + 1.
      EXPECT_LE(block.size(), size + 1);
      EXPECT_EQ(DecodeBlock(block), input) << "size " << size;
    }
  }
}

// A distance-1 copy reads bytes it has just written, so one 'x' grows into 19.
TEST(Lzrw1kh, OverlappingCopyRepeatsItsSource) {
  // 'x', then a copy of distance 1 and length 18.
  EXPECT_EQ(DecodeBlock({0x40, 0x40, 0x00, 'x', 0x00, 0x1F}), Bytes(19, 'x'));
}

TEST(Lzrw1kh, RejectsDamagedBlocks) {
  Bytes tooLong = {0x40, 0xFF, 0x00};  // eight runs of 4111 bytes: more than a block holds
  for (int i = 0; i < 8; ++i) tooLong.insert(tooLong.end(), {0x00, 0x0F, 0xFF, 'r'});
  // A stored flag followed by 32769 data bytes, one more than a block holds.
  Bytes storedTooLong(TLZR::kBlockSize + 2, 'z');
  storedTooLong[0] = TLZR::kStoredFlag;

  const struct {
    const char* name;
    Bytes block;
    const char* message;
  } cases[] = {
      {"copy before the start", {0x40, 0x80, 0x00, 0x00, 0x36}, "copy reaches before the start of the block"},
      {"copy one byte too far", {0x40, 0x40, 0x00, 'a', 0x00, 0x20}, "copy reaches before the start of the block"},
      {"output over 32768 bytes", tooLong, "output longer than 32768 bytes"},
      {"stored data over 32768 bytes", storedTooLong, "stored data longer than 32768 bytes"},
      {"copy item cut short", {0x40, 0x80, 0x00, 0x00}, "item cut short"},
      {"run item cut short", {0x40, 0x80, 0x00, 0x00, 0x0F, 0xEF}, "run item cut short"},
      {"control word cut short", {0x40, 0x00}, "control word cut short"},
  };
  // Messages are matched as substrings, because the full text carries more than the reason.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      DecodeBlock(c.block);
      ADD_FAILURE() << "accepted";
    } catch (const ELzrw1Exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace quorvel
