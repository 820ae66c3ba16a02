#pragma once
// Windows-1251 (Cyrillic) <-> UTF-8. Characters without a 1251 form become "?".

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

std::string Cp1251ToUtf8(std::string_view bytes);
std::string Utf8ToCp1251(std::string_view text);
// Number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view text);

}  // namespace quorvel
