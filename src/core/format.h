#pragma once
// Fills a text pattern with %s, %d and %% conversions. A pattern with missing, extra or unknown
// conversions never fails: what cannot be filled is shown as written.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace quorvel {

using FormatArg = std::variant<std::string, std::int64_t>;

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

}  // namespace quorvel
