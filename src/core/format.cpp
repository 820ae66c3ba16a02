/*
 * Copies the pattern character by character, replacing each %s or %d with the next argument in
 * order and %% with one percent sign.
 */
#include "core/format.h"

#include <vector>

namespace quorvel {
namespace {

std::string ToText(const FormatArg& arg) {
  if (const auto* s = std::get_if<std::string>(&arg)) return *s;
  return std::to_string(std::get<std::int64_t>(arg));
}

}  // namespace

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  const std::vector<FormatArg> values(args);
  std::size_t next = 0;
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const char kind = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // The letter does not choose the type: %d given a string prints the string. With the arguments
    // used up, %s stays as written; %x or a final lone % is copied.
    if (c != '%' || (kind != 's' && kind != 'd' && kind != '%')) {
      out += c;
      continue;
    }
    ++i;
    if (kind == '%') {
      out += '%';
    } else if (next < values.size()) {
      out += ToText(values[next++]);
    } else {
      out += '%';
      out += kind;
    }
  }
  return out;
}

}  // namespace quorvel
