/*
 * Lists every TextDef of text_ids.def in order, building the vector once on first call.
 */
#include "core/texts.h"

namespace quorvel {

const std::vector<TextDef>& AllTexts() {
  static const std::vector<TextDef> all = {
#define QUORVEL_TEXT(name, id, fallback) text::name,
#include "core/text_ids.def"
#undef QUORVEL_TEXT
  };
  return all;
}

}  // namespace quorvel
