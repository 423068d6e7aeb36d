// The dump's JSON writer: values written in order into a buffer handed on in pieces, so that a
// dump of any size never stands whole in memory; each value as the JSON library writes it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "host/HostTypes.h"

namespace emu {

// JSON text written in order, each value as nlohmann's dump writes it, into a buffer that is
// handed to `sink` whenever it holds kFlushBytes and at the end. After the sink fails nothing more
// is handed to it.
class JsonOut {
public:
    using Sink = std::function<bool(std::string_view)>;
    static constexpr std::size_t kFlushBytes = std::size_t{1} << 20;

    explicit JsonOut(Sink sink) : sink_(std::move(sink)) {}

    void Raw(std::string_view text) { buffer_ += text; }
    void Bool(bool value) { Raw(value ? "true" : "false"); }
    void Integer(std::int64_t value) { Value(nlohmann::ordered_json(value)); }
    // As Real(): finite numbers as nlohmann writes them, others as "nan", "inf" or "-inf".
    void Number(double value) {
        if (std::isfinite(value))
            Value(nlohmann::ordered_json(value));
        else
            String(std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf");
    }
    // Printable ASCII without quote or backslash stands as it is; anything else goes through the
    // library's dump (escapes, and invalid UTF-8 replaced).
    void String(std::string_view text) {
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            return c >= kFirstPlain && c <= kLastPlain && c != '"' && c != '\\';
        });
        if (!plain) return Value(nlohmann::ordered_json(std::string(text)));
        buffer_ += '"';
        buffer_ += text;
        buffer_ += '"';
    }
    void Point(host::RealPoint p) {
        Raw("[");
        Number(p.x);
        Raw(",");
        Number(p.y);
        Raw("]");
    }
    // Any value, indented as a member `indent` spaces deep of a value printed with kIndent.
    void Pretty(const nlohmann::ordered_json& value, unsigned indent) {
        const std::string text = value.dump(kIndent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        const std::string margin(indent, ' ');
        for (const char c : text) {
            buffer_ += c;
            if (c == '\n') buffer_ += margin;
        }
    }

    // Hands the buffer over once it is full, or always when `last`; false once the sink has failed.
    bool Flush(bool last = false) {
        if (!last && buffer_.size() < kFlushBytes) return ok_;
        if (ok_) ok_ = sink_(buffer_);
        buffer_.clear();
        return ok_;
    }

    static constexpr unsigned kIndent = 2;

private:
    static constexpr char kFirstPlain = ' ', kLastPlain = '~';

    void Value(const nlohmann::ordered_json& value) {
        buffer_ += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    Sink sink_;
    std::string buffer_;
    bool ok_ = true;
};

}  // namespace emu
