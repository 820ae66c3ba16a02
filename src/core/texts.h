#pragma once
// Every text a player reads is looked up by number in the current language, with a compiled-in
// default. The numbers and defaults live in one list, text_ids.def, so that a test can check
// that every language of the shipped language file has each of them.

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct TextDef {
  int id;
  std::string_view fallback;
};

namespace text {
#define QUORVEL_TEXT(name, id, fallback) inline constexpr TextDef name{id, fallback};
#include "core/text_ids.def"
#undef QUORVEL_TEXT
}  // namespace text

// Every text the program looks up, in the order of text_ids.def.
const std::vector<TextDef>& AllTexts();

// Where texts come from: the language file, or nothing but the defaults.
class TextSource {
 public:
  virtual ~TextSource() = default;
  virtual std::string Text(int id, std::string_view fallback) const = 0;
  std::string Text(const TextDef& def) const { return Text(def.id, def.fallback); }
};

class DefaultTexts final : public TextSource {
 public:
  using TextSource::Text;
  std::string Text(int, std::string_view fallback) const override { return std::string(fallback); }
};

}  // namespace quorvel
