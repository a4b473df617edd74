#include "json_dump.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/windows1252.h"
#include "pointer_names.h"

namespace dexlane::dxln {

using nlohmann::ordered_json;

namespace {

ordered_json ToJson(const PasswordRecord& password) {
    ordered_json bytes = ordered_json::array();
    for (const char c : password.ScrambledPassword) bytes.push_back(static_cast<unsigned char>(c));
    return {{"length", password.ScrambledPassword.size()}, {"scrambled", std::move(bytes)}};
}

ordered_json ToJson(const WindowRecord& w) {
    return {{"counter", w.WindowCounter},
            {"caption", DecodeWindows1252(w.WindowCaption)},
            {"class", DecodeWindows1252(w.WindowClass)},
            {"left", w.LeftX},
            {"top", w.TopY},
            {"height", w.Height},
            {"width", w.Width},
            {"created", w.WindowCreated},
            {"captionAdded", w.WindowCaptionAdded}};
}

ordered_json ToJson(const Monitor& m) {
    return {{"left", m.rect.left},         {"top", m.rect.top},           {"right", m.rect.right},
            {"bottom", m.rect.bottom},     {"workLeft", m.workArea.left}, {"workTop", m.workArea.top},
            {"workRight", m.workArea.right}, {"workBottom", m.workArea.bottom}, {"dpi", m.dpi},
            {"primary", m.primary}};
}

ordered_json ToJson(const ScreenWindowRecord& w) {
    return {{"counter", w.WindowCounter},
            {"caption", w.caption},
            {"class", w.className},
            {"clientLeft", w.clientArea.left},
            {"clientTop", w.clientArea.top},
            {"clientRight", w.clientArea.right},
            {"clientBottom", w.clientArea.bottom},
            {"program", w.programFile}};
}

ordered_json ToJson(const LockKeyRecord& l) {
    return {{"capsLock", l.CapsLockOn}, {"numLock", l.NumLockOn}};
}

ordered_json ToJson(const MouseEventRecord& e) {
    return {{"kind", "mouse"},
            {"window", e.WindowId},
            {"x", e.X},
            {"y", e.Y},
            {"left", e.LeftButton},
            {"middle", e.MiddleButton},
            {"right", e.RightButton},
            {"delta", e.delta}};
}

ordered_json ToJson(const KeyboardEventRecord& e) {
    return {{"kind", "key"},    {"window", e.WindowId}, {"keyCode", e.KeyCode},
            {"keyUp", e.KeyUp}, {"extra", e.KeyExtra},  {"delta", e.delta}};
}

ordered_json ToJson(const PointerEventRecord& e) {
    return {{"kind", PointerKindName(e.Action)},
            {"window", e.WindowId},
            {"x", e.X},
            {"y", e.Y},
            {IsXButton(e.Action) ? "button" : "amount", e.Amount},
            {"delta", e.delta}};
}

ordered_json ToJson(const UnknownEventRecord& e) {
    return {{"kind", "unknown"}, {"eventType", e.EventType}};
}

// One line, with a blank after each colon and comma, as people write JSON.
std::string Compact(const ordered_json& value) {
    if (!value.is_structured()) return value.dump();
    std::string text(value.is_object() ? "{" : "[");
    const char* separator = "";
    for (const auto& [key, element] : value.items()) {
        text += separator;
        if (value.is_object()) text += ordered_json(key).dump() + ": ";
        text += Compact(element);
        separator = ", ";
    }
    return text + (value.is_object() ? "}" : "]");
}

// Writes the document's members in order as the walk reaches them; a member
// whose record the file lacks is written as null (or an empty array) when the
// walk has gone past its place.
class JsonDumpWriter : public WorkspaceVisitor {
public:
    explicit JsonDumpWriter(std::ostream& out) : out_(out) {}

    void OnVersion(std::int32_t version) override { version_ = version; }

    void OnPassword(const PasswordRecord& record, std::uint64_t) override {
        AdvanceTo(Stage::AfterVersion);
        out_ << "  \"password\": " << Compact(ToJson(record)) << ",\n";
        stage_ = Stage::AfterPassword;
    }

    void OnWindow(const WindowRecord& record, std::uint64_t) override {
        AdvanceTo(Stage::InWindows);
        Element(ToJson(record));
    }

    void OnLockKeys(const LockKeyRecord& record, std::uint64_t) override {
        AdvanceTo(Stage::AfterWindows);
        out_ << "  \"lockKeys\": " << Compact(ToJson(record)) << ",\n";
        stage_ = Stage::AfterLockKeys;
    }

    void OnEvent(const InputEvent& event, std::uint64_t) override {
        AdvanceTo(Stage::InEvents);
        Element(std::visit([](const auto& record) { return ToJson(record); }, event));
    }

    // Written only for a file that has the record, so that the dump of any
    // other file stays as it was.
    void OnScreens(const ScreenRecord& record, std::uint64_t) override {
        AdvanceTo(Stage::InEvents);
        CloseArray();
        out_ << "  \"screens\": {\n    \"monitors\": [";
        const char* separator = "\n      ";
        for (const Monitor& monitor : record.monitors) out_ << std::exchange(separator, ",\n      ") << Compact(ToJson(monitor));
        out_ << "\n    ],\n    \"windows\": [";
        separator = "\n      ";
        for (const ScreenWindowRecord& window : record.windows)
            out_ << std::exchange(separator, ",\n      ") << Compact(ToJson(window));
        out_ << (record.windows.empty() ? "]\n  },\n" : "\n    ]\n  },\n");
        screensWritten_ = true;
    }

    void Finish(WalkEnd end) {
        if (!screensWritten_) {
            AdvanceTo(Stage::InEvents);
            CloseArray();
        }
        out_ << "  \"end\": " << Compact(WalkEndName(end)) << "\n}\n";
    }

private:
    enum class Stage { Start, AfterVersion, AfterPassword, InWindows, AfterWindows, AfterLockKeys, InEvents };

    void AdvanceTo(Stage target) {
        while (stage_ < target) {
            switch (stage_) {
                case Stage::Start:
                    out_ << "{\n  \"version\": " << (version_ ? std::to_string(*version_) : "null") << ",\n";
                    break;
                case Stage::AfterVersion:
                    out_ << "  \"password\": null,\n";
                    break;
                case Stage::AfterPassword:
                    OpenArray("windows");
                    break;
                case Stage::InWindows:
                    CloseArray();
                    break;
                case Stage::AfterWindows:
                    out_ << "  \"lockKeys\": null,\n";
                    break;
                case Stage::AfterLockKeys:
                    OpenArray("events");
                    break;
                case Stage::InEvents:
                    break;
            }
            stage_ = static_cast<Stage>(static_cast<int>(stage_) + 1);
        }
    }

    void OpenArray(const char* name) {
        out_ << "  \"" << name << "\": [";
        elements_ = 0;
    }

    void Element(const ordered_json& value) {
        out_ << (elements_++ == 0 ? "\n    " : ",\n    ") << Compact(value);
    }

    void CloseArray() { out_ << (elements_ == 0 ? "],\n" : "\n  ],\n"); }

    std::ostream& out_;
    std::optional<std::int32_t> version_;
    Stage stage_ = Stage::Start;
    std::size_t elements_ = 0;
    bool screensWritten_ = false;
};

}  // namespace

WalkResult DumpWorkspaceJson(InputStream& in, std::ostream& out) {
    JsonDumpWriter writer(out);
    WalkResult result = WalkWorkspace(in, writer);
    writer.Finish(result.end);
    return result;
}

}  // namespace dexlane::dxln
