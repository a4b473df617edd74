#include "workspace/password_scramble.h"

namespace dexlane {

namespace {

// M = 2, A = 1: the largest pair for which every 7-bit code a gives
// M * a + A <= 255 (2 * 127 + 1 = 255), so any ASCII password can be stored
// while the bytes in the file still differ from the typed characters. Codes from
// 128 up do not fit and make the scramble fail.
constexpr int kMultiplier = 2;
constexpr int kAddend = 1;
static_assert(kMultiplier * 127 + kAddend <= 255, "every 7-bit code must scramble into one byte");

// The whole number nearest to numerator / kMultiplier, a half going to the even neighbour.
int DivideRoundingHalfToEven(int numerator) {
    int quotient = numerator / kMultiplier;
    int remainder = numerator % kMultiplier;
    if (remainder < 0) {  // floor division
        --quotient;
        remainder += kMultiplier;
    }
    const int twice = 2 * remainder;
    if (twice > kMultiplier || (twice == kMultiplier && quotient % 2 != 0)) ++quotient;
    return quotient;
}

}  // namespace

std::optional<std::string> ScramblePassword(std::string_view text, int mode) {
    if (mode != kScrambleMode && mode != kUnscrambleMode) return std::string();
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const int code = static_cast<unsigned char>(c);
        int mapped = 0;
        if (mode == kScrambleMode) {
            mapped = kMultiplier * code + kAddend;
            if (mapped > 255) return std::nullopt;
        } else {
            // Byte 0 (never written) gives -0.5, which rounds to 0: no negative codes.
            mapped = DivideRoundingHalfToEven(code - kAddend);
        }
        result.push_back(static_cast<char>(static_cast<unsigned char>(mapped)));
    }
    return result;
}

bool IsStorablePasswordCharacter(std::string_view character) {
    return character.size() == 1 && character[0] >= ' ' && character[0] <= '~';
}

bool IsStorablePassword(std::string_view password) {
    // Every byte of a multi-byte character is 0x80 or above, so a byte at a time will do.
    for (std::size_t i = 0; i < password.size(); ++i)
        if (!IsStorablePasswordCharacter(password.substr(i, 1))) return false;
    return true;
}

}  // namespace dexlane
