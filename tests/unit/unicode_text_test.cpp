// Telling UTF-8 from other bytes, and UTF-16 read as UTF-8.
#include <gtest/gtest.h>

#include "platform/unicode_text.h"

namespace dexlane {
namespace {

TEST(UnicodeTextTest, Utf8IsToldFromAnsiAndFromDamagedSequences) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    };
    for (const Case& c : {
             Case{"ASCII", "plain.dxln", true},
             Case{"two, three and four bytes", "café Ключ € 𝄞", true},
             Case{"Windows-1252 é", "caf\xE9", false},
             Case{"a stray continuation byte", "a\x80z", false},
             Case{"a sequence cut off at the end", "caf\xC3", false},
             Case{"an over-long slash", "\xC0\xAF", false},
             Case{"a surrogate", "\xED\xA0\x80", false},
             Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
         }) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.what;
    }
}

TEST(UnicodeTextTest, Utf16InEitherOrderComesOutAsUtf8AndDamageAsReplacementCharacters) {
    struct Case {
        const char* what;
        std::string bytes;
        bool bigEndian;
        std::string text;
    };
    for (const Case& c : {
             Case{"little-endian", std::string("c\0\xE9\0\x1A\x04", 6), false, "cé\xD0\x9A"},
             Case{"big-endian", std::string("\0c\0\xE9\x04\x1A", 6), true, "cé\xD0\x9A"},
             Case{"a surrogate pair", std::string("\x34\xD8\x1E\xDD", 4), false, "𝄞"},
             Case{"a lone high surrogate", std::string("\x34\xD8" "a\0", 4), false, "\xEF\xBF\xBD" "a"},
             Case{"an odd last byte", std::string("a\0b", 3), false, "a\xEF\xBF\xBD"},
         }) {
        EXPECT_EQ(Utf16ToUtf8(c.bytes, c.bigEndian), c.text) << c.what;
    }
}

}  // namespace
}  // namespace dexlane
