#include "dxln_commands.h"

#include <cstdio>

#include "document_json.h"
#include "document_stream.h"
#include "json_dump.h"
#include "stdio_streams.h"
#include "workspace_check.h"
#include "workspace_document.h"

namespace dexlane::dxln {

namespace {

constexpr const char* kUsage = "usage: dxln dump FILE | dxln build JSON OUT | dxln check FILE";

int Error(std::ostream& err, const std::string& message) {
    err << "dxln: " << message << '\n';
    return kExitError;
}

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto in = StdioInputStream::Open(path, &error);
    if (!in) return Error(err, error);
    DumpWorkspaceJson(*in, out);
    if (in->Failed()) return Error(err, "cannot read " + path + ": read error");
    out.flush();
    if (!out) return Error(err, "cannot write the dump of " + path);
    return kExitOk;
}

int Build(const std::string& jsonPath, const std::string& outPath, std::ostream& err) {
    std::string error;
    const auto in = StdioInputStream::Open(jsonPath, &error);
    if (!in) return Error(err, error);
    WorkspaceDocument document;
    try {
        // Read as a stream: the JSON of a long recording is several times the size of its file.
        document = ReadDocument(*in);
    } catch (const JsonSyntaxError& e) {
        return Error(err, "bad JSON in " + jsonPath + ": " + e.what());
    } catch (const DocumentShapeError& e) {
        return Error(err, jsonPath + ": " + e.what());
    }
    if (in->Failed()) return Error(err, "cannot read " + jsonPath + ": read error");
    // The document is complete and valid before the output file is touched.
    const auto out = StdioOutputStream::Create(outPath, &error);
    if (!out) return Error(err, error);
    const bool written = WriteDocument(*out, document);
    if (!out->Close() || !written) {
        std::remove(outPath.c_str());  // a partly written workspace file would only mislead
        return Error(err, "cannot write " + outPath + ": write error");
    }
    return kExitOk;
}

int Check(const std::string& path, std::ostream& err) {
    std::string error;
    const auto in = StdioInputStream::Open(path, &error);
    if (!in) return Error(err, error);
    const auto problem = CheckWorkspace(*in);
    if (in->Failed()) return Error(err, "cannot read " + path + ": read error");
    if (!problem) return kExitOk;
    err << "dxln: " << path << ": " << problem->description << '\n';
    return kExitProblem;
}

}  // namespace

int RunDxln(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1], out, err);
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2], err);
    if (args.size() == 2 && args[0] == "check") return Check(args[1], err);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n';
        return kExitOk;
    }
    err << kUsage << '\n';
    return kExitError;
}

}  // namespace dexlane::dxln
