/*
 * Checks ByteWriter and ByteReader. Values are written little-endian and read back exactly, and a
 * read with too few bytes left throws DecodeError without moving the position.
 */
#include "core/byte_io.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ByteIo, WritesLittleEndianAndReadsBack) {
  ByteWriter w;
  w.U8(0x12);
  w.U16(0x3456);
  w.I16(-2);
  w.U32(0x789ABCDE);
  w.I32(-5);
  w.F32(1.5f);
  w.F64(-0.25);
  // 1.5f is 0x3FC00000 and -0.25 is 0xBFD0000000000000, each stored low byte first.
  const Bytes expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xDE, 0xBC, 0x9A, 0x78, 0xFB, 0xFF, 0xFF, 0xFF,
                          0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0xD0, 0xBF};
  ASSERT_EQ(w.Data(), expected);

  ByteReader r(w.Data());
  EXPECT_EQ(r.U8(), 0x12);
  EXPECT_EQ(r.U16(), 0x3456);
  EXPECT_EQ(r.I16(), -2);
  EXPECT_EQ(r.U32(), 0x789ABCDEu);
  EXPECT_EQ(r.I32(), -5);
  EXPECT_EQ(r.F32(), 1.5f);
  EXPECT_EQ(r.F64(), -0.25);
  EXPECT_TRUE(r.AtEnd());
}

TEST(ByteIo, ShortInputFailsWithoutMoving) {
  const Bytes three = {1, 2, 3};
  ByteReader r(three);
  EXPECT_THROW(r.U32(), DecodeError);
  EXPECT_EQ(r.Position(), 0u);
  // The failed read left the position at 0, so this reads bytes 1 and 2 as 0x0201.
  EXPECT_EQ(r.U16(), 0x0201);
  EXPECT_THROW(r.Raw(2), DecodeError);
  EXPECT_EQ(r.U8(), 3);
  EXPECT_THROW(r.U8(), DecodeError);
}

}  // namespace
}  // namespace quorvel
