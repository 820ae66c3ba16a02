/*
 * Tests saving and loading a whole game: SaveGame writes a fixed-size readable header followed by
 * a Fast compressed state block, and LoadGame reads that block back into a GameContext. The
 * fixture builds a small consistent game with MakeGame in a temporary folder named after the test.
 * Loader gives each test a second, independent context to load into, and LoadRefused checks that a
 * refused load left that context untouched. The tests read the decompressed block at fixed offsets
 * to check its layout, checksum and year log limits. They then edit or cut the block to check
 * refusals, and also cover game-kind checks, auto-save names, a failing write, a save started
 * inside another save and a full game resumed from its automatic save.
 */
#include "persist/saved_game.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/cp1251.h"
#include "engine/consistency.h"
#include "engine/scripted_people.h"
#include "engine/year_cycle.h"
#include "persist/compressed_stream.h"
#include "persist/state_block.h"
#include "world/new_game.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Offsets in the state block.
constexpr std::size_t kStatesAt = 521;
constexpr std::size_t kGeneralsAt = 18121;
constexpr std::size_t kMapAt = 80746;
constexpr std::size_t kResumeAt = 91151;
// The checksum is eight bytes, low 32-bit half first, and ends where the four-byte message count
// begins, just before the messages.
constexpr std::size_t kSaveCountAt = 91158;
constexpr std::size_t kChecksumAt = 91161;
constexpr std::size_t kMessageCountAt = 91169;
constexpr std::size_t kMessagesAt = 91173;

// A small consistent game at one computer in year 7: `nStates` states on a 6 x 6 map in vertical
// stripes, the first `nHumans` of them human, each with a general at home and soldiers on its fronts.
void MakeGame(GameState& gs, int nStates, int nHumans, Random& random) {
  gs.GameKind = kLocalGame;
  gs.Difficulty = 1;
  gs.NStates = static_cast<std::uint8_t>(nStates);
  gs.NHumans = static_cast<std::uint8_t>(nHumans);
  gs.MapSide = 6;
  gs.Year = 7;
  gs.AliveCount = static_cast<std::uint8_t>(nStates);
  gs.SaveCount = 3;
  gs.ScienceCostGrowth = 1.125f;
  gs.GameGuid = NewGUID();
  gs.CurrentHuman = 1;
  gs.ResumeHuman = 1;
  gs.Rules.TroopKinds = 3;
  gs.YearLog = "Битва при Ольхе\nПеремирие\n";
  gs.GameMap = TSquares(6, 6, nStates);
  for (int x = 0; x < 6; ++x) {
    // Owner is 1 + x * nStates / 6, so with three states columns 0-1 go to state 1, 2-3 to state 2
    // and 4-5 to state 3; cell (5, 0) is therefore state 3's.
    for (int y = 0; y < 6; ++y) gs.GameMap.SetOwner(MakePoint(x, y), static_cast<std::uint8_t>(1 + x * nStates / 6));
  }
  // Regions are rebuilt after all owners are set, so Area(s) below counts each whole stripe.
  gs.GameMap.RebuildRegions();
  // Every general slot is reset from the shared random before the first nStates are given owners,
  // so the remaining slots hold whatever ResetGeneral draws.
  for (int g = 1; g <= kGeneralSlots; ++g) ResetGeneral(gs, g, random);
  for (int s = 1; s <= nStates; ++s) {
    TGos& state = gs.mGos[s];
    state.Name = ShortString<13>::FromUtf8("Страна " + std::to_string(s));
    state.PlayerId = s <= nHumans ? s : 0;
    if (s <= nHumans) state.PlayerName = ShortString<13>::FromUtf8("Игрок " + std::to_string(s));
    state.Alive = 1;
    state.Territory = static_cast<std::uint16_t>(gs.GameMap.Area(s));
    state.Money = 1000 * s;
    state.Grain = 500 + s;
    state.Sown = static_cast<std::uint16_t>(s);
    state.Character = 1 + s % 3;
    state.Peasants = 300 + s;
    state.Scientists = 20;
    state.FreeScientists = 20;
    state.TurnTime = 0.25 * s;
    for (int i = 0; i < kSciences; ++i) state.Science[i] = {i + s, 1.5f * i, 0.5f, 10 * i, 100 + i, 0};
    for (int e = 1; e <= nStates; ++e) state.Front[e].Troops[1] = 5 + e;
    state.FreeSoldiers = 7;
    // Soldiers is the free soldiers plus the troops on every front: with three states 7 + 6 + 7 +
    // 8 = 28; a later test breaks this sum by one to make SaveGame throw.
    state.Soldiers = state.FreeSoldiers;
    for (int e = 1; e <= nStates; ++e) state.Soldiers += state.Front[e].Troops[1];
    state.Front[s].General = static_cast<std::uint8_t>(s);
    gs.mGeneral[s].Owner = static_cast<std::uint8_t>(s);
    gs.mGeneral[s].Front = static_cast<std::uint8_t>(s);
    gs.mGeneral[s].Mode = kModeDefence;
    // Ages are 30 + s, so general 3 is 33, the byte the layout test reads back.
    gs.mGeneral[s].Age = static_cast<std::uint8_t>(30 + s);
    state.GeneralsCount = 1;
    // History is filled only for the years already played, 1 to 6 when Year is 7.
    for (int y = 1; y < gs.Year; ++y) gs.History[s][y] = {{1, 2, 3, 4, 5, 6}, 100 * y, 300 + y, 12, 20, 40};
  }
  // Two messages, so the saved block ends after exactly two message records, the second addressed
  // to 2.
  PostMessage(gs, kStateMessage, 1, kRed, "Урожай собран");
  PostMessage(gs, kBattleReport, 2, kNavy, "Конница смяла пехоту.");
}

// What a save stores, compared field by field.
void ExpectSameSavedGame(const GameState& a, const GameState& b) {
  EXPECT_EQ(a.YearLog, b.YearLog);
  EXPECT_EQ(a.GameGuid, b.GameGuid);
  EXPECT_EQ(a.InternetGame, b.InternetGame);
  EXPECT_EQ(a.AliveCount, b.AliveCount);
  EXPECT_EQ(a.NStates, b.NStates);
  EXPECT_EQ(a.NHumans, b.NHumans);
  EXPECT_EQ(a.MapSide, b.MapSide);
  EXPECT_EQ(a.ScienceCostGrowth, b.ScienceCostGrowth);
  EXPECT_EQ(a.Year, b.Year);
  EXPECT_EQ(a.SaveCount, b.SaveCount);
  EXPECT_EQ(a.Difficulty, b.Difficulty);
  // Every slot up to kMaxStates and kGeneralSlots is compared, not just the live ones, so unused
  // slots must come back unchanged too.
  for (int s = 1; s <= kMaxStates; ++s) EXPECT_EQ(a.mGos[s], b.mGos[s]) << "state " << s;
  for (int g = 1; g <= kGeneralSlots; ++g) EXPECT_EQ(a.mGeneral[g], b.mGeneral[g]) << "general " << g;
  EXPECT_EQ(a.History, b.History);
  EXPECT_EQ(a.MesList, b.MesList);
  // Maps are compared through their grids and then region by region.
  TMapGrid gridA, gridB;
  a.GameMap.SaveToGrid(gridA);
  b.GameMap.SaveToGrid(gridB);
  EXPECT_EQ(gridA, gridB);
  // ASSERT stops the test before the region loop could index past the shorter region list.
  ASSERT_EQ(a.GameMap.RegionCount(), b.GameMap.RegionCount());
  // A loaded map lists its cells row by row, whatever order they were gained in.
  const auto sortedCells = [](const TSquares& map, int r) {
    auto cells = map.Region(r).Cells;
    std::ranges::sort(cells);
    return cells;
  };
  for (int r = 1; r <= a.GameMap.RegionCount(); ++r) {
    EXPECT_EQ(sortedCells(a.GameMap, r), sortedCells(b.GameMap, r)) << "region " << r;
    EXPECT_EQ(a.GameMap.Region(r).Borders, b.GameMap.Region(r).Borders) << "region " << r;
  }
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty Bytes, since its stream iterator starts at end.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// One game, its people and a folder of its own.
class SavedGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the test so tests never see each other's files; removing it first
    // clears what an aborted run left behind.
    dir_ = fs::temp_directory_path() / ("quorvel_saved_game_" + std::string(info->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    MakeGame(gs_, 3, 3, random_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A second game to load into, at one computer unless said otherwise.
  struct Loader {
    GameState gs;
    Random random{11};
    DefaultTexts texts;
    ScriptedPeople people;
    // ctx is declared after the members it refers to, because members are built in declaration
    // order.
    GameContext ctx{gs, random, texts, people};
  };

  fs::path Saved(const std::string& name = "game.qrv") {
    const fs::path path = dir_ / name;
    // EXPECT rather than ASSERT, so a failed save is reported but the caller still gets the path.
    EXPECT_TRUE(SaveGame(ctx_, path));
    return path;
  }

  Bytes Block(const fs::path& path) {
    const Bytes file = ReadFile(path);
    // Skipping the fixed-size header and decompressing the rest gives the raw state block.
    return DecompressBytes(std::span(file).subspan(kSavedGameHeaderSize));
  }

  // A file with the given state block under a valid header.
  fs::path WithBlock(const Bytes& block, const std::string& name = "edited.qrv") {
    // The header comes from the fixture game and the block is written as a Fast stream, the same
    // form SaveGame produces, so an edited block reaches the loader's own checks.
    const SavedGameHeader header = MakeSavedGameHeader(gs_);
    Bytes file(header.begin(), header.end());
    const Bytes stream = CompressBytes(block, TCompressMode::Fast);
    file.insert(file.end(), stream.begin(), stream.end());
    WriteFile(dir_ / name, file);
    return dir_ / name;
  }

  // Loads into a game of its own and checks that a refusal left it exactly as it was.
  bool LoadRefused(Loader& loader, const fs::path& path, bool internetMode = false) {
    Random random(3);
    // The loader first gets a different game, four states and one human, so any partial overwrite
    // by a refused load shows up in the comparison.
    MakeGame(loader.gs, 4, 1, random);
    const GameState before = loader.gs;
    const bool loaded = LoadGame(loader.ctx, path, internetMode);
    if (!loaded) ExpectSameSavedGame(loader.gs, before);
    return !loaded;
  }

  fs::path dir_;
  GameState gs_;
  Random random_{7};
  DefaultTexts texts_;
  ScriptedPeople people_;
  GameContext ctx_{gs_, random_, texts_, people_};
};

TEST_F(SavedGameTest, HeaderIsReadableTextPaddedWithCarriageReturns) {
  // Five states and two humans, so both counts appear in the header text.
  MakeGame(gs_, 5, 2, random_);
  const SavedGameHeader header = MakeSavedGameHeader(gs_);
  const std::string lines = Utf8ToCp1251(
      "Файл содежит сохраненную игру \"Quorvel\", версии 4.5e\n\rГод 7\n\rУровень сложности 1\n\r"
      "Стран 5 людей 2\n\rОдиночная игра\n\r");
  // Each line ends in "\n\r", and the bytes left up to kSavedGameHeaderSize are all '\r'.
  std::string expected = lines + std::string(kSavedGameHeaderSize - lines.size(), '\r');
  EXPECT_EQ(std::string(header.begin(), header.end()), expected);

  gs_.GameKind = kNetworkHost;
  const SavedGameHeader network = MakeSavedGameHeader(gs_);
  const std::string text(network.begin(), network.end());
  // A network game changes the last line; the trailing "\r\r" shows padding follows it.
  EXPECT_NE(text.find(Utf8ToCp1251("\rСетевая игра\n\r\r")), std::string::npos);
  // The file starts with the header, then the Fast stream.
  const Bytes file = ReadFile(Saved());
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + kSavedGameHeaderSize, network.begin()));
  // The stream after the header starts with the four bytes "WRZL", the mark of a Fast stream.
  EXPECT_EQ(std::string(file.begin() + kSavedGameHeaderSize, file.begin() + kSavedGameHeaderSize + 4), "WRZL");
}

TEST_F(SavedGameTest, BlockHoldsTheGameInItsStoredLayout) {
  // The human at the computer when saving is stored as the one to resume with.
  gs_.CurrentHuman = 2;
  const Bytes block = Block(Saved());
  // The block ends exactly after the two messages posted by MakeGame.
  ASSERT_EQ(block.size(), kMessagesAt + 2 * TMessage::kSize);
  EXPECT_EQ(block[520], 3);  // NStates
  EXPECT_EQ(block[kStatesAt + 4 + 1], static_cast<std::uint8_t>(Utf8ToCp1251("С")[0]));  // first letter of state 1's name
  // Generals are stored from index 0, so general 3 is at 2 * TGeneral::kSize.
  EXPECT_EQ(block[kGeneralsAt + TGeneral::kSize * 2 + 17], 33);  // general 3's age
  // Cell (5, 0) lies in state 3's stripe.
  EXPECT_EQ(block[kMapAt + MapGridOffset(5, 0)], 3);
  EXPECT_EQ(block[kMapAt], 0);  // the frame
  EXPECT_EQ(block[kResumeAt], 2);
  EXPECT_EQ(block[kSaveCountAt], 4);  // counted before it is written
  EXPECT_EQ(gs_.SaveCount, 4);
  ByteReader checksum{std::span(block).subspan(kChecksumAt, 8)};
  // The low half is read first, then the high half shifted up by 32.
  EXPECT_EQ(checksum.U32() | std::uint64_t{checksum.U32()} << 32, StateChecksum(gs_));
  EXPECT_EQ(block[kMessageCountAt], 2);
  EXPECT_EQ(block[kMessagesAt + TMessage::kSize + 1], 2);  // the second message's recipient
}

TEST_F(SavedGameTest, LoadedGameEqualsTheSavedOneAndResumesAtTheSavingHuman) {
  gs_.CurrentHuman = 2;  // the second of three humans saves
  const fs::path path = Saved();

  Loader loader;
  // The loader is set to a local game with three troop kinds like the saved one, since games of
  // another kind are refused.
  loader.gs.GameKind = kLocalGame;
  loader.gs.Rules.TroopKinds = 3;
  ASSERT_TRUE(LoadGame(loader.ctx, path, false));
  // No message means the load went through silently.
  EXPECT_TRUE(loader.people.Messages.empty());
  ExpectSameSavedGame(loader.gs, gs_);
  EXPECT_EQ(loader.gs.ResumeHuman, 2);
  // Cell (5, 5) lies in state 3's stripe.
  EXPECT_EQ(loader.gs.GameMap.Square(MakePoint(5, 5)).YearStartOwner, 3);  // snapshot taken

  // Saving the loaded game again gives the same block but for the save count and the checksum.
  loader.gs.CurrentHuman = loader.gs.ResumeHuman;
  // The fixture game is saved a second time, so it and the loaded game both go from save count 4
  // to 5 and their blocks can match whole.
  Bytes again = Block(Saved());
  ASSERT_TRUE(SaveGame(loader.ctx, dir_ / "again.qrv"));
  Bytes resaved = Block(dir_ / "again.qrv");
  EXPECT_EQ(resaved, again);

  // The year goes on with the second human; the first has played it already.
  loader.people.Turns = {TurnResult::kExit};
  RunGame(loader.ctx);
  std::vector<std::string> turns;
  std::ranges::copy_if(loader.people.Log, std::back_inserter(turns),
                       [](const std::string& entry) { return entry.starts_with("turn"); });
  EXPECT_EQ(turns, std::vector<std::string>{"turn 2"});
}

TEST_F(SavedGameTest, YearLogKeepsItsFirst495Characters) {
  struct Case {
    std::size_t length;
    std::size_t firstPart, secondPart;
  };
  // 245 characters fit the first part, 246 spill one into the second, and 600 fill both, 245 + 250
  // = 495; the bytes at 0 and 251 give the count stored in each part.
  for (const Case& c : {Case{245, 245, 0}, Case{246, 245, 1}, Case{600, 245, 250}}) {
    std::string log;
    // Every tenth character is a line break; "я" and "\n" are each one byte in Windows-1251, so
    // lengths are byte counts.
    for (std::size_t i = 0; i < c.length; ++i) log += i % 10 == 9 ? "\n" : "я";
    gs_.YearLog = log;
    const fs::path path = Saved();
    const Bytes block = Block(path);
    EXPECT_EQ(block[0], c.firstPart) << c.length;
    EXPECT_EQ(block[251], c.secondPart) << c.length;

    Loader loader;
    loader.gs.GameKind = kLocalGame;
    ASSERT_TRUE(LoadGame(loader.ctx, path, false));
    // The loaded log is the first kYearLogStored bytes after a Windows-1251 round trip, 495 of the
    // 600.
    EXPECT_EQ(loader.gs.YearLog, Cp1251ToUtf8(Utf8ToCp1251(log).substr(0, kYearLogStored))) << c.length;
  }
}

TEST_F(SavedGameTest, ChecksumAddsEachFigureInItsWidth) {
  GameState gs;
  gs.NStates = 2;
  gs.AliveCount = 2;
  gs.SaveCount = 65535;
  gs.Year = 119;
  gs.MapSide = 2;
  gs.GameMap = TSquares(2, 2, 2);
  gs.GameMap.SetOwner(MakePoint(0, 0), 1);
  gs.GameMap.SetOwner(MakePoint(1, 0), 2);
  gs.GameMap.SetOwner(MakePoint(0, 1), 2);
  gs.GameMap.SetOwner(MakePoint(1, 1), 1);
  TGos& s = gs.mGos[1];
  // 70000 x 70000 x 4 cut to signed 32 bits is -1874836480, the term added with -5 in the expected
  // sum.
  s.Science[0] = {70000, 0, 0, 70000, -5, 4};  // Level x Progress x Workers wraps to a negative
  s.Territory = 40000;
  // -100000 x 40000 = -4000000000, which cut to 32 bits is 294967296.
  s.Money = -100000;  // the product cut to 32 bits is positive
  s.Destroyed = 255;
  // 255 x 255 = 65025 is added as an unsigned byte product.
  s.GeneralsCount = 255;  // unsigned
  s.Sown = 60000;
  // 60000 x 50000 = 3000000000, which cut to signed 32 bits is -1294967296.
  s.Grain = 50000;  // the product cut to 32 bits is negative
  s.Peasants = -7;
  s.Scientists = 1;
  s.Soldiers = 2;
  s.FreeSoldiers = 3;
  s.FreeScientists = 4;
  s.Character = 5;
  gs.mGos[3].Money = 999;  // beyond NStates: not counted
  gs.mGeneral[1] = {1, {}, 2, 3, 4, 5, 6, 7, 8, 9, 99};  // Mode is not counted
  // The save count enters at its full 16-bit width, 65535, in the term that is subtracted.
  const std::int64_t expected = (0 - 5 - 1874836480LL) + 15 + 294967296LL + 65025 - 1294967296LL +
                                (-7 + 1 + 2 + 3 + 4 + 5) + 15 + 45 - 6 - (2 + 2 + 65535) * 119 * 2 + 14;
  // The sum is taken in 64 bits and cast, so a negative total wraps the same way the checksum
  // does.
  EXPECT_EQ(StateChecksum(gs), static_cast<std::uint64_t>(expected));
}

TEST_F(SavedGameTest, EditedStateIsRefusedAsAnOldVersion) {
  const Bytes block = Block(Saved());
  const std::size_t scienceCost = kStatesAt + 144 + 3 * TScience::kSize + 16;  // state 1, science 3
  const std::size_t generalAge = kGeneralsAt + 57 * TGeneral::kSize + 17;     // general 58
  const std::size_t mapCell = kMapAt + MapGridOffset(2, 4);
  // Flipping one bit in a science, a general or a map cell must each lead to refusal with the
  // single text of kOldSavedGame.
  for (std::size_t at : {scienceCost, generalAge, mapCell}) {
    Bytes edited = block;
    edited[at] ^= 1;
    Loader loader;
    EXPECT_TRUE(LoadRefused(loader, WithBlock(edited))) << at;
    EXPECT_EQ(loader.people.Messages, std::vector<std::string>{std::string(text::kOldSavedGame.fallback)}) << at;
  }
}

TEST_F(SavedGameTest, DamagedOrForeignFilesAreRefusedAndChangeNothing) {
  const fs::path good = Saved();
  const Bytes file = ReadFile(good);
  const Bytes block = Block(good);
  struct Case {
    const char* what;
    Bytes bytes;
    bool message;
  };
  // 150 bytes cut the header itself, dropping 100 bytes cuts the stream, and the header plus four
  // bytes leaves only the stream's start.
  const Case cases[] = {
      {"shorter than the header", Bytes(file.begin(), file.begin() + 150), true},
      {"cut in the stream", Bytes(file.begin(), file.end() - 100), true},
      {"not a stream", Bytes(file.begin(), file.begin() + kSavedGameHeaderSize + 4), true},
  };
  for (const Case& c : cases) {
    WriteFile(dir_ / "bad.qrv", c.bytes);
    Loader loader;
    EXPECT_TRUE(LoadRefused(loader, dir_ / "bad.qrv")) << c.what;
    EXPECT_EQ(loader.people.Messages.size(), 1u) << c.what;
  }

  // A block that ends early is refused without a word.
  Loader shortBlock;
  // The block stops ten bytes into the messages.
  EXPECT_TRUE(LoadRefused(shortBlock, WithBlock(Bytes(block.begin(), block.begin() + kMessagesAt + 10))));
  EXPECT_TRUE(shortBlock.people.Messages.empty());

  // A general owned by a state that cannot exist, the checksum made to match.
  Bytes strange = block;
  // General 1's owner is 1, so 77 is out of range for any state.
  strange[kGeneralsAt + 16] = 77;  // general 1's owner
  ByteReader stored{std::span(block).subspan(kChecksumAt, 8)};
  std::uint64_t checksum = stored.U32() | std::uint64_t{stored.U32()} << 32;
  // The owner is counted at its own width, so adding 77 minus the old owner, 76 here, keeps the
  // checksum matching and leaves only the range check to refuse.
  checksum += 77 - block[kGeneralsAt + 16];
  for (int i = 0; i < 8; ++i) strange[kChecksumAt + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
  Loader outOfRange;
  EXPECT_TRUE(LoadRefused(outOfRange, WithBlock(strange)));
  EXPECT_EQ(outOfRange.people.Messages.size(), 1u);

  Loader missing;
  EXPECT_TRUE(LoadRefused(missing, dir_ / "none.qrv"));
  ASSERT_EQ(missing.people.Messages.size(), 1u);
  // The message about a missing file names that file.
  EXPECT_NE(missing.people.Messages[0].find("none.qrv"), std::string::npos);
}

TEST_F(SavedGameTest, GameOfAnotherKindIsRefused) {
  struct Case {
    const char* what;
    std::uint8_t savedKind, savedInternet, loadingKind;
    bool internetMode;
    const TextDef* message;
  };
  // Only two combinations load: a hall game loaded in hall mode, and a plain network file loaded
  // in a network game outside hall mode; the rest each give one message.
  const Case cases[] = {
      {"network file at one computer", kNetworkHost, 0, kLocalGame, false, &text::kNetworkSavedGame},
      {"single file in a network game", kLocalGame, 0, kNetworkHost, false, &text::kSingleSavedGame},
      {"hall game outside the hall", kNetworkHost, 1, kNetworkHost, false, &text::kInternetSavedGame},
      {"plain game in the hall", kNetworkHost, 0, kNetworkHost, true, &text::kNetworkSavedGame},
      {"hall game in the hall", kNetworkHost, 1, kNetworkHost, true, nullptr},
      {"network file in a network game", kNetworkHost, 0, kNetworkHost, false, nullptr},
  };
  for (const Case& c : cases) {
    gs_.GameKind = c.savedKind;
    gs_.InternetGame = c.savedInternet;
    gs_.CurrentHuman = 1;
    const fs::path path = Saved();
    // The resume byte is 1 for local saves and 0 for network saves, even with CurrentHuman at 1.
    EXPECT_EQ(Block(path)[kResumeAt], c.savedKind == kLocalGame ? 1 : 0) << c.what;

    Loader loader;
    // The loader holds a four-state game, so a refusal must leave NStates at 4.
    Random random(3);
    MakeGame(loader.gs, 4, 1, random);
    loader.gs.GameKind = c.loadingKind;
    const bool loaded = LoadGame(loader.ctx, path, c.internetMode);
    EXPECT_EQ(loaded, c.message == nullptr) << c.what;
    if (c.message) {
      EXPECT_EQ(loader.people.Messages, std::vector<std::string>{std::string(c.message->fallback)}) << c.what;
      EXPECT_EQ(loader.gs.NStates, 4) << c.what;  // the game in play is kept
    }
  }
}

TEST_F(SavedGameTest, AutoSaveNamesAndSkips) {
  EXPECT_EQ(AutoSaveName(gs_), "autosave.qrv");
  gs_.CurrentState = 2;
  // The proposed name is the save folder, then the player name of CurrentState, an underscore and
  // the year.
  EXPECT_EQ(ProposedSaveName(gs_, dir_), (dir_ / "save" / "").string() + "Игрок 2_7");

  MakeGame(gs_, 8, 8, random_);
  gs_.GameKind = kNetworkHost;
  // Names are indexed by state, so slot 0 is unused.
  const char* names[] = {"", "вера", "Ёжик", "a/b", "Борис", "Ель", "анна", "Дима", "Жук"};
  for (int s = 1; s <= 8; ++s) gs_.mGos[s].PlayerName = ShortString<13>::FromUtf8(names[s]);
  gs_.mGos[7].Alive = 0;     // a dead human is left out
  gs_.mGos[8].PlayerId = 0;  // so is a computer
  // Living human names are joined in alphabetical order without regard to case, with "/" turned
  // into "_".
  const std::string networkName = "autosave_a_b_анна_Борис_вера_Ель_Ёжик.qrv";
  EXPECT_EQ(AutoSaveName(gs_), networkName);

  struct Case {
    std::uint8_t kind, difficulty;
    bool saved;
  };
  for (const Case& c : {Case{kLocalGame, 0, true}, Case{kLocalGame, 2, false}, Case{kNetworkHost, 1, true},
                        Case{kNetworkClient, 1, false}}) {
    // The save folder is removed each round so the exists check sees only this round's file.
    fs::remove_all(dir_ / "save");
    gs_.GameKind = c.kind;
    gs_.Difficulty = c.difficulty;
    // In these cases a local game is saved at difficulty 0 but not 2, and a network host is saved
    // but a client is not.
    EXPECT_EQ(AutoSave(ctx_, dir_), c.saved);
    EXPECT_EQ(fs::exists(dir_ / "save" / AutoSaveName(gs_)), c.saved);
  }
}

TEST_F(SavedGameTest, FailingWriteKeepsThePreviousFile) {
  const fs::path path = Saved();
  const Bytes previous = ReadFile(path);
  const std::uint16_t saves = gs_.SaveCount;
  // A different year, so a successful write would not match the previous file.
  gs_.Year = 8;

  // The file system refuses bytes past the first kilobyte, as a full disk would.
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignoring it makes
  // the write fail with an error instead.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = original;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = SaveGame(ctx_, path);
  // Limit and handler are restored before any check, so a failed check cannot leave them in place.
  setrlimit(RLIMIT_FSIZE, &original);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadFile(path), previous);
  // A failed save does not leave the save count raised.
  EXPECT_EQ(gs_.SaveCount, saves);
  ASSERT_EQ(people_.Messages.size(), 1u);
  EXPECT_NE(people_.Messages[0].find(path.string()), std::string::npos);
  // Only the original file remains, so nothing written for the failed save is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
}

// Answers a message box of a running save by asking for another save.
class SavingPeople final : public QuietPeople {
 public:
  // Must point at a context before any message is shown.
  GameContext* ctx = nullptr;
  fs::path second;
  bool secondSaved = true;
  EngineSettings Settings() const override { return {}; }
  // Starts a second save from inside the first one's message box and records whether it succeeded.
  void ShowMessage(const std::string&) override { secondSaved = SaveGame(*ctx, second); }
  TurnResult PlayTurn(int) override { return TurnResult::kNext; }
};

TEST_F(SavedGameTest, SaveChecksTheGameAndRunsOneAtATime) {
  SavingPeople people;
  GameContext ctx{gs_, random_, texts_, people};
  people.ctx = &ctx;
  people.second = dir_ / "second.qrv";
  // A negative peasant count gives a warning that is shown while the save runs, so the nested save
  // is tried.
  gs_.mGos[2].Peasants = -1;  // a warning of the check, shown while the save runs
  EXPECT_TRUE(SaveGame(ctx, dir_ / "first.qrv"));
  EXPECT_FALSE(people.secondSaved);
  EXPECT_FALSE(fs::exists(people.second));
  // Once the first save is over, the next one succeeds.
  EXPECT_TRUE(SaveGame(ctx_, dir_ / "after.qrv"));  // the guard is released

  gs_.mGos[1].Soldiers += 1;  // a broken game is not saved
  // An off-by-one soldier count makes the check throw and no file is created.
  EXPECT_THROW(SaveGame(ctx_, dir_ / "broken.qrv"), ConsistencyError);
  EXPECT_FALSE(fs::exists(dir_ / "broken.qrv"));
  gs_.mGos[1].Soldiers -= 1;
  // A save works again after the throw, so the guard is released on that path too.
  EXPECT_TRUE(SaveGame(ctx_, dir_ / "after.qrv"));
}

// A new game of six states on a 50 x 50 map for one human, with three troop kinds and one tactic
// open to everyone.
void StartNewGame(GameContext& ctx) {
  GameState& gs = ctx.gs;
  gs.GameKind = kLocalGame;
  gs.Difficulty = 1;
  gs.NStates = 6;
  gs.NHumans = 1;
  gs.MapSide = 50;
  gs.Rules.TroopKinds = 3;
  gs.Rules.TacticCount = 1;
  // Every one of the three troop kinds gets strength 1 in the single tactic's entry.
  for (int k = 1; k <= 3; ++k) gs.Rules.BattleTable[1][1][k].Strength = 1;
  GenerateGame(gs, ctx.random, ctx.texts);
  ASSERT_TRUE(ChooseTerritories(gs, ctx.random, [&](int turn) {
    // The loop body is empty: the condition tries states from 1 upward until TakeState accepts one
    // for this turn.
    for (int s = 1; !TakeState(gs, s, turn, "Игрок"); ++s) {
    }
    return true;
  }));
  // The choice must be finished before the game can run.
  FinishTerritoryChoice(ctx);
}

TEST_F(SavedGameTest, WholeGameResumesFromItsAutomaticSave) {
  // Forty years in which the human passes every turn, saving automatically as the main window does.
  StartNewGame(ctx_);
  GameState afterSave;
  // Each turn up to year 40 saves automatically and keeps a copy of the game as it was saved;
  // later turns leave the last copy.
  people_.OnTurn = [&](int) {
    if (gs_.Year > 40) return;
    ASSERT_TRUE(AutoSave(ctx_, dir_));
    afterSave = gs_;
  };
  // Forty passes, then an exit.
  people_.Turns.assign(40, TurnResult::kPass);
  people_.Turns.push_back(TurnResult::kExit);
  RunGame(ctx_);
  // At least one save came after the first year.
  ASSERT_GT(afterSave.Year, 1);

  Loader loader;
  loader.gs.GameKind = kLocalGame;
  // The loader gets the same rules as the saved game.
  loader.gs.Rules = gs_.Rules;
  ASSERT_TRUE(LoadGame(loader.ctx, dir_ / "save" / "autosave.qrv", false));
  ExpectSameSavedGame(loader.gs, afterSave);
  EXPECT_EQ(loader.gs.ResumeHuman, 1);

  // Played on to its end without a failed check.
  loader.people.Turns.assign(kMaxYears, TurnResult::kPass);
  RunGame(loader.ctx);
  EXPECT_NE(std::ranges::find(loader.people.Log, "charts"), loader.people.Log.end());  // the game ended
}

}  // namespace
}  // namespace quorvel
