/*
 * Builds the readable header, writes and reads the state block field by field in one fixed order,
 * and computes the checksum that guards it. EncodeStateBlock stores StateChecksum near the end as
 * two 32-bit halves. DecodeStateBlock hands those halves back with the owner grid, so the caller
 * can run DescribesAGame, rebuild the map and compare a recomputed StateChecksum. The block
 * carries no tags or lengths apart from the message count, so encode and decode must list the
 * fields identically.
 */
#include "persist/state_block.h"

#include <algorithm>
#include <string>

#include "core/cp1251.h"
#include "core/short_string.h"

namespace quorvel {
namespace {

// A 32-bit value widened with its sign, or without, as the checksum adds it.
constexpr std::uint64_t Signed(std::uint32_t low32) {
  // Signed widens with sign extension, so 0xFFFFFFFF adds -1 modulo 2^64; Unsigned would add
  // 4294967295 instead.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(low32)));
}
constexpr std::uint64_t Unsigned(std::uint32_t low32) { return low32; }
// Products are taken in 32 bits and cut there, as the stored figures are 32-bit.
constexpr std::uint32_t Low32(std::int64_t v) { return static_cast<std::uint32_t>(v); }

std::uint64_t StateFiguresSum(const TGos& g) {
  std::uint64_t s = 0;
  for (int i = 0; i < kSciences; ++i) {
    const TScience& science = g.Science[i];
    const std::uint32_t product =
        Low32(science.Level) * Low32(science.Progress) * Low32(science.Workers);  // wraps modulo 2^32
    s += Signed(Low32(i)) + Signed(Low32(science.Cost)) + Signed(product);
  }
  s += Signed(Low32(g.Territory) * Low32(g.Money));
  // This product is widened without sign, unlike its neighbours. A product of 0x80000000 adds 2^31
  // here, but would subtract 2^31 through Signed.
  s += Unsigned(std::uint32_t{g.Destroyed} * g.GeneralsCount);
  s += Signed(Low32(g.Sown) * Low32(g.Grain));
  for (std::int32_t figure : {g.Peasants, g.Scientists, g.Soldiers, g.FreeSoldiers, g.FreeScientists, g.Character}) {
    s += Signed(Low32(figure));
  }
  return s;
}

std::uint64_t GeneralSum(const TGeneral& g) {
  return std::uint64_t{g.Id} + g.Front + g.Owner + g.Age + g.MaxAge + g.Speed + g.Mastery + g.Morale + g.Grade;
}

void AppendLine(std::string& text, const std::string& line) {
  text += line;
  // Lines end LF then CR, in that order; swapping them changes the header bytes.
  text += "\n\r";
}

}  // namespace

SavedGameHeader MakeSavedGameHeader(const GameState& gs) {
  std::string text;
  AppendLine(text, "Файл содежит сохраненную игру \"Quorvel\", версии 4.5e");
  AppendLine(text, "Год " + std::to_string(gs.Year));
  AppendLine(text, "Уровень сложности " + std::to_string(gs.Difficulty));
  AppendLine(text, "Стран " + std::to_string(gs.NStates) + " людей " + std::to_string(gs.NHumans));
  AppendLine(text, gs.GameKind == kLocalGame ? "Одиночная игра" : "Сетевая игра");
  const std::string cp = Utf8ToCp1251(text);
  SavedGameHeader header;
  // The header is filled with CR first, so shorter text ends in CR padding. Text longer than 200
  // bytes is cut at 200.
  header.fill('\r');
  std::copy_n(cp.begin(), std::min(cp.size(), header.size()), header.begin());
  return header;
}

std::uint64_t StateChecksum(const GameState& gs) {
  std::uint64_t s = 0;
  // The count is capped at kMaxStates so that a decoded NStates cannot index past mGos; states are
  // numbered from 1.
  for (int state = 1; state <= std::min<int>(gs.NStates, kMaxStates); ++state) s += StateFiguresSum(gs.mGos[state]);
  for (int g = 1; g <= kGeneralSlots; ++g) s += GeneralSum(gs.mGeneral[g]);
  for (int x = 0; x < gs.MapSide; ++x) {
    // Owners are subtracted, so the map must already hold the loaded owners before the checksum is
    // recomputed.
    for (int y = 0; y < gs.MapSide; ++y) s -= gs.GameMap.GetOwner(MakePoint(x, y));
  }
  // The result wraps modulo 2^32. Example: NStates 4, AliveCount 3, SaveCount 2, Year 10 and
  // MapSide 20 give 9·10·20 = 1800.
  const std::uint32_t t = Low32(std::int64_t{gs.NStates} + gs.AliveCount + gs.SaveCount) * gs.Year * gs.MapSide;
  s -= Unsigned(t);
  s += 14;
  return s;
}

Bytes EncodeStateBlock(const GameState& gs) {
  ByteWriter w;
  const std::string log = Utf8ToCp1251(gs.YearLog);
  // The split is made on the Windows-1251 bytes, one byte per character; a 300-byte log goes out
  // as 245 and 55 bytes.
  ShortString<250>::FromCp1251(log.substr(0, kYearLogFirstPart)).Encode(w);
  ShortString<250>::FromCp1251(log.size() > kYearLogFirstPart ? log.substr(kYearLogFirstPart) : "").Encode(w);
  w.Raw(gs.GameGuid.bytes);
  w.U8(gs.InternetGame);
  w.U8(gs.AliveCount);
  w.U8(gs.NStates);
  // All kMaxStates slots are written whatever NStates is, so this part of the block has a fixed
  // length.
  for (int s = 1; s <= kMaxStates; ++s) gs.mGos[s].Encode(w);
  for (int g = 1; g <= kGeneralSlots; ++g) gs.mGeneral[g].Encode(w);
  EncodeHistory(gs, w);
  TMapGrid grid;
  gs.GameMap.SaveToGrid(grid);
  w.Raw(grid);
  w.U8(gs.NHumans);
  // CurrentHuman is written here and read back into ResumeHuman, which is why the caller sets it
  // as the resume point first.
  w.U8(gs.CurrentHuman);
  w.U8(gs.MapSide);
  w.F32(gs.ScienceCostGrowth);
  w.U8(gs.Year);
  w.U16(gs.SaveCount);
  w.U8(gs.Difficulty);
  // SaveCount is part of the sum, so the caller must count the save before encoding. The low half
  // is written first, and decoding reassembles the halves in the same order.
  const std::uint64_t checksum = StateChecksum(gs);
  w.U32(static_cast<std::uint32_t>(checksum));
  w.U32(static_cast<std::uint32_t>(checksum >> 32));
  w.I32(static_cast<std::int32_t>(gs.MesList.size()));
  for (const TMessage& m : gs.MesList) m.Encode(w);
  return w.Take();
}

BlockTail DecodeStateBlock(std::span<const std::uint8_t> block, GameState& gs) {
  ByteReader r(block);
  BlockTail tail;
  const auto first = ShortString<250>::Decode(r);
  const auto second = ShortString<250>::Decode(r);
  // The two stored parts are joined before conversion, giving back at most kYearLogStored bytes of
  // log.
  gs.YearLog = Cp1251ToUtf8(first.Cp1251() + second.Cp1251());
  const auto guid = r.Raw(gs.GameGuid.bytes.size());
  std::copy(guid.begin(), guid.end(), gs.GameGuid.bytes.begin());
  gs.InternetGame = r.U8();
  gs.AliveCount = r.U8();
  gs.NStates = r.U8();
  for (int s = 1; s <= kMaxStates; ++s) gs.mGos[s] = TGos::Decode(r);
  for (int g = 1; g <= kGeneralSlots; ++g) gs.mGeneral[g] = TGeneral::Decode(r);
  DecodeHistory(gs, r);
  const auto map = r.Raw(tail.map.size());
  std::copy(map.begin(), map.end(), tail.map.begin());
  gs.NHumans = r.U8();
  gs.ResumeHuman = r.U8();
  gs.MapSide = r.U8();
  gs.ScienceCostGrowth = r.F32();
  gs.Year = r.U8();
  gs.SaveCount = r.U16();
  gs.Difficulty = r.U8();
  tail.checksum = r.U32();
  tail.checksum |= std::uint64_t{r.U32()} << 32;
  // Every stored message is posted again: a fresh record with the stored values, its text bytes
  // taken as they are. A negative count posts none.
  const std::int32_t count = r.I32();
  gs.MesList.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    const TMessage stored = TMessage::Decode(r);
    const auto text = ShortString<255>::FromCp1251(stored.Text.Cp1251());
    gs.MesList.push_back({stored.Kind, stored.Recipient, stored.Color, text});
  }
  return tail;
}

bool DescribesAGame(const GameState& gs) {
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  // These bounds are checked before RebuildMap and StateChecksum use NStates and MapSide as loop
  // limits. A game with NStates of 1, for example, is refused.
  if (!within(gs.NStates, 2, kMaxStates) || !within(gs.MapSide, 1, kMaxMapSide) || !within(gs.Year, 1, kMaxYears) ||
      gs.NHumans > gs.NStates || gs.ResumeHuman > gs.NHumans || gs.AliveCount > gs.NStates) {
    return false;
  }
  for (int g = 1; g <= kGeneralSlots; ++g) {
    // Owner and Front are state numbers, so any value above kMaxStates is refused.
    if (gs.mGeneral[g].Owner > kMaxStates || gs.mGeneral[g].Front > kMaxStates) return false;
  }
  for (int s = 1; s <= kMaxStates; ++s) {
    const TGos& state = gs.mGos[s];
    if (state.HumanVictimCount > kMaxStates) return false;
    if (std::ranges::any_of(state.HumanVictims, [](int v) { return v > kMaxStates; })) return false;
    // Each front's General indexes mGeneral and must stay within kGeneralSlots.
    if (std::ranges::any_of(state.Front, [](const TFront& f) { return f.General > kGeneralSlots; })) return false;
  }
  return true;
}

}  // namespace quorvel
