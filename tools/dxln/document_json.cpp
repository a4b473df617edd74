#include "document_json.h"

#include <limits>
#include <set>

#include "platform/windows1252.h"
#include "pointer_names.h"

namespace dexlane::dxln {

using nlohmann::json;

namespace {

// One JSON object being read: typed fields by name, with the object's path in
// every message, and no key left unread (a misspelt key is an error, not a
// silently missing record).
class ObjectReader {
public:
    ObjectReader(const json& value, std::string path) : value_(value), path_(std::move(path)) {
        if (!value_.is_object()) Fail(path_, "must be an object");
    }

    const json* Find(const std::string& key) {
        read_.insert(key);
        const auto it = value_.find(key);
        return it == value_.end() ? nullptr : &*it;
    }

    const json& Get(const std::string& key) {
        const json* field = Find(key);
        if (!field) Fail(path_, "lacks \"" + key + "\"");
        return *field;
    }

    std::int32_t Long(const std::string& key) { return ToLong(Get(key), PathOf(key)); }

    bool Bool(const std::string& key) {
        const json& field = Get(key);
        if (!field.is_boolean()) Fail(PathOf(key), "must be true or false");
        return field.get<bool>();
    }

    std::string Text(const std::string& key) {
        const json& field = Get(key);
        if (!field.is_string()) Fail(PathOf(key), "must be a string");
        std::string error;
        auto bytes = EncodeWindows1252(field.get_ref<const std::string&>(), &error);
        if (!bytes) Fail(PathOf(key), error);
        return std::move(*bytes);
    }

    // A text in UTF-8 as it is (the screen record's texts).
    std::string Utf8(const std::string& key) {
        const json& field = Get(key);
        if (!field.is_string()) Fail(PathOf(key), "must be a string");
        return field.get<std::string>();
    }

    void IgnoreKey(const std::string& key) { read_.insert(key); }

    void RequireNoOtherKeys() const {
        for (const auto& [key, value] : value_.items()) {
            if (!read_.contains(key)) Fail(path_, "has an unknown key \"" + key + "\"");
        }
    }

    std::string PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    static std::int32_t ToLong(const json& field, const std::string& path) {
        if (field.is_number_unsigned()) {
            if (field.get<std::uint64_t>() <=
                static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return static_cast<std::int32_t>(field.get<std::uint64_t>());
            }
        } else if (field.is_number_integer()) {
            const auto v = field.get<std::int64_t>();
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(v);
            }
        } else {
            Fail(path, "must be a whole number");
        }
        Fail(path, "does not fit in 32 bits");
    }

    [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
        throw DocumentShapeError((path.empty() ? std::string("the document") : path) + " " + what);
    }

private:
    const json& value_;
    std::string path_;
    std::set<std::string> read_;
};

const json& ArrayField(ObjectReader& object, const std::string& key) {
    const json& field = object.Get(key);
    if (!field.is_array()) ObjectReader::Fail(object.PathOf(key), "must be an array");
    return field;
}

std::string Indexed(const std::string& name, std::size_t index) {
    return name + "[" + std::to_string(index) + "]";
}

PasswordRecord PasswordFromJson(const json& value) {
    ObjectReader password(value, "password");
    const std::int32_t length = password.Long("length");
    const json& scrambled = ArrayField(password, "scrambled");
    password.RequireNoOtherKeys();
    PasswordRecord record;
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        const std::int32_t byte = ObjectReader::ToLong(scrambled[i], Indexed("password.scrambled", i));
        if (byte < 0 || byte > 255)
            ObjectReader::Fail(Indexed("password.scrambled", i), "must be a byte (0 to 255)");
        record.ScrambledPassword.push_back(static_cast<char>(byte));
    }
    if (length < 0 || static_cast<std::size_t>(length) != record.ScrambledPassword.size()) {
        ObjectReader::Fail("password.length", "must equal the number of scrambled bytes (" +
                                                  std::to_string(record.ScrambledPassword.size()) + ")");
    }
    return record;
}

WindowRecord WindowFromJson(const json& value, const std::string& path) {
    ObjectReader window(value, path);
    WindowRecord w;
    w.WindowCounter = window.Long("counter");
    w.WindowCaption = window.Text("caption");
    w.WindowClass = window.Text("class");
    w.LeftX = window.Long("left");
    w.TopY = window.Long("top");
    w.Height = window.Long("height");
    w.Width = window.Long("width");
    w.WindowCreated = window.Bool("created");
    w.WindowCaptionAdded = window.Bool("captionAdded");
    window.RequireNoOtherKeys();
    return w;
}

LockKeyRecord LockKeysFromJson(const json& value) {
    ObjectReader lockKeys(value, "lockKeys");
    LockKeyRecord record{lockKeys.Bool("capsLock"), lockKeys.Bool("numLock")};
    lockKeys.RequireNoOtherKeys();
    return record;
}

ScreenRecord ScreensFromJson(const json& value) {
    ObjectReader screens(value, "screens");
    ScreenRecord record;
    const json& monitors = ArrayField(screens, "monitors");
    if (monitors.empty() || monitors.size() > static_cast<std::size_t>(kMaxScreenMonitors))
        ObjectReader::Fail("screens.monitors", "must hold 1 to " + std::to_string(kMaxScreenMonitors) + " monitors");
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        ObjectReader m(monitors[i], Indexed("screens.monitors", i));
        record.monitors.push_back({{m.Long("left"), m.Long("top"), m.Long("right"), m.Long("bottom")},
                                   {m.Long("workLeft"), m.Long("workTop"), m.Long("workRight"), m.Long("workBottom")},
                                   m.Long("dpi"),
                                   m.Bool("primary")});
        m.RequireNoOtherKeys();
    }
    const json& windows = ArrayField(screens, "windows");
    if (windows.size() > static_cast<std::size_t>(kMaxWindowRecords))
        ObjectReader::Fail("screens.windows", "holds more than 70 windows");
    for (std::size_t i = 0; i < windows.size(); ++i) {
        ObjectReader w(windows[i], Indexed("screens.windows", i));
        ScreenWindowRecord window;
        window.WindowCounter = w.Long("counter");
        window.caption = w.Utf8("caption");
        window.className = w.Utf8("class");
        window.clientArea = {w.Long("clientLeft"), w.Long("clientTop"), w.Long("clientRight"), w.Long("clientBottom")};
        window.programFile = w.Utf8("program");
        w.RequireNoOtherKeys();
        record.windows.push_back(std::move(window));
    }
    screens.RequireNoOtherKeys();
    return record;
}

UnknownEventRecord UnknownEventFromJson(ObjectReader& event) {
    const std::int32_t type = event.Long("eventType");
    if (type < std::numeric_limits<std::int16_t>::min() || type > std::numeric_limits<std::int16_t>::max()) {
        ObjectReader::Fail(event.PathOf("eventType"), "does not fit in 16 bits");
    }
    if (type == kMouseEventType || type == kKeyboardEventType) {
        ObjectReader::Fail(event.PathOf("eventType"),
                           "names a known type; write the event as \"mouse\" or \"key\"");
    }
    return UnknownEventRecord{static_cast<std::int16_t>(type)};
}

PointerEventRecord PointerEventFromJson(ObjectReader& event, PointerAction action) {
    PointerEventRecord record{.WindowId = event.Long("window"),
                              .Action = action,
                              .X = event.Long("x"),
                              .Y = event.Long("y"),
                              .Amount = event.Long(IsXButton(action) ? "button" : "amount"),
                              .delta = event.Long("delta")};
    // The file keeps the point in 16 bits a coordinate and the amount in 24.
    constexpr std::int32_t kLargestCoordinate = 32767, kLargestAmount = (1 << 23) - 1;
    for (const auto& [key, value] : {std::pair{"x", record.X}, std::pair{"y", record.Y}}) {
        if (value < -kLargestCoordinate - 1 || value > kLargestCoordinate)
            ObjectReader::Fail(event.PathOf(key), "must be from -32768 to 32767");
    }
    if (record.Amount < -kLargestAmount - 1 || record.Amount > kLargestAmount)
        ObjectReader::Fail(event.PathOf(IsXButton(action) ? "button" : "amount"),
                           "must be from -8388608 to 8388607");
    return record;
}

}  // namespace

InputEvent EventFromJson(const json& value, const std::string& path) {
    ObjectReader event(value, path);
    const json& kind = event.Get("kind");
    InputEvent record;
    if (kind == "mouse") {
        record = MouseEventRecord{event.Long("window"), event.Long("x"),      event.Long("y"),
                                  event.Long("left"),   event.Long("middle"), event.Long("right"),
                                  event.Long("delta")};
    } else if (kind == "key") {
        record = KeyboardEventRecord{event.Long("window"), event.Long("keyCode"), event.Long("keyUp"),
                                     event.Long("extra"), event.Long("delta")};
    } else if (const auto pointer =
                   kind.is_string() ? PointerActionNamed(kind.get_ref<const std::string&>()) : std::nullopt) {
        record = PointerEventFromJson(event, *pointer);
    } else if (kind == "unknown") {
        record = UnknownEventFromJson(event);
    } else {
        ObjectReader::Fail(event.PathOf("kind"),
                           "must be \"mouse\" or \"key\", a pointer event (\"wheel\", \"horizontalWheel\", "
                           "\"xButtonDown\", \"xButtonUp\"), or \"unknown\" with an \"eventType\"");
    }
    event.RequireNoOtherKeys();
    return record;
}

std::string EventPath(std::size_t index) {
    return Indexed("events", index);
}

WorkspaceDocument DocumentFromJson(const json& value, std::vector<InputEvent>* eventsReadAlready) {
    ObjectReader root(value, "");
    WorkspaceDocument document;
    document.version = root.Long("version");
    if (document.version != kFormatVersion2 && document.version != kFormatVersion3) {
        ObjectReader::Fail("version", "must be 2 or 3");
    }
    if (const json* password = root.Find("password"); password && !password->is_null()) {
        document.password = PasswordFromJson(*password);
    }
    const json& windows = ArrayField(root, "windows");
    if (windows.size() > static_cast<std::size_t>(kMaxWindowRecords)) {
        ObjectReader::Fail("windows",
                           "holds " + std::to_string(windows.size()) + " windows; a file holds at most 70");
    }
    for (std::size_t i = 0; i < windows.size(); ++i) {
        document.windows.push_back(WindowFromJson(windows[i], Indexed("windows", i)));
    }
    if (const json* lockKeys = root.Find("lockKeys"); lockKeys && !lockKeys->is_null()) {
        document.lockKeys = LockKeysFromJson(*lockKeys);
    }
    const json& events = ArrayField(root, "events");
    if (eventsReadAlready) document.events = std::move(*eventsReadAlready);
    for (std::size_t i = 0; i < events.size(); ++i) {
        document.events.push_back(EventFromJson(events[i], EventPath(document.events.size())));
    }
    if (const json* screens = root.Find("screens"); screens && !screens->is_null()) {
        document.screens = ScreensFromJson(*screens);
    }
    root.IgnoreKey("end");
    root.RequireNoOtherKeys();
    return document;
}

}  // namespace dexlane::dxln
