#include <gtest/gtest.h>

#include "platform/windows1252.h"

namespace dexlane {
namespace {

TEST(Windows1252, EveryByteSurvivesDecodingAndEncoding) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::string error;
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all), &error), all) << error;
}

TEST(Windows1252, DecodesTheCodePageRatherThanLatin1) {
    struct Case {
        const char* bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {"\x80", "\xE2\x82\xAC"},    // euro sign
        {"\x9F", "\xC5\xB8"},        // Y with diaeresis
        {"\x85", "\xE2\x80\xA6"},    // ellipsis
        {"Caf\xE9", "Caf\xC3\xA9"},  // Latin-1 range
        {"\x81", "\xC2\x81"},        // unassigned: the control of the same number
        {"A B", "A B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeWindows1252(c.bytes), c.utf8) << c.bytes;
        std::string error;
        EXPECT_EQ(EncodeWindows1252(c.utf8, &error), c.bytes) << error;
    }
}

TEST(Windows1252, RefusesWhatTheCodePageCannotHold) {
    struct Case {
        std::string utf8;
        const char* message;
    };
    const Case cases[] = {
        {"\xE4\xB8\xAD", "U+4E2D"},          // a CJK character
        {"ok \xF0\x9F\x98\x80", "U+1F600"},  // an emoji
        {"\xC2\x80", "U+0080"},              // a C1 control that 0x80 does not mean
        {"bad \xC3", "not valid UTF-8"},
        {"\xFF", "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(EncodeWindows1252(c.utf8, &error), std::nullopt) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace dexlane
