// The golden vectors: both encoders reproduce them byte for byte and both decoders invert them.

#include <gtest/gtest.h>

#include "persist/compressed_stream.h"
#include "test_data.h"

namespace quorvel {
namespace {

// The parameter is a vector's base name: ".bin" holds the input, ".fast" and ".good" the expected
// streams.
class Vectors : public testing::TestWithParam<const char*> {};

TEST_P(Vectors, FastEncodesAndDecodesExactly) {
  const Bytes input = test::ReadVector(std::string(GetParam()) + ".bin");
  const Bytes stream = test::ReadVector(std::string(GetParam()) + ".fast");
  // Encoders must match the stored stream byte for byte, not just round-trip, so any change in
  // their output is caught.
  EXPECT_EQ(CompressBytes(input, TCompressMode::Fast), stream);
  EXPECT_EQ(DecompressBytes(stream), input);
}

TEST_P(Vectors, GoodEncodesAndDecodesExactly) {
  const Bytes input = test::ReadVector(std::string(GetParam()) + ".bin");
  const Bytes stream = test::ReadVector(std::string(GetParam()) + ".good");
  EXPECT_EQ(CompressBytes(input, TCompressMode::Good), stream);
  EXPECT_EQ(DecompressBytes(stream), input);
}

// Each vector's name becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(All, Vectors,
                         testing::Values("empty", "one_byte", "abc", "a_x20", "abc_x4", "eq_4096", "bytes_0_255",
                                         "mixed_32769", "russian_cp1251"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace quorvel
