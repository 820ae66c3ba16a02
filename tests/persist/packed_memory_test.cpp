// Packed memory blocks, the form of large network messages.

#include "persist/packed_memory.h"

#include <gtest/gtest.h>

#include "persist/compressed_stream.h"
#include "test_data.h"

namespace quorvel {
namespace {

// The block is an eight-byte prefix of two 32-bit integers, the marker 1000 and the block's own
// total length, followed by the Good-mode stream of the data; a good block unpacks with no report.
TEST(PackedMemory, BlockIsMarkerTotalLengthAndGoodStream) {
  const Bytes data = test::Text(20000, 1);
  Bytes block = PackMemory(data);
  ByteReader prefix(block);
  EXPECT_EQ(prefix.I32(), 1000);
  EXPECT_EQ(prefix.I32(), static_cast<std::int32_t>(block.size()));
  EXPECT_EQ(Bytes(block.begin() + 8, block.end()), CompressBytes(data, TCompressMode::Good));

  int reports = 0;
  EXPECT_EQ(UnpackMemory(block, [&](const std::string&) { ++reports; }), data);
  EXPECT_EQ(reports, 0);

  FreePackedMemory(block);
  EXPECT_TRUE(block.empty());
}

TEST(PackedMemory, UnpackReportsFailureAndReturnsNothing) {
  Bytes wrongSignature = PackMemory(test::Text(100, 2));
  // Byte 8 is the first byte of the compressed stream just after the prefix, so changing it spoils
  // the stream's signature.
  wrongSignature[8] = 'X';
  const struct {
    const char* name;
    Bytes block;
    std::string report;
  } cases[] = {
      {"shorter than its prefix", {0xE8, 0x03, 0x00}, "ELzrw1Exception: Lzrw1 : Error reading from input stream !"},
      {"no valid signature", wrongSignature,
       "ELzrw1Exception: Lzrw1 decompression : input stream contains no valid header !"},
  };
  // Each bad block must unpack to an empty result and give exactly one report with the expected
  // text.
  for (const auto& c : cases) {
    std::vector<std::string> reports;
    EXPECT_TRUE(UnpackMemory(c.block, [&](const std::string& text) { reports.push_back(text); }).empty()) << c.name;
    EXPECT_EQ(reports, std::vector<std::string>{c.report}) << c.name;
  }
}

// Overwriting all eight prefix bytes still unpacks to the data, so only the stream after them is
// read; the callback fails the test if anything is reported.
TEST(PackedMemory, UnpackIgnoresThePrefix) {
  const Bytes data = test::Runs(5000, 3);
  Bytes block = PackMemory(data);
  std::fill(block.begin(), block.begin() + 8, 0xAB);
  EXPECT_EQ(UnpackMemory(block, [](const std::string& text) { ADD_FAILURE() << text; }), data);
}

}  // namespace
}  // namespace quorvel
