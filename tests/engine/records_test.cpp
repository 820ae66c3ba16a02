/*
 * Checks the saved byte layout of each record. EncodeChecked encodes a record, requires its size
 * to be kSize, and requires a decode to give the record back with nothing left over. ExpectFields
 * then reads little-endian fields at fixed offsets. Gaps between fields are expected to be zero
 * bytes.
 */
#include "engine/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quorvel {
namespace {

// One field's expected bytes: its offset, width and value (integers little-endian, reals by bits).
struct At {
  std::size_t offset;
  int width;
  std::uint64_t value;
};

// Reals are compared by their bit pattern, so the match is exact rather than approximate.
std::uint64_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
std::uint64_t Bits(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, 8);
  return u;
}

void ExpectFields(const Bytes& bytes, const std::vector<At>& fields) {
  for (const auto& f : fields) {
    std::uint64_t v = 0;
    // Byte i of the field lands at bits 8i, which is little-endian.
    for (int i = 0; i < f.width; ++i) v |= std::uint64_t{bytes.at(f.offset + i)} << (8 * i);
    EXPECT_EQ(v, f.value) << "offset " << f.offset;
  }
}

template <typename Record>
Bytes EncodeChecked(const Record& record) {
  ByteWriter w;
  record.Encode(w);
  // These are EXPECT checks, not ASSERT, so a wrong size or a failed round trip is reported and
  // the bytes still go on to the field checks.
  EXPECT_EQ(w.Size(), Record::kSize);
  ByteReader r(w.Data());
  EXPECT_EQ(Record::Decode(r), record);
  EXPECT_TRUE(r.AtEnd());
  return w.Take();
}

TEST(Records, ScienceLayout) {
  TScience s{-7, 1.25f, 0.5f, 123456, 7890, 42};
  // −7 is stored in two's complement as 0xFFFFFFF9.
  ExpectFields(EncodeChecked(s), {{0, 4, 0xFFFFFFF9}, {4, 4, Bits(1.25f)}, {8, 4, Bits(0.5f)}, {12, 4, 123456},
                                  {16, 4, 7890}, {20, 4, 42}});
}

TEST(Records, FrontLayout) {
  TFront f;
  f.Border = 1;
  for (int k = 1; k <= 5; ++k) f.Troops[k] = 1000 * k + k;
  f.General = 201;
  f.Fortified = 1;
  // The layout is the Border byte, three zero bytes, Troops[1..5] as 32-bit counts (Troops[0] is
  // not stored), then General and Fortified, then two zero bytes. That makes 28 bytes, the Front
  // stride in the state record.
  ExpectFields(EncodeChecked(f), {{0, 1, 1}, {1, 3, 0}, {4, 4, 1001}, {8, 4, 2002}, {12, 4, 3003}, {16, 4, 4004},
                                  {20, 4, 5005}, {24, 1, 201}, {25, 1, 1}, {26, 2, 0}});
}

TEST(Records, StateLayout) {
  TGos g;
  g.PlayerId = 0x01020304;
  g.Name = ShortString<13>::FromUtf8("Ромалия");
  g.Passed = 1;
  g.PlayerName = ShortString<13>::FromUtf8("Игрок");
  g.HallName = ShortString<14>::FromUtf8("hall-login");
  g.TurnTime = 0.75;
  g.Territory = 0x1234;
  g.Destroyed = 5;
  g.DestroyedAsHuman = 6;
  g.HumanVictimCount = 2;
  for (int i = 1; i <= 20; ++i) g.HumanVictims[i] = static_cast<std::uint8_t>(100 + i);
  g.Captured = -3;
  g.Alive = 1;
  g.Money = -50000;
  g.GeneralsCount = 9;
  g.Hoarding = 1;
  g.Sown = 0xABCD;
  g.Grain = 0x00C0FFEE;
  for (int j = 1; j <= 20; ++j) g.Relation[j] = {static_cast<std::uint8_t>(j), static_cast<std::uint8_t>(50 + j)};
  g.Character = 3;
  for (int i = 0; i < 6; ++i) g.Science[i] = {i + 1, 2.0f * i, 0.25f, 10 * i, 20 * i, 30 + i};
  g.Peasants = 111;
  g.Scientists = 222;
  g.Soldiers = 333;
  g.FreeSoldiers = 44;
  g.FreeScientists = 55;
  for (int e = 1; e <= 20; ++e) {
    g.Front[e].Border = e % 2;
    g.Front[e].Troops[1] = 7 * e;
    g.Front[e].Troops[5] = 9 * e;
    g.Front[e].General = static_cast<std::uint8_t>(e + 20);
  }
  g.Neighbours = 7;
  g.BattleMorale = 88;
  g.AttacksSuffered = 0x7FFFFFFF;

  const Bytes b = EncodeChecked(g);
  // A short string is a length byte and then a fixed body. Name's length 7 sits at 4 with its body
  // up to 17, PlayerName's length 5 at 19, and HallName's 10 at 33. Captured −3 shows as 0xFFFD,
  // and Money −50000 as 0xFFFF3CB0. Relation[j] is two bytes at 98 + 2j. Bytes 876 to 879 are
  // expected to be zero.
  ExpectFields(b, {{0, 4, 0x01020304}, {4, 1, 7}, {18, 1, 1}, {19, 1, 5}, {33, 1, 10}, {34, 1, 'h'},
                   {48, 8, Bits(0.75)}, {56, 2, 0x1234}, {58, 1, 5}, {59, 1, 6}, {60, 1, 2}, {61, 1, 101},
                   {80, 1, 120}, {81, 1, 0}, {82, 2, 0xFFFD}, {84, 1, 1}, {85, 3, 0}, {88, 4, 0xFFFF3CB0},
                   {92, 1, 9}, {93, 1, 1}, {94, 2, 0xABCD}, {96, 4, 0x00C0FFEE}, {100, 1, 1}, {101, 1, 51},
                   {98 + 2 * 20, 1, 20}, {139, 1, 70}, {140, 4, 3},
                   // Science[i] at 144 + 24 i
                   {144, 4, 1}, {144 + 24 * 5, 4, 6}, {144 + 24 * 5 + 4, 4, Bits(10.0f)}, {144 + 24 * 5 + 20, 4, 35},
                   {288, 4, 111}, {292, 4, 222}, {296, 4, 333}, {300, 4, 44}, {304, 4, 55},
                   // Front[e] at 280 + 28 e
                   {308, 1, 1}, {312, 4, 7}, {328, 4, 9}, {332, 1, 21}, {280 + 28 * 20 + 4, 4, 140},
                   {280 + 28 * 20 + 24, 1, 40}, {868, 1, 7}, {869, 1, 88}, {870, 2, 0}, {872, 4, 0x7FFFFFFF},
                   {876, 4, 0}});
  // The whole fixed body of Name, including the zero fill after its seven characters.
  EXPECT_EQ(Bytes(b.begin() + 5, b.begin() + 18), Bytes({0xD0, 0xEE, 0xEC, 0xE0, 0xEB, 0xE8, 0xFF, 0, 0, 0, 0, 0, 0}));
}

TEST(Records, GeneralLayout) {
  // After Id and Name, the eight single-byte figures sit at 15 to 22 in brace order, and the mode
  // at 23.
  TGeneral g{201, ShortString<13>::FromUtf8("Бортан"), 3, 4, 45, 70, 6, 77, 88, 5, kModeTraining};
  ExpectFields(EncodeChecked(g), {{0, 1, 201}, {1, 1, 6}, {2, 1, 0xC1}, {15, 1, 3}, {16, 1, 4}, {17, 1, 45},
                                  {18, 1, 70}, {19, 1, 6}, {20, 1, 77}, {21, 1, 88}, {22, 1, 5}, {23, 1, 3}, {24, 1, 0}});
}

TEST(Records, HistoryYearLayout) {
  THistoryYear h{{1, 2, 3, 4, 5, 6}, 70000, 80000, 900, 0xFFFF, 1234};
  ExpectFields(EncodeChecked(h), {{0, 1, 1}, {5, 1, 6}, {6, 2, 0}, {8, 4, 70000}, {12, 4, 80000}, {16, 2, 900},
                                  {18, 2, 0xFFFF}, {20, 2, 1234}, {22, 2, 0}});
}

TEST(Records, MessageLayout) {
  // A 300-character text is cut to 255, with its body running from 9 to 263.
  TMessage m{kBattleReport, 17, kNavy, ShortString<255>::FromUtf8(std::string(300, 'x'))};
  const Bytes b = EncodeChecked(m);
  // Color kNavy is the 32-bit value 0x800000, stored after two zero bytes.
  ExpectFields(b, {{0, 1, 2}, {1, 1, 17}, {2, 2, 0}, {4, 4, 0x800000}, {8, 1, 255}, {9, 1, 'x'}, {263, 1, 'x'}});
}

}  // namespace
}  // namespace quorvel
