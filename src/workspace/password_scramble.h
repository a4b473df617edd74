// The per-character scramble of the password stored in a workspace file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dexlane {

constexpr int kScrambleMode = 0;
constexpr int kUnscrambleMode = 1;

// Mode 0 maps each character code a to M * a + A; mode 1 maps each code b back
// to the nearest whole number to (b - A) / M, a half going to the even
// neighbour. Any other mode gives the empty text. Scrambling fails (nullopt)
// when a character's code would not fit in a byte; unscrambling never fails.
std::optional<std::string> ScramblePassword(std::string_view text, int mode);

// Whether a password keeps the character (one character, in UTF-8) as typed:
// the printable ASCII characters, which every ANSI code page holds as
// themselves and which scramble into one byte. Any other would fail the
// scramble (é, €) or come back as another character ("п" as "?").
bool IsStorablePasswordCharacter(std::string_view character);
// Whether every character of the password (in UTF-8) is one it keeps.
bool IsStorablePassword(std::string_view password);

}  // namespace dexlane
