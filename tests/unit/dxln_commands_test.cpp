#include "dxln_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "workspace_test_bytes.h"

namespace dexlane::dxln {
namespace {

namespace fs = std::filesystem;
namespace tb = testbytes;
using nlohmann::json;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class DxlnCommands : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("dxln_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    std::string Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }

    std::string Contents(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static Outcome Run(std::vector<std::string> args) {
        std::ostringstream out, err;
        const int code = RunDxln(args, out, err);
        return {code, out.str(), err.str()};
    }

    static bool OneLine(const std::string& text) {
        return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
    }

    fs::path dir_;
};

std::string SampleFile() {
    return tb::Header() + tb::Password("\xC3\xC9") +
           tb::Window(1, "Caf\xE9 \x80 - Editor", "Edit", -4, 7, 300, 400) + tb::LockKeys(false, true) +
           tb::Mouse(1, 300, 200, 1, 900) + tb::Key(1, 65, 1, 20);
}

// RecordKind 300 with an EventType the playback skips.
std::string UnknownEvent(std::int16_t type) {
    return tb::Long(300) + tb::Short(type);
}

TEST_F(DxlnCommands, DumpPrintsTheDocumentShape) {
    const Outcome r = Run({"dump", Put("a.dxln", SampleFile())});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_TRUE(r.err.empty());
    const json expected = json::parse(R"({
        "version": 3,
        "password": {"length": 2, "scrambled": [195, 201]},
        "windows": [{"counter": 1, "caption": "Café € - Editor", "class": "Edit", "left": -4, "top": 7,
                     "height": 300, "width": 400, "created": false, "captionAdded": false}],
        "lockKeys": {"capsLock": false, "numLock": true},
        "events": [{"kind": "mouse", "window": 1, "x": 300, "y": 200, "left": 1, "middle": 0, "right": 0,
                    "delta": 900},
                   {"kind": "key", "window": 1, "keyCode": 65, "keyUp": 1, "extra": 0, "delta": 20}],
        "end": "complete"})");
    EXPECT_EQ(json::parse(r.out), expected);
    // Keys come in the documented order, for people editing the output by hand.
    EXPECT_LT(r.out.find("\"version\""), r.out.find("\"password\""));
    EXPECT_LT(r.out.find("\"lockKeys\""), r.out.find("\"events\""));
    EXPECT_LT(r.out.find("\"events\""), r.out.find("\"end\""));
    // One record per line, so that a line edited by hand is one record.
    std::istringstream lines(r.out);
    int recordLines = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"counter\"") != std::string::npos || line.find("\"kind\"") != std::string::npos) {
            EXPECT_NO_THROW(json::parse(line.substr(0, line.find_last_of('}') + 1))) << line;
            ++recordLines;
        }
    }
    EXPECT_EQ(recordLines, 3);
}

TEST_F(DxlnCommands, DumpThenBuildGivesBackTheSameBytes) {
    std::string seventy;
    for (int i = 1; i <= 70; ++i) seventy += tb::Window(i, std::string(1, static_cast<char>(0x7F + i)), "C");
    const std::string files[] = {
        SampleFile(),
        "",                                                                        // empty version-2 file
        tb::Password("\x63") + tb::Window(1, "", "C") + tb::LockKeys(true, true),  // version 2, protected
        tb::Header() + tb::LockKeys(false, false),                                 // nothing recorded
        tb::Header() + seventy + tb::LockKeys(false, false) + tb::Mouse(-10, -1, -2, 0, 0x7FFFFFFF),
        tb::Header() + tb::Window(1, std::string("\0\x81\x8D\x8F\x90\x9D\xFF", 7), "x") + tb::LockKeys(0, 0),
        tb::Header() + tb::LockKeys(0, 0) + UnknownEvent(7) + tb::Key(0, 65, 0, 3) + UnknownEvent(-32768),
    };
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const std::string original = Put("in.dxln", files[i]);
        const Outcome dump = Run({"dump", original});
        ASSERT_EQ(dump.code, kExitOk) << i << dump.err;
        const std::string edited = Put("in.json", dump.out);
        const Outcome build = Run({"build", edited, PathOf("out.dxln")});
        ASSERT_EQ(build.code, kExitOk) << i << build.err;
        EXPECT_EQ(Contents(PathOf("out.dxln")), files[i]) << "file " << i;
    }
}

TEST_F(DxlnCommands, TheScreenRecordIsShownTakenAndChecked) {
    const std::string screens =
        tb::Screens({{0, 0, 1920, 1080, 0, 0, 1920, 1040, 144, true}},
                    {{1, "文档 - Editor", "Edit", -1, 30, 395, 300, "editor.exe"}});
    const std::string file = SampleFile() + screens;
    const Outcome dump = Run({"dump", Put("s.dxln", file)});
    ASSERT_EQ(dump.code, kExitOk) << dump.err;
    const json doc = json::parse(dump.out);
    EXPECT_EQ(doc["screens"], json::parse(R"({
        "monitors": [{"left": 0, "top": 0, "right": 1920, "bottom": 1080, "workLeft": 0, "workTop": 0,
                      "workRight": 1920, "workBottom": 1040, "dpi": 144, "primary": true}],
        "windows": [{"counter": 1, "caption": "文档 - Editor", "class": "Edit", "clientLeft": -1, "clientTop": 30,
                     "clientRight": 395, "clientBottom": 300, "program": "editor.exe"}]})"));
    EXPECT_EQ(doc["end"], "complete");
    EXPECT_LT(dump.out.find("\"events\""), dump.out.find("\"screens\""));
    const Outcome build = Run({"build", Put("s.json", dump.out), PathOf("back.dxln")});
    ASSERT_EQ(build.code, kExitOk) << build.err;
    EXPECT_EQ(Contents(PathOf("back.dxln")), file);
    EXPECT_EQ(Run({"check", PathOf("back.dxln")}).code, kExitOk);

    struct Case {
        const char* name;
        std::string record;
        const char* problem;
    };
    const Case cases[] = {
        {"no primary monitor", tb::Screens({{0, 0, 8, 6, 0, 0, 8, 6, 96, false}}, {{1, "", "C", 0, 0, 1, 1, ""}}),
         "0 primary monitors"},
        {"a monitor of no size", tb::Screens({{0, 0, 0, 6, 0, 0, 0, 6, 96, true}}, {{1, "", "C", 0, 0, 1, 1, ""}}),
         "no size"},
        {"a window the file does not record", tb::Screens({{0, 0, 8, 6, 0, 0, 8, 6, 96, true}}, {}),
         "describing 0 windows, but the file records 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome check = Run({"check", Put("c.dxln", SampleFile() + c.record)});
        EXPECT_EQ(check.code, kExitProblem);
        EXPECT_NE((check.out + check.err).find(c.problem), std::string::npos) << check.out << check.err;
    }
}

TEST_F(DxlnCommands, BuildWritesAnEditedCaption) {
    json doc = json::parse(Run({"dump", Put("a.dxln", SampleFile())}).out);
    doc["windows"][0]["caption"] = "Résumé.txt - Editor";
    ASSERT_EQ(Run({"build", Put("a.json", doc.dump()), PathOf("b.dxln")}).code, kExitOk);
    EXPECT_NE(Contents(PathOf("b.dxln")).find("R\xE9sum\xE9.txt - Editor"), std::string::npos);
    EXPECT_EQ(Run({"check", PathOf("b.dxln")}).code, kExitOk);
}

TEST_F(DxlnCommands, BuildTakesTheLastOfRepeatedKeysAsAWholeParseDoes) {
    // The events are read as they stream past; a later "events" still replaces
    // the earlier ones, bad ones included, wherever the key stands.
    const std::string move = R"({"kind": "mouse", "window": -10, "x": 7, "y": 8, "left": 0, "middle": 0,
                                 "right": 0, "delta": 20})";
    const std::string text = R"({"events": [{"kind": "wheel"}], "version": 3, "windows": [], "events": [)" +
                             move + ", " + move + "]}";
    const Outcome build = Run({"build", Put("r.json", text), PathOf("r.dxln")});
    ASSERT_EQ(build.code, kExitOk) << build.err;
    const json doc = json::parse(Run({"dump", PathOf("r.dxln")}).out);
    ASSERT_EQ(doc["events"].size(), 2u);
    EXPECT_EQ(doc["events"][1]["x"], 7);
    EXPECT_EQ(doc["events"][1]["delta"], 20);
}

TEST_F(DxlnCommands, DumpReportsHowReadingStopped) {
    const std::string h = tb::Header();
    struct Case {
        std::string bytes;
        const char* end;
        std::size_t events;
    };
    const Case cases[] = {
        {h + tb::LockKeys(0, 0) + tb::Mouse(-10, 0, 0, 0, 5) + tb::Long(999), "unexpected-record", 1},
        {h + tb::LockKeys(0, 0) + tb::Mouse(-10, 0, 0, 0, 5) + tb::Key(1, 65, 0, 0).substr(0, 20),
         "truncated", 1},
        {tb::Longs({-100, 4}) + tb::LockKeys(0, 0), "unexpected-record", 0},
        {h + tb::Longs({200, 1, 0x7FFFFFFF}), "truncated", 0},
    };
    for (const auto& c : cases) {
        const Outcome r = Run({"dump", Put("d.dxln", c.bytes)});
        ASSERT_EQ(r.code, kExitOk) << c.end << r.err;
        const json doc = json::parse(r.out);
        EXPECT_EQ(doc["end"], c.end);
        EXPECT_EQ(doc["events"].size(), c.events) << c.end;
    }
}

TEST_F(DxlnCommands, DumpShowsAnUnknownEventTypeAndGoesOn) {
    const std::string file = tb::Header() + tb::LockKeys(0, 0) + tb::Mouse(-10, 1, 2, 0, 5) +
                             UnknownEvent(9) + tb::Key(0, 65, 0, 6);
    const Outcome r = Run({"dump", Put("u.dxln", file)});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    const json doc = json::parse(r.out);
    EXPECT_EQ(doc["end"], "complete");
    ASSERT_EQ(doc["events"].size(), 3u);
    EXPECT_EQ(doc["events"][1], json::parse(R"({"kind": "unknown", "eventType": 9})"));
    EXPECT_EQ(doc["events"][2]["keyCode"], 65);
}

TEST_F(DxlnCommands, DumpOfACutHeaderHasNoVersion) {
    const Outcome r = Run({"dump", Put("h.dxln", tb::Long(-100) + "\x03")});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    const json doc = json::parse(r.out);
    EXPECT_TRUE(doc["version"].is_null());
    EXPECT_EQ(doc["end"], "truncated");
    // Such a document describes no file: build says so instead of guessing a version.
    const Outcome build = Run({"build", Put("h.json", r.out), PathOf("h2.dxln")});
    EXPECT_EQ(build.code, kExitError);
    EXPECT_NE(build.err.find("version must be a whole number"), std::string::npos) << build.err;
}

TEST_F(DxlnCommands, BuildRefusesDocumentsThatDescribeNoWorkspaceFile) {
    const json good = json::parse(Run({"dump", Put("a.dxln", SampleFile())}).out);
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // part of the error line
    };
    auto edited = [&good](auto edit) {
        json doc = good;
        edit(doc);
        return doc.dump();
    };
    const Case cases[] = {
        {"not JSON", "{\"version\": 3,", "bad JSON"},
        {"not an object", "[1, 2]", "must be an object"},
        {"version 4", edited([](json& d) { d["version"] = 4; }), "version must be 2 or 3"},
        {"caption outside the code page",
         edited([](json& d) { d["windows"][0]["caption"] = "\xE4\xB8\xAD"; }),
         "windows[0].caption the character U+4E2D"},
        {"missing field", edited([](json& d) { d["events"][1].erase("keyCode"); }),
         "events[1] lacks \"keyCode\""},
        {"events inside a window", edited([](json& d) { d["windows"][0]["events"] = d["events"]; }),
         "windows[0] has an unknown key \"events\""},
        {"misspelt key", edited([](json& d) {
             d["lockkeys"] = d["lockKeys"];
             d.erase("lockKeys");
         }),
         "unknown key \"lockkeys\""},
        {"number too big", edited([](json& d) { d["events"][0]["x"] = 4294967296LL; }),
         "events[0].x does not fit"},
        {"fraction", edited([](json& d) { d["events"][0]["delta"] = 1.5; }),
         "events[0].delta must be a whole"},
        {"text as boolean", edited([](json& d) { d["windows"][0]["created"] = "no"; }),
         "must be true or false"},
        {"unknown event kind", edited([](json& d) { d["events"][0]["kind"] = "scroll"; }),
         "\"mouse\" or \"key\""},
        {"unknown event of a known type", edited([](json& d) {
             d["events"][0] = {{"kind", "unknown"}, {"eventType", 1}};
         }),
         "events[0].eventType names a known type"},
        {"unknown event type beyond a Short", edited([](json& d) {
             d["events"][0] = {{"kind", "unknown"}, {"eventType", 32768}};
         }),
         "events[0].eventType does not fit in 16 bits"},
        {"password byte", edited([](json& d) { d["password"]["scrambled"][0] = 256; }), "must be a byte"},
        {"password length", edited([](json& d) { d["password"]["length"] = 3; }),
         "password.length must equal"},
        {"71 windows", edited([](json& d) {
             for (int i = 0; i < 70; ++i) d["windows"].push_back(d["windows"][0]);
         }),
         "at most 70"},
    };
    for (const auto& c : cases) {
        const std::string out = Put("out.dxln", "kept");
        const Outcome r = Run({"build", Put("bad.json", c.text), out});
        EXPECT_EQ(r.code, kExitError) << c.name;
        EXPECT_TRUE(OneLine(r.err)) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(Contents(out), "kept") << c.name << ": a refused document leaves the output alone";
    }
}

TEST_F(DxlnCommands, CheckNamesTheFirstProblemAndItsOffset) {
    const std::string h = tb::Header();
    const std::string locks = tb::LockKeys(0, 0);
    const std::string window = tb::Window(1, "A", "B");
    const std::uint64_t events = 8 + window.size() + 12;
    struct Case {
        const char* name;
        std::string bytes;
        std::uint64_t offset;  // npos: well-formed
    };
    constexpr auto kFine = std::uint64_t(-1);
    const Case cases[] = {
        {"sample", SampleFile(), kFine},
        {"empty version-2 file", "", kFine},
        {"nothing recorded", h + locks, kFine},
        {"shell clicks",
         h + locks + tb::Mouse(-4, 0, 0, 1, 0) + tb::Mouse(-7, 0, 0, 2, 0) + tb::Mouse(-8, 0, 0, 1, 0),
         kFine},
        {"cut event", h + window + locks + tb::Mouse(1, 0, 0, 1, 0).substr(0, 30), events},
        {"version 4", tb::Longs({-100, 4}) + locks, 0},
        {"window numbered out of turn", h + tb::Window(2, "A", "B") + locks, 8},
        {"event for a window not recorded", h + window + locks + tb::Key(2, 65, 0, 0), events},
        {"unknown special window", h + window + locks + tb::Mouse(-5, 0, 0, 1, 0), events},
        {"button action 3", h + window + locks + tb::Mouse(1, 0, 0, 3, 0), events},
        {"key-up flag 2", h + window + locks + tb::Key(1, 65, 2, 0), events},
        {"no lock-key record", h + window + tb::Mouse(1, 0, 0, 1, 0), 8 + window.size()},
        {"header only", h, 8},
        {"caption-added flag 5", h + window.substr(0, window.size() - 4) + tb::Long(5) + locks,
         8 + 4 * 9 + 2},
        {"num-lock flag -1", h + tb::Longs({250, 0, -1}), 16},
        {"unknown event type", h + window + locks + UnknownEvent(5) + tb::Key(1, 65, 0, 0), events},
        {"unknown event type after good events",
         h + window + locks + tb::Key(1, 65, 0, 0) + UnknownEvent(0) + tb::Key(1, 65, 1, 0), events + 26},
        {"first of two problems", h + window + locks + tb::Key(3, 65, 0, 0) + tb::Long(7), events},
        {"pause of a day", h + window + locks + tb::Key(1, 65, 0, 86400000), kFine},
        {"pause of 24.8 days", h + window + locks + tb::Key(1, 65, 0, 0) + tb::Key(1, 65, 1, 2147483647),
         events + 26},
        {"negative pause", h + window + locks + tb::Mouse(1, 0, 0, 1, -1), events},
    };
    for (const auto& c : cases) {
        const std::string path = Put("c.dxln", c.bytes);
        const Outcome r = Run({"check", path});
        if (c.offset == kFine) {
            EXPECT_EQ(r.code, kExitOk) << c.name << ": " << r.err;
            EXPECT_TRUE(r.err.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(r.code, kExitProblem) << c.name;
        EXPECT_TRUE(OneLine(r.err)) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("offset " + std::to_string(c.offset)), std::string::npos)
            << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(path), std::string::npos) << c.name;
    }
}

TEST_F(DxlnCommands, BadArgumentsAndUnreadableFilesAreOneLineAndExitTwo) {
    fs::create_directories(PathOf("folder"));
    const std::string good = Put("good.dxln", SampleFile());
    const std::vector<std::vector<std::string>> cases{
        {},
        {"dump"},
        {"dump", good, "extra"},
        {"frobnicate", good},
        {"dump", PathOf("missing.dxln")},
        {"check", PathOf("missing.dxln")},
        {"dump", PathOf("folder")},
        {"build", PathOf("missing.json"), PathOf("out.dxln")},
        {"build", Put("ok.json", Run({"dump", good}).out), PathOf("no/such/folder/out.dxln")},
    };
    for (const auto& args : cases) {
        const Outcome r = Run(args);
        EXPECT_EQ(r.code, kExitError) << ::testing::PrintToString(args);
        EXPECT_TRUE(OneLine(r.err)) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_FALSE(fs::exists(PathOf("out.dxln")));
}

TEST_F(DxlnCommands, CutOrMutatedFilesAlwaysGiveAClearResult) {
    const std::string original = SampleFile();
    std::mt19937 random(7);
    std::vector<std::string> inputs;
    for (std::size_t cut = 0; cut <= original.size(); ++cut) inputs.push_back(original.substr(0, cut));
    for (int round = 0; round < 300; ++round) {
        std::string bytes = original;
        for (int e = 0; e < 4; ++e) bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        inputs.push_back(bytes);
    }
    for (const auto& bytes : inputs) {
        const std::string path = Put("m.dxln", bytes);
        const Outcome dump = Run({"dump", path});
        ASSERT_EQ(dump.code, kExitOk) << dump.err;
        const json doc = json::parse(dump.out);
        const Outcome check = Run({"check", path});
        ASSERT_TRUE(check.code == kExitOk || check.code == kExitProblem);
        // A file that does not read to its end is never well-formed.
        if (doc["end"] != "complete") {
            EXPECT_EQ(check.code, kExitProblem);
        }
        EXPECT_TRUE(check.code == kExitOk ? check.err.empty() : OneLine(check.err)) << check.err;
    }
}

}  // namespace
}  // namespace dexlane::dxln
