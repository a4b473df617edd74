#include "document_stream.h"

#include <array>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "document_json.h"

namespace dexlane::dxln {

namespace {

using nlohmann::json;

// A workspace InputStream as a std::streambuf, for the parser's std::istream.
class InputStreamBuffer : public std::streambuf {
public:
    explicit InputStreamBuffer(InputStream& in) : in_(in) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        const std::size_t n = in_.Read(std::as_writable_bytes(std::span(buffer_)));
        if (n == 0) return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    InputStream& in_;
    std::array<char, 1 << 16> buffer_{};
};

// Builds the document's JSON as the parser's own DOM builder would, except
// that each element of the root's "events" array is turned into its record
// once complete and then dropped.
class DocumentBuilder : public json::json_sax_t {
public:
    bool null() override { return Value(nullptr); }
    bool boolean(bool value) override { return Value(value); }
    bool number_integer(number_integer_t value) override { return Value(value); }
    bool number_unsigned(number_unsigned_t value) override { return Value(value); }
    bool number_float(number_float_t value, const string_t&) override { return Value(value); }
    bool string(string_t& value) override { return Value(std::move(value)); }
    bool binary(binary_t& value) override { return Value(json::binary(std::move(value))); }

    bool start_object(std::size_t) override {
        open_.push_back(Place(json::object()));
        return true;
    }
    bool key(string_t& value) override {
        key_ = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }

    bool start_array(std::size_t) override {
        const bool events = open_.size() == 1 && open_.front() == &root_ && key_ == "events";
        json* array = Place(json::array());
        open_.push_back(array);
        if (events) {
            // As in the DOM, a repeated key keeps its last value.
            events_ = array;
            records_.clear();
            eventError_.reset();
        }
        return true;
    }
    bool end_array() override {
        if (open_.back() == events_) events_ = nullptr;
        return Close();
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        throw JsonSyntaxError(error.what());
    }

    WorkspaceDocument Document() {
        if (eventError_) throw DocumentShapeError(*eventError_);
        return DocumentFromJson(root_, &records_);
    }

private:
    bool Value(json value) {
        Place(std::move(value));
        TakeFinishedEvent();
        return true;
    }

    bool Close() {
        open_.pop_back();
        TakeFinishedEvent();
        return true;
    }

    // Where the next value goes: the root, the end of the open array, or the
    // open object under the last key.
    json* Place(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }

    void TakeFinishedEvent() {
        if (events_ == nullptr || open_.empty() || open_.back() != events_ || events_->empty()) return;
        // A later "events" key would replace these, so a bad one is only reported at the end.
        if (!eventError_) {
            try {
                records_.push_back(EventFromJson(events_->back(), EventPath(records_.size())));
            } catch (const DocumentShapeError& error) {
                eventError_ = error.what();
            }
        }
        events_->erase(events_->size() - 1);
    }

    json root_;
    std::vector<json*> open_;  // the objects and arrays being read, outermost first
    std::string key_;
    json* events_ = nullptr;  // the root's "events" while it is being read
    std::vector<InputEvent> records_;
    std::optional<std::string> eventError_;  // the first bad element of "events"
};

}  // namespace

WorkspaceDocument ReadDocument(InputStream& in) {
    InputStreamBuffer buffer(in);
    std::istream text(&buffer);
    DocumentBuilder builder;
    json::sax_parse(text, &builder);
    return builder.Document();
}

}  // namespace dexlane::dxln
