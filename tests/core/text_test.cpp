/*
 * Checks CP1251 conversion both ways, counting of UTF-8 characters, how ShortString cuts and
 * stores text, and how Format handles arguments and bad patterns.
 */
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/format.h"
#include "core/short_string.h"

namespace quorvel {
namespace {

TEST(Cp1251, RoundTripsEveryByteExceptTheHole) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, ConvertsCyrillicAndMarksTheRest) {
  EXPECT_EQ(Utf8ToCp1251("Ёжик №1"), "\xA8\xE6\xE8\xEA \xB9" "1");
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xFF"), "Ая");
  // Characters that CP1251 lacks become ?, while € has its own byte, 0x88.
  EXPECT_EQ(Utf8ToCp1251("a€✓b"), "a\x88?b");
  EXPECT_EQ(Utf8ToCp1251("\xFF\xC3"), "??");  // broken UTF-8
  // Counts characters, not bytes: Ёж1 takes five bytes.
  EXPECT_EQ(Utf8Length("Ёж1"), 3u);
}

TEST(ShortString, CutsToCapacityAndKeepsTrailingBytes) {
  // Capacity counts characters: Великая Держава is cut after 13, at Держа.
  auto s = ShortString<13>::FromUtf8("Великая Держава");
  EXPECT_EQ(s.length, 13);
  EXPECT_EQ(s.Utf8(), "Великая Держа");

  Bytes stored = {3, 'a', 'b', 'c', 'x', 'y'};
  ByteReader r(stored);
  // Decode reads the length byte and all five capacity bytes, so the xy after abc is kept and
  // Encode writes it back.
  auto d = ShortString<5>::Decode(r);
  EXPECT_EQ(d.Utf8(), "abc");
  ByteWriter w;
  d.Encode(w);
  EXPECT_EQ(w.Data(), stored);

  Bytes overlong = {9, 'a', 'b'};
  ByteReader r2(overlong);
  // A stored length above the capacity is cut to the capacity.
  EXPECT_EQ(ShortString<2>::Decode(r2).Cp1251(), "ab");
}

TEST(Format, FillsConversionsAndSurvivesBadPatterns) {
  struct Case {
    const char* pattern;
    std::initializer_list<FormatArg> args;
    const char* expected;
  };
  // Missing arguments leave their conversion as written, and extra arguments are ignored.
  // Conversions other than %s, %d and %% are copied as text, and %d prints a string argument as it
  // is.
  const Case cases[] = {
      {"%s взял %d клеток", {std::string("Рим"), std::int64_t{12}}, "Рим взял 12 клеток"},
      {"100%%", {}, "100%"},
      {"%s и %s", {std::string("a")}, "a и %s"},
      {"%d", {std::int64_t{-7}, std::int64_t{8}}, "-7"},
      {"%x %5d %", {std::int64_t{1}}, "%x %5d %"},
      {"%d", {std::string("text")}, "text"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.pattern, c.args), c.expected) << c.pattern;
}

}  // namespace
}  // namespace quorvel
