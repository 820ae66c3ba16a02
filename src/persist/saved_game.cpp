#include "persist/saved_game.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "core/format.h"
#include "core/replace_file.h"
#include "engine/consistency.h"
#include "engine/people.h"
#include "persist/compressed_stream.h"
#include "persist/state_block.h"
#include "persist/streams.h"

namespace quorvel {
namespace {

// One save at a time in the program: a save that a message box of a running save sets off is
// dropped.
bool saveInProgress = false;

class SaveInProgress {
 public:
  SaveInProgress() { saveInProgress = true; }
  SaveInProgress(const SaveInProgress&) = delete;
  SaveInProgress& operator=(const SaveInProgress&) = delete;
  ~SaveInProgress() { saveInProgress = false; }
};

// The order of player names regardless of letter case: Windows-1251 letters folded to lower case,
// with "ё" between "е" and "ж" as in the alphabet.
std::vector<int> AlphabeticKey(const std::string& cp1251) {
  std::vector<int> key;
  for (const char c : cp1251) {
    int b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF)) b += 0x20;
    key.push_back(b == 0xA8 || b == 0xB8 ? 2 * 0xE5 + 1 : 2 * b);
  }
  return key;
}

// A player name as part of a file name: characters that would lead out of the save folder, and
// those that Windows file systems refuse, become "_".
std::string FileNamePart(const ShortString<13>& name) {
  std::string part = name.Utf8();
  for (char& c : part) {
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) {
      c = '_';
    }
  }
  return part;
}

Bytes SavedGameFile(const GameState& gs) {
  const SavedGameHeader header = MakeSavedGameHeader(gs);
  const Bytes stream = CompressBytes(EncodeStateBlock(gs), TCompressMode::Fast);
  Bytes file(header.begin(), header.end());
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

// The state block of a saved game file: the compressed stream after the header. Damaged or
// foreign bytes raise the compression component's errors.
Bytes DecompressStateBlock(FileStream& file) {
  file.Seek(kSavedGameHeaderSize);
  MemoryStream block;
  Tlzrw1().Decompress(file, block);
  return block.Take();
}

// Rebuilds the map of a decoded game from its owner grid; false when the grid names owners the
// game does not have.
bool RebuildMap(GameState& gs, const TMapGrid& grid) {
  try {
    LoadFromGrid(gs.GameMap, grid, gs.MapSide, gs.NStates);
  } catch (const DecodeError&) {
    return false;
  }
  gs.GameMap.SnapshotOwners();
  return true;
}

// The message refusing a loaded game of the wrong kind, or nullptr when it may be played.
const TextDef* KindMismatch(const GameState& loaded, bool internetMode) {
  const bool local = loaded.GameKind == kLocalGame;
  if (loaded.ResumeHuman == 0 && local) return &text::kNetworkSavedGame;
  if (loaded.ResumeHuman > 0 && !local) return &text::kSingleSavedGame;
  if (loaded.InternetGame != 0 && !internetMode) return &text::kInternetSavedGame;
  if (loaded.InternetGame == 0 && internetMode) return &text::kNetworkSavedGame;
  return nullptr;
}

}  // namespace

std::filesystem::path SaveFolder(const std::filesystem::path& programFolder) {
  const std::filesystem::path folder = programFolder / "save";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

std::string AutoSaveName(const GameState& gs) {
  std::string name = "autosave";
  if (gs.GameKind != kLocalGame) {
    std::vector<const ShortString<13>*> humans;
    for (int s = 1; s <= gs.NStates; ++s) {
      if (gs.mGos[s].PlayerId != 0 && gs.mGos[s].Alive != 0) humans.push_back(&gs.mGos[s].PlayerName);
    }
    std::ranges::stable_sort(humans, {}, [](const ShortString<13>* n) { return AlphabeticKey(n->Cp1251()); });
    for (const auto* playerName : humans) {
      name += '_';
      name += FileNamePart(*playerName);
    }
  }
  return name + kSavedGameExtension;
}

std::filesystem::path ProposedSaveName(const GameState& gs, const std::filesystem::path& programFolder) {
  const std::string folder = (SaveFolder(programFolder) / "").string();
  const std::string player = FileNamePart(gs.mGos[gs.CurrentState].PlayerName);
  return Format("%s%s_%d", {folder, player, std::int64_t{gs.Year}});
}

bool SaveGame(GameContext& ctx, const std::filesystem::path& fileName) {
  if (saveInProgress) return false;
  const SaveInProgress guard;
  CheckConsistency(ctx, "При сохранении игры:");
  GameState& gs = ctx.gs;
  // The resume point: the human playing now at one computer; a network game resumes as a whole.
  if (gs.GameKind != kLocalGame) gs.CurrentHuman = 0;
  ++gs.SaveCount;
  try {
    ReplaceFile(fileName, SavedGameFile(gs));
    return true;
  } catch (const std::exception& e) {
    --gs.SaveCount;  // nothing was saved
    ctx.people.ShowMessage(e.what());
    return false;
  }
}

bool AutoSave(GameContext& ctx, const std::filesystem::path& programFolder) {
  if (ctx.gs.Difficulty == 2 || ctx.gs.GameKind == kNetworkClient) return false;
  return SaveGame(ctx, SaveFolder(programFolder) / AutoSaveName(ctx.gs));
}

bool LoadGame(GameContext& ctx, const std::filesystem::path& fileName, bool internetMode) {
  std::optional<FileStream> file;
  try {
    file.emplace(fileName, FileStream::Mode::Read);
  } catch (const std::exception& e) {
    ctx.people.ShowMessage(e.what());
    return false;
  }
  Bytes block;
  try {
    block = DecompressStateBlock(*file);
  } catch (const std::exception&) {
    ctx.people.ShowMessage(ctx.texts.Text(text::kOldSavedGame));
    return false;
  }
  // Everything is read into a copy of the game, which replaces it only when every check passed.
  GameState loaded = ctx.gs;
  BlockTail tail;
  try {
    tail = DecodeStateBlock(block, loaded);
  } catch (const DecodeError&) {
    return false;  // the block ends early
  }
  if (!DescribesAGame(loaded) || !RebuildMap(loaded, tail.map) || StateChecksum(loaded) != tail.checksum) {
    ctx.people.ShowMessage(ctx.texts.Text(text::kOldSavedGame));
    return false;
  }
  if (const TextDef* refusal = KindMismatch(loaded, internetMode)) {
    ctx.people.ShowMessage(ctx.texts.Text(*refusal));
    return false;
  }
  ctx.gs = std::move(loaded);
  return true;
}

}  // namespace quorvel
