#include "workspace/password_scramble.h"

#include <gtest/gtest.h>

namespace dexlane {
namespace {

std::string Bytes(std::initializer_list<int> codes) {
    std::string s;
    for (const int c : codes) s.push_back(static_cast<char>(c));
    return s;
}

TEST(PasswordScramble, MapsEachCodeToTwiceItPlusOne) {
    EXPECT_EQ(ScramblePassword("Ab1", kScrambleMode), Bytes({2 * 'A' + 1, 2 * 'b' + 1, 2 * '1' + 1}));
    EXPECT_EQ(ScramblePassword("x", kScrambleMode)->size(), 1u);
    EXPECT_EQ(ScramblePassword("", kScrambleMode), "");
}

TEST(PasswordScramble, EverySevenBitCodeComesBack) {
    for (int code = 0; code < 128; ++code) {
        const std::string text(1, static_cast<char>(code));
        const auto scrambled = ScramblePassword(text, kScrambleMode);
        ASSERT_TRUE(scrambled) << code;
        EXPECT_NE(*scrambled, text) << code;
        EXPECT_EQ(ScramblePassword(*scrambled, kUnscrambleMode), text) << code;
    }
}

TEST(PasswordScramble, CodesThatDoNotFitInAByteFailTheScramble) {
    for (const int code : {128, 0xE9, 255}) {
        EXPECT_EQ(ScramblePassword("ok" + Bytes({code}), kScrambleMode), std::nullopt) << code;
    }
}

TEST(PasswordScramble, UnscrambleRoundsHalvesToTheEvenNeighbour) {
    // Even bytes are never written; (b - 1) / 2 then ends in .5 and goes to the even code.
    struct Case {
        int stored;
        int code;
    };
    const Case cases[] = {{0, 0}, {2, 0}, {4, 2}, {6, 2}, {8, 4}, {254, 126}, {255, 127}, {129, 64}};
    for (const auto& c : cases) {
        EXPECT_EQ(ScramblePassword(Bytes({c.stored}), kUnscrambleMode), Bytes({c.code})) << c.stored;
    }
}

// What the save dialog's password box takes: what every ANSI code page holds
// as itself and the scramble stores in a byte.
TEST(PasswordScramble, OnlyPrintableAsciiIsStorable) {
    for (const char* kept : {" ", "a", "Z", "0", "~", "!", "?", "@", "#", "\\", "\""})
        EXPECT_TRUE(IsStorablePasswordCharacter(kept)) << kept;
    for (const char* refused : {"é", "ü", "ß", "€", "п", "中", "😀", "\t", "\x7F", "\x01", "ab", ""})
        EXPECT_FALSE(IsStorablePasswordCharacter(refused)) << refused;
    EXPECT_TRUE(IsStorablePassword("Secret 1!"));
    EXPECT_TRUE(IsStorablePassword(""));
    for (const char* password : {"café", "пароль", "€uro", "straße", "tab\there"})
        EXPECT_FALSE(IsStorablePassword(password)) << password;
}

TEST(PasswordScramble, OtherModesGiveTheEmptyText) {
    for (const int mode : {-1, 2, 100}) EXPECT_EQ(ScramblePassword("secret", mode), "") << mode;
}

}  // namespace
}  // namespace dexlane
