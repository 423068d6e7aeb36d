#include "io/svg/Entities.h"

#include <algorithm>
#include <unordered_map>

#include "io/SvgReader.h"
#include "io/svg/Elements.h"
#include "io/svg/Tokens.h"

namespace emu::svg {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDoctype = "<!DOCTYPE";
constexpr std::string_view kEntity = "<!ENTITY";
constexpr std::string_view kDeclaration = "<!";
constexpr std::string_view kComment = "<!--", kCommentEnd = "-->";
constexpr std::string_view kCdata = "<![CDATA[", kCdataEnd = "]]>";
constexpr std::string_view kInstruction = "<?", kInstructionEnd = "?>";
constexpr std::string_view kPredefined[] = {"lt", "gt", "amp", "apos", "quot"};
constexpr std::string_view kEscapedInValue = "&<\"'\t\n\r";  // what a replacement in a value changes
constexpr unsigned kAsciiEnd = 0x80;
constexpr int kDecimal = 10, kHexadecimal = 16;
constexpr auto npos = std::string_view::npos;

bool NameChar(char c) {
    return static_cast<unsigned char>(c) >= kAsciiEnd || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           IsDigit(c) || c == '_' || c == ':' || c == '-' || c == '.';
}

bool Starts(std::string_view s, std::size_t i, std::string_view prefix) { return s.substr(i).starts_with(prefix); }

// Past the construct that opens at s[i] with `open` and ends with `close`; npos when it does not end.
std::size_t After(std::string_view s, std::size_t i, std::string_view open, std::string_view close) {
    const std::size_t end = s.find(close, i + open.size());
    return end == npos ? npos : end + close.size();
}

// The end of the name from s[i].
std::size_t NameEnd(std::string_view s, std::size_t i) {
    while (i < s.size() && NameChar(s[i])) ++i;
    return i;
}

// A character reference "&#N;" or "&#xH;" at s[i] to a character of ASCII but NUL: the character,
// and *end past it; 0 otherwise.
char AsciiReference(std::string_view s, std::size_t i, std::size_t* end) {
    std::size_t k = i + 2;
    int base = kDecimal;
    if (k < s.size() && s[k] == 'x') {
        base = kHexadecimal;
        ++k;
    }
    unsigned code = 0;
    const std::size_t digits = k;
    for (; k < s.size() && s[k] != ';'; ++k) {
        const int digit = base == kHexadecimal ? HexDigit(s[k]) : (IsDigit(s[k]) ? s[k] - '0' : -1);
        if (digit < 0) return 0;
        code = code * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (code >= kAsciiEnd) return 0;
    }
    if (k == digits || k >= s.size() || code == 0) return 0;
    *end = k + 1;
    return static_cast<char>(code);
}

}  // namespace

std::ptrdiff_t Expansion::FileOffset(std::ptrdiff_t offset) const {
    if (offset < 0 || !expanded_ || spans_.empty()) return offset;
    const auto at = static_cast<std::size_t>(offset);
    auto span =
        std::upper_bound(spans_.begin(), spans_.end(), at, [](std::size_t o, const Span& s) { return o < s.at; });
    if (span != spans_.begin()) --span;
    return static_cast<std::ptrdiff_t>(span->copied ? span->from + (at - span->at) : span->from);
}

// One expansion of a file: its document type read, then its text copied with references replaced.
class Expander {
public:
    Expander(std::string_view file, Expansion& out) : file_(file), out_(out), text_(out.text_) {}

    void Run() {
        std::size_t start = 0, end = 0;
        if (!DocumentType(&start, &end)) return;
        out_.expanded_ = true;
        out_.spans_.push_back({0, 0, true});
        text_.reserve(file_.size() - (end - start));
        text_.append(file_.substr(0, start));
        Mark(end, true);
        if (entities_.empty())
            text_.append(file_.substr(end));
        else
            Content(file_.substr(end), end, 0);
    }

private:
    struct Entity {
        std::string value;  // the replacement text
        bool external = false;
        // Once measured: the levels of entities its replacement nests, its own the first, and the
        // replacement text reading it reads in all (past kSvgMaxFileSize, kSvgMaxFileSize + 1).
        bool measured = false;
        int height = 0;
        std::size_t read = 0;
    };
    enum class Where { Content, Value };

    // ----- The document type

    // Reads the document type's internal subset; false, with nothing read, when the file has none.
    // [*start, *end) is the whole declaration.
    bool DocumentType(std::size_t* start, std::size_t* end) {
        const std::string_view s = file_;
        std::size_t i = s.starts_with(kBom) ? kBom.size() : 0;
        while (true) {
            while (i < s.size() && IsSpace(s[i])) ++i;
            std::size_t past = npos;
            if (Starts(s, i, kInstruction))
                past = After(s, i, kInstruction, kInstructionEnd);
            else if (Starts(s, i, kComment))
                past = After(s, i, kComment, kCommentEnd);
            else
                break;
            if (past == npos) return false;  // the XML parser tells
            i = past;
        }
        if (!Starts(s, i, kDoctype)) return false;
        *start = i;
        // The name and external id, up to the subset.
        for (i += kDoctype.size(); i < s.size() && s[i] != '[' && s[i] != '>'; ++i)
            if (s[i] == '"' || s[i] == '\'') {
                i = s.find(s[i], i + 1);
                if (i == npos) return false;
            }
        if (i >= s.size() || s[i] == '>') return false;
        i = Subset(i + 1) + 1;
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size() || s[i] != '>') Fail("malformed document type declaration", Offset(*start));
        *end = i + 1;
        return true;
    }

    // Reads the declarations of the internal subset from s[i]; the offset of its closing ']'.
    std::size_t Subset(std::size_t i) {
        const std::string_view s = file_;
        while (true) {
            while (i < s.size() && IsSpace(s[i])) ++i;
            if (i >= s.size()) Fail("the document type declaration does not end", Offset(i));
            if (s[i] == ']') return i;
            std::size_t past = npos;
            if (Starts(s, i, kComment)) {
                past = After(s, i, kComment, kCommentEnd);
            } else if (Starts(s, i, kInstruction)) {
                past = After(s, i, kInstruction, kInstructionEnd);
            } else if (s[i] == '%') {
                past = Parameter(s, i, Offset(i));
            } else if (Starts(s, i, kEntity) && i + kEntity.size() < s.size() && IsSpace(s[i + kEntity.size()])) {
                past = Declaration(i);
            } else if (Starts(s, i, kDeclaration)) {
                past = DeclarationEnd(i);  // elements, attribute lists and notations are not read
            }
            if (past == npos) Fail("malformed document type declaration", Offset(i));
            i = past;
        }
    }

    // Past the '>' of the declaration at s[i], over quoted literals; npos when it does not end.
    std::size_t DeclarationEnd(std::size_t i) const {
        const std::string_view s = file_;
        for (i += kDeclaration.size(); i < s.size() && s[i] != '>'; ++i)
            if (s[i] == '"' || s[i] == '\'') {
                i = s.find(s[i], i + 1);
                if (i == npos) return npos;
            }
        return i < s.size() ? i + 1 : npos;
    }

    // A parameter entity reference "%name;" at s[i], left out with a warning about `offset`; past
    // it, or npos when malformed.
    std::size_t Parameter(std::string_view s, std::size_t i, std::ptrdiff_t offset) {
        const std::size_t end = NameEnd(s, i + 1);
        if (end == i + 1 || end >= s.size() || s[end] != ';') return npos;
        out_.warnings_.Add("the parameter entity " + Quote(s.substr(i, end + 1 - i)) + " is not read, left out",
                           offset);
        return end + 1;
    }

    // Reads the entity declaration at s[i]; past it, or npos when malformed.
    std::size_t Declaration(std::size_t i) {
        const std::string_view s = file_;
        const std::size_t at = i;
        const auto spaces = [&] {
            const std::size_t from = i;
            while (i < s.size() && IsSpace(s[i])) ++i;
            return i > from;
        };
        i += kEntity.size();
        spaces();
        const bool parameter = i < s.size() && s[i] == '%';
        if (parameter) {
            ++i;
            if (!spaces()) return npos;
        }
        const std::size_t nameEnd = NameEnd(s, i);
        const std::string_view name = s.substr(i, nameEnd - i);
        i = nameEnd;
        if (name.empty() || !spaces() || i >= s.size()) return npos;
        Entity entity;
        if (s[i] == '"' || s[i] == '\'') {
            const std::size_t close = s.find(s[i], i + 1);
            if (close == npos) return npos;
            if (!parameter) entity.value = Literal(s.substr(i + 1, close - i - 1), Offset(at));
            i = close + 1;
            spaces();
            if (i >= s.size() || s[i] != '>') return npos;
            ++i;
        } else if (Starts(s, i, "SYSTEM") || Starts(s, i, "PUBLIC")) {
            entity.external = true;
            i = DeclarationEnd(at);
        } else {
            return npos;
        }
        if (!parameter) entities_.try_emplace(name, std::move(entity));
        return i;
    }

    // The replacement text of a declared value: character references to ASCII replaced, the
    // others and entity references left for when it is used, parameter entities left out.
    std::string Literal(std::string_view v, std::ptrdiff_t offset) {
        std::string value;
        value.reserve(v.size());
        for (std::size_t i = 0; i < v.size();) {
            std::size_t end = 0;
            if (v[i] == '&' && Starts(v, i, "&#")) {
                if (const char c = AsciiReference(v, i, &end)) {
                    value += c;
                    i = end;
                    continue;
                }
            } else if (v[i] == '%' && (end = Parameter(v, i, offset)) != npos) {
                i = end;
                continue;
            }
            value += v[i++];
        }
        return value;
    }

    // ----- The text

    // Copies markup from content, references replaced; false when it ends inside a tag, a comment,
    // a CDATA section or an instruction. `base` is the offset of s in the file at depth 0.
    bool Content(std::string_view s, std::size_t base, int depth) {
        std::size_t i = 0;
        while (i < s.size()) {
            const std::size_t next = s.find_first_of("<&", i);
            if (next == npos) {
                Put(s.substr(i));
                return true;
            }
            Put(s.substr(i, next - i));
            i = next;
            if (s[i] == '&') {
                i = Reference(s, i, base, depth, Where::Content);
                continue;
            }
            std::size_t past = npos;
            if (Starts(s, i, kComment)) {
                past = After(s, i, kComment, kCommentEnd);
            } else if (Starts(s, i, kCdata)) {
                past = After(s, i, kCdata, kCdataEnd);
            } else if (Starts(s, i, kInstruction)) {
                past = After(s, i, kInstruction, kInstructionEnd);
            } else {
                i = Tag(s, i, base, depth);
                if (i == npos) return false;
                continue;
            }
            if (past == npos) {
                Put(s.substr(i));
                return false;
            }
            Put(s.substr(i, past - i));
            i = past;
        }
        return true;
    }

    // Copies the tag at s[i] ('<'), references in its quoted values replaced; past it, or npos
    // (the rest copied) when it does not end.
    std::size_t Tag(std::string_view s, std::size_t i, std::size_t base, int depth) {
        std::size_t k = i + 1;
        while (true) {
            const std::size_t next = s.find_first_of("\"'>", k);
            const std::size_t close = next == npos || s[next] == '>' ? next : s.find(s[next], next + 1);
            if (close == npos) {
                Put(s.substr(i));
                return npos;
            }
            if (s[next] == '>') {
                Put(s.substr(i, next + 1 - i));
                return next + 1;
            }
            Put(s.substr(i, next + 1 - i));
            Value(s.substr(0, close), next + 1, base, depth);
            i = close;
            k = close + 1;
        }
    }

    // Copies an attribute value as written, s[i] to its end, references replaced.
    void Value(std::string_view s, std::size_t i, std::size_t base, int depth) {
        while (i < s.size()) {
            const std::size_t amp = s.find('&', i);
            if (amp == npos) {
                Put(s.substr(i));
                return;
            }
            Put(s.substr(i, amp - i));
            i = Reference(s, amp, base, depth, Where::Value);
        }
    }

    // Copies a replacement used in an attribute value as its characters: quotes and '<' escaped,
    // white space a space, references in it replaced.
    void Escaped(std::string_view v, int depth) {
        std::size_t i = 0;
        while (i < v.size()) {
            const std::size_t next = v.find_first_of(kEscapedInValue, i);
            Put(v.substr(i, std::min(next, v.size()) - i));
            if (next == npos) return;
            i = next + 1;
            switch (v[next]) {
                case '&':
                    i = Reference(v, next, 0, depth, Where::Value);
                    break;
                case '<':
                    Put("&lt;");
                    break;
                case '"':
                    Put("&quot;");
                    break;
                case '\'':
                    Put("&apos;");
                    break;
                case '\r':
                    if (i < v.size() && v[i] == '\n') ++i;
                    Put(" ");
                    break;
                default:
                    Put(" ");
            }
        }
    }

    // The reference at s[i] ('&'): a declared entity's replacement, else the reference as it is;
    // past it.
    std::size_t Reference(std::string_view s, std::size_t i, std::size_t base, int depth, Where where) {
        const std::size_t end = NameEnd(s, i + 1);
        if (end == i + 1 || end >= s.size() || s[end] != ';') {
            Put(s.substr(i, 1));  // a character reference or a lone '&': the XML parser's
            return i + 1;
        }
        const std::string_view name = s.substr(i + 1, end - i - 1);
        Entity* entity = Declared(name);
        if (entity == nullptr) {
            Put(s.substr(i, end + 1 - i));
            return end + 1;
        }
        if (depth == 0) {
            // What the whole replacement would take is known before any of it is copied.
            reference_ = Offset(base + i);
            Measure(name, *entity, 1);
            if (entity->height > kSvgMaxEntityDepth) TooDeep();
            read_ += entity->read;
            if (read_ > kSvgMaxFileSize) TooLarge();
            Mark(base + i, false);
        }
        Expand(name, *entity, where, depth + 1);
        if (depth == 0) Mark(base + end + 1, true);
        return end + 1;
    }

    // The entity declared by that name; null for a name not declared and for the predefined ones.
    Entity* Declared(std::string_view name) {
        if (std::find(std::begin(kPredefined), std::end(kPredefined), name) != std::end(kPredefined)) return nullptr;
        const auto found = entities_.find(name);
        return found == entities_.end() ? nullptr : &found->second;
    }

    // Measures `entity`, reached at `depth`, and what it uses, each once: a failure when one
    // refers to itself or they nest past kSvgMaxEntityDepth. Every reference of a replacement
    // counts, also one in a comment that content would leave as it is.
    void Measure(std::string_view name, Entity& entity, int depth) {
        if (entity.measured) return;
        if (std::find(open_.begin(), open_.end(), &entity) != open_.end())
            Fail("the entity " + Quote(name) + " refers to itself", reference_);
        if (depth > kSvgMaxEntityDepth) TooDeep();
        open_.push_back(&entity);
        const std::string_view v = entity.value;
        std::size_t read = v.size();
        int height = 1;
        for (std::size_t i = v.find('&'); i != npos; i = v.find('&', i + 1)) {
            const std::size_t end = NameEnd(v, i + 1);
            if (end == i + 1 || end >= v.size() || v[end] != ';') continue;
            const std::string_view used = v.substr(i + 1, end - i - 1);
            Entity* inner = Declared(used);
            if (inner == nullptr) continue;
            Measure(used, *inner, depth + 1);
            read = std::min(read + inner->read, kSvgMaxFileSize + 1);
            height = std::max(height, inner->height + 1);
        }
        open_.pop_back();
        entity.measured = true;
        entity.height = height;
        entity.read = read;
    }

    // Copies the replacement of `entity` (measured) used at `depth`.
    void Expand(std::string_view name, const Entity& entity, Where where, int depth) {
        if (entity.external) Fail("the external entity " + Quote(name) + " is never read", reference_);
        if (where == Where::Value)
            Escaped(entity.value, depth);
        else if (!Content(entity.value, 0, depth))
            Fail("the entity " + Quote(name) + " ends inside markup", reference_);
    }

    void Put(std::string_view s) {
        text_.append(s);
        if (text_.size() > kSvgMaxFileSize) TooLarge();
    }
    [[noreturn]] void TooDeep() const {
        Fail("entities nested more than " + std::to_string(kSvgMaxEntityDepth) + " deep", reference_);
    }
    [[noreturn]] void TooLarge() const {
        Fail("entities expand to more than " + std::to_string(kSvgMaxFileSizeMiB) + " MiB", reference_);
    }
    // From here on, Text() is the file's from `from` (copied), or the replacement of the reference there.
    void Mark(std::size_t from, bool copied) { out_.spans_.push_back({text_.size(), from, copied}); }
    static std::ptrdiff_t Offset(std::size_t i) { return static_cast<std::ptrdiff_t>(i); }

    std::string_view file_;
    Expansion& out_;
    std::string& text_;
    std::unordered_map<std::string_view, Entity> entities_;
    std::vector<const Entity*> open_;  // the entities being measured, outermost first
    std::size_t read_ = 0;             // bytes of replacement text the references so far read
    std::ptrdiff_t reference_ = -1;    // the file offset of the outermost reference being replaced
};

Expansion ExpandEntities(std::string_view file) {
    Expansion expansion(file);
    Expander(file, expansion).Run();
    return expansion;
}

}  // namespace emu::svg
