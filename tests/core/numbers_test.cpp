/*
 * Checks rounding and truncation, reproducible seeded random numbers, and the text form of GUIDs.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/guid.h"
#include "core/numeric.h"
#include "core/random.h"

namespace quorvel {
namespace {

TEST(Numeric, RoundsHalvesToEvenAndTruncatesTowardZero) {
  // Halves go to the even neighbour: 0.5 → 0, 1.5 → 2, 2.5 → 2.
  const std::pair<long double, std::int64_t> rounds[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0},
                                                         {-1.5L, -2}, {2.4999L, 2}, {-2.6L, -3}};
  for (auto [x, r] : rounds) EXPECT_EQ(Round(x), r) << static_cast<double>(x);
  EXPECT_EQ(Trunc(2.9L), 2);
  EXPECT_EQ(Trunc(-2.9L), -2);
}

TEST(Random, IsReproducibleAndInRange) {
  Random a(42), b(42);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Int(7);
    EXPECT_EQ(x, b.Int(7));
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 7);
    seen.insert(x);
    const long double r = a.Real();
    EXPECT_EQ(r, b.Real());
    ASSERT_GE(r, 0.0L);
    ASSERT_LT(r, 1.0L);
  }
  // The 1000 draws are expected to reach all seven values.
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(a.Int(0), 0);
}

TEST(Guid, WritesAndParsesTheTextForm) {
  Guid g;
  // The bytes are 0x00, 0x11 … 0xFF. The text shows the first three groups low byte first and the
  // last two in stored order.
  for (int i = 0; i < 16; ++i) g.bytes[i] = static_cast<std::uint8_t>(i * 17);
  const std::string text = GUIDToStr(g);
  EXPECT_EQ(text, "33221100-5544-7766-8899-AABBCCDDEEFF");
  EXPECT_EQ(StrToGUID("  " + text + " "), g);
  EXPECT_EQ(StrToGUID("33221100-5544-7766-8899-aabbccddeeff"), g);
  // Braces, a bad hex digit and misplaced dashes all fail, while surrounding spaces and lower case
  // are accepted.
  for (const char* bad : {"", "{33221100-5544-7766-8899-AABBCCDDEEFF}", "33221100-5544-7766-8899-AABBCCDDEEFG",
                          "3322110055447766-8899-AABBCCDDEEFF0"}) {
    EXPECT_THROW(StrToGUID(bad), GuidError) << bad;
  }
  try {
    StrToGUID("x");
  } catch (const GuidError& e) {
    // The message wraps the input in StrToGUID(...).
    EXPECT_STREQ(e.what(), "StrToGUID(x)");
  }
  EXPECT_NE(NewGUID(), NewGUID());
}

}  // namespace
}  // namespace quorvel
