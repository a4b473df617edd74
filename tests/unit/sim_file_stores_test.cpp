// A simulated file system in memory must answer every call as one in a host
// folder does (the one the sim_files tests pin down): the same steps, taken on
// both, give the same results one by one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim_files.h"
#include "platform/sim/sim_sandbox.h"

namespace dexlane::sim {
namespace {

const std::string kFolder = "C:\\Program Files\\Dexlane\\My Macros";
std::string In(const std::string& name) {
    return JoinPath(kFolder, name);
}

std::string Text(FileStatus status) {
    return std::to_string(static_cast<int>(status));
}

std::string Text(bool yes) {
    return yes ? "yes" : "no";
}

std::string Text(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "|";
    return text;
}

// What one file system and the streams a script left open answer.
struct Subject {
    SimFileSystem& files;
    std::vector<std::unique_ptr<InputStream>> readers;
    std::vector<std::unique_ptr<OutputStream>> writers;
};

std::string Write(OutputStream* out, const std::string& bytes) {
    return out != nullptr && out->Write(std::as_bytes(std::span(bytes.data(), bytes.size()))) ? "wrote" : "refused";
}

std::string Read(InputStream* in) {
    if (in == nullptr) return "none";
    std::string bytes(in->Size(), '\0');
    const std::size_t got = in->Read(std::as_writable_bytes(std::span(bytes.data(), bytes.size())));
    return bytes.substr(0, got) + "@" + std::to_string(in->Position());
}

using Step = std::function<std::string(Subject&)>;

std::string OpenWrite(Subject& s, const std::string& path, WriteMode mode, const std::string& bytes) {
    FileStatus status = FileStatus::Ok;
    s.writers.push_back(s.files.OpenWrite(path, mode, &status));
    return Text(status) + Write(s.writers.back().get(), bytes);
}

std::string OpenRead(Subject& s, const std::string& path) {
    FileStatus status = FileStatus::Ok;
    s.readers.push_back(s.files.OpenRead(path, &status));
    return Text(status) + Read(s.readers.back().get());
}

std::string List(Subject& s, const std::string& folder) {
    FileStatus status = FileStatus::Ok;
    const auto names = s.files.ListFiles(folder, &status);
    return Text(status) + Text(names);
}

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        [](Subject& s) { return Text(s.files.CreateFolders(kFolder)); },
        [](Subject& s) { return Text(s.files.CreateFolders(kFolder + "\\deeper\\still")); },
        [](Subject& s) { return Text(s.files.CreateFolder("C:\\a\\b")); },
        [](Subject& s) { return Text(s.files.CreateFolder(kFolder)); },
        [](Subject& s) { return Text(s.files.CreateFolder("C:\\")); },
        [](Subject& s) { return Text(s.files.CreateFolder("D:\\x")); },
        [](Subject& s) { return Text(s.files.CreateFolder("C:\\bad|name")); },
        [](Subject& s) { return OpenWrite(s, In("b.dxln"), WriteMode::Truncate, "bee"); },
        [](Subject& s) { return OpenWrite(s, In("B.DXLN"), WriteMode::Append, "!"); },  // the writer above is open
        [](Subject& s) { return OpenRead(s, In("B.dxln")); },
        [](Subject& s) { return Text(s.files.DeleteFileAt(In("b.dxln"))); },
        [](Subject& s) { return s.writers.front()->Close() ? "closed" : "failed"; },
        [](Subject& s) { return OpenWrite(s, In("B.DXLN"), WriteMode::Append, "!"); },
        [](Subject& s) { return OpenRead(s, In("b.DXLN")); },  // a reader lets others write
        [](Subject& s) { return OpenWrite(s, In("b.dxln"), WriteMode::Truncate, "x"); },
        [](Subject& s) {
            s.writers.clear();
            s.readers.clear();
            return OpenRead(s, In("b.dxln"));
        },
        [](Subject& s) { return OpenWrite(s, In("C.dxln"), WriteMode::Truncate, "c"); },
        [](Subject& s) { return OpenWrite(s, In("a.dxln"), WriteMode::Append, "a"); },
        [](Subject& s) { return OpenWrite(s, In("_x.txt"), WriteMode::Truncate, ""); },
        [](Subject& s) { return OpenWrite(s, In("con.txt"), WriteMode::Truncate, ""); },
        [](Subject& s) { return OpenWrite(s, In("deeper"), WriteMode::Truncate, ""); },  // a folder
        [](Subject& s) { return OpenWrite(s, "C:", WriteMode::Truncate, ""); },
        [](Subject& s) { return OpenWrite(s, In("missing\\a.dxln"), WriteMode::Truncate, ""); },
        [](Subject& s) { return OpenWrite(s, In("b.dxln\\a.dxln"), WriteMode::Truncate, ""); },
        [](Subject& s) {
            s.writers.clear();
            return List(s, kFolder);
        },
        [](Subject& s) { return Text(s.files.CreateFolders(In("b.dxln\\sub"))); },  // a file on the way
        [](Subject& s) { return Text(s.files.CreateFolders(In("b.dxln"))); },
        [](Subject& s) { return Text(s.files.CreateFolders("D:\\x\\y")); },
        [](Subject& s) { return Text(s.files.CreateFolders("C:\\a|b\\c")); },
        [](Subject& s) { return Text(s.files.CreateFolders("C:\\made\\..\\..\\Made\\Twice\\")); },
        [](Subject& s) { return Text(s.files.CreateFolders("c:/MADE/twice/thrice")) + List(s, "C:\\made"); },
        [](Subject& s) { return Text(s.files.CreateFolders("C:")); },
        [](Subject& s) {
            s.files.ListBackwards(true);
            const std::string listed = List(s, "c:/program files/dexlane/MY MACROS/");
            s.files.ListBackwards(false);
            return listed;
        },
        [](Subject& s) { return List(s, In("a.dxln")); },
        [](Subject& s) { return List(s, In("missing")); },
        [](Subject& s) { return List(s, "relative"); },
        [](Subject& s) { return OpenRead(s, kFolder); },
        [](Subject& s) { return OpenRead(s, In("..\\My Macros\\.\\C.DXLN")); },
        [](Subject& s) { return OpenRead(s, "C:\\..\\..\\Program Files\\Dexlane\\My Macros\\a.dxln"); },
        [](Subject& s) {
            s.readers.clear();
            s.files.Lock(In("A.DXLN"));
            std::string answers = OpenRead(s, In("a.dxln"));
            answers += OpenWrite(s, In("a.dxln"), WriteMode::Append, "");
            answers += Text(s.files.DeleteFileAt(In("a.dxln")));
            return answers + Text(s.files.MoveReplacing(In("a.dxln"), In("z")));
        },
        [](Subject& s) {
            s.files.Unlock(In("a.DxLn"));
            return OpenRead(s, In("a.dxln"));
        },
        [](Subject& s) {
            InputStream& in = *s.readers.back();
            std::string answers = Text(in.Seek(1)) + Read(&in);
            answers += Text(in.Seek(in.Size() + 1)) + Read(&in);
            return answers + Text(in.Seek(0)) + Read(&in);
        },
        [](Subject& s) { return Text(s.files.MoveReplacing(In("C.dxln"), In("a.DXLN"))); },  // a is open
        [](Subject& s) {
            s.readers.clear();
            const std::string moved = Text(s.files.MoveReplacing(In("C.dxln"), In("a.DXLN")));
            return moved + List(s, kFolder);
        },
        [](Subject& s) {
            const std::string read = OpenRead(s, In("a.dxln"));
            return read + Text(s.files.FileExists(In("c.dxln")));
        },
        [](Subject& s) { return Text(s.files.MoveReplacing(In("c.dxln"), In("d.dxln"))); },
        [](Subject& s) { return Text(s.files.MoveReplacing(In("_x.txt"), "C:\\Missing\\x.txt")); },
        [](Subject& s) { return Text(s.files.MoveReplacing(In("_x.txt"), In("deeper"))); },
        [](Subject& s) { return Text(s.files.MoveReplacing(In("deeper"), In("moved"))); },
        [](Subject& s) { return Text(s.files.MoveReplacing(In("_x.txt"), In("deeper\\still\\y.txt"))); },
        [](Subject& s) {
            const std::string listed = List(s, In("DEEPER\\STILL"));
            return listed + List(s, kFolder);
        },
        [](Subject& s) { return Text(s.files.RemoveFolder(In("deeper"))); },  // not empty
        [](Subject& s) { return Text(s.files.DeleteFileAt(In("deeper\\still\\Y.TXT"))); },
        [](Subject& s) { return Text(s.files.RemoveFolder(In("Deeper\\Still"))); },
        [](Subject& s) { return Text(s.files.RemoveFolder(In("deeper"))); },
        [](Subject& s) { return Text(s.files.RemoveFolder(In("deeper"))); },
        [](Subject& s) { return Text(s.files.RemoveFolder(In("a.dxln"))); },
        [](Subject& s) { return Text(s.files.RemoveFolder("C:\\")); },
        [](Subject& s) { return Text(s.files.FolderExists(In("deeper"))); },
        [](Subject& s) { return Text(s.files.FolderExists("C:")); },
        [](Subject& s) { return Text(s.files.FolderExists("D:\\")); },
        [](Subject& s) { return Text(s.files.FileExists(kFolder)); },
        [](Subject& s) { return Text(s.files.FileExists(In("A.dxln"))); },
        [](Subject& s) {
            const std::string opened = OpenWrite(s, In("big.bin"), WriteMode::Truncate, "1234");
            s.files.LimitWrites(4);
            std::string limited = Write(s.writers.back().get(), "5678");
            limited += Write(s.writers.back().get(), "9");
            const bool closed = s.writers.back()->Close();
            s.files.LimitWrites(std::nullopt);
            s.writers.clear();
            return opened + limited + (closed ? "closed" : "failed") + OpenRead(s, In("big.bin"));
        },
        [](Subject& s) {
            s.files.LimitWrites(0);
            const std::string opened = OpenWrite(s, In("big.bin"), WriteMode::Truncate, "x");
            s.files.LimitWrites(std::nullopt);
            const std::string closed = s.writers.back()->Close() ? "closed" : "failed";
            return opened + closed + OpenRead(s, In("big.bin"));
        },
    };
    return steps;
}

TEST(SimFileStoresTest, MemoryAnswersEveryStepAsAHostFolderDoes) {
    Sandbox sandbox;
    SimFileSystem host{sandbox.Path()};
    SimFileSystem memory;
    Subject onHost{host, {}, {}};
    Subject inMemory{memory, {}, {}};
    for (std::size_t i = 0; i < Steps().size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const std::string expected = Steps()[i](onHost);
        EXPECT_EQ(Steps()[i](inMemory), expected);
    }
    EXPECT_EQ(memory.HostPath(In("a.dxln")), std::nullopt);
}

}  // namespace
}  // namespace dexlane::sim
