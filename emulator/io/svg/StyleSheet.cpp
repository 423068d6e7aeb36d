/*
 * Turns the text of style elements into a flat list of rules and picks out those that apply to one
 * element, weakest first. AddSheets feeds Add, which cuts a sheet into preludes and blocks;
 * AddRule splits selector lists and files each rule's index under its id, else its first class,
 * else its type, else as universal. Match gathers candidates from these buckets, has Matches test
 * the whole compound and sorts what is left. Values are views into the stored sheet text, and
 * classes_ and matched_ are scratch space that the next Match overwrites.
 */
#include "io/svg/StyleSheet.h"

#include <algorithm>

#include "io/svg/Elements.h"

namespace emu::svg {
namespace {

// Specificity: one id outweighs any classes, one class any type.
constexpr int kIdSpecificity = 10000, kClassSpecificity = 100, kTypeSpecificity = 1;

// Bytes from 0x80 up count as name characters, so a UTF-8 name passes whole without being decoded.
// The cast is needed because char may be signed, and such bytes would then compare as negative.
bool NameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

void StyleSheet::AddSheets(const pugi::xml_node& root) {
    // An explicit stack instead of recursion, so a deeply nested document does not use up the call
    // stack.
    std::vector<pugi::xml_node> stack{root};
    while (!stack.empty()) {
        const pugi::xml_node node = stack.back();
        stack.pop_back();
        if (LocalName(node) == "style") {
            const std::string_view type = Attribute(node, "type");
            if (!type.empty() && type != "text/css") continue;
            std::string css;
            // Text and CDATA can alternate under one element, so the pieces are joined first: a
            // rule may run across the seam.
            for (pugi::xml_node part : node.children())
                if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) css += part.value();
            Add(std::move(css), node);
            continue;
        }
        // Children go on last to first so that the first is popped first. This keeps document
        // order, which decides between rules of equal specificity.
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element) stack.push_back(child);
    }
}

void StyleSheet::Add(std::string css, const pugi::xml_node& at) {
    // The text must be in its final place before views are taken, since declarations keep
    // string_views into it. A deque's push_back leaves existing elements where they are; a vector
    // could move short strings and their characters with them.
    texts_.push_back(std::move(css));
    const std::string_view s = texts_.back();
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size()) break;
        if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
            continue;
        }
        // Only the HTML comment markers are dropped; what stands between them is still read as
        // CSS.
        if (s.compare(i, 4, "<!--") == 0 || s.compare(i, 3, "-->") == 0) {
            i += s[i] == '<' ? 4 : 3;
            continue;
        }
        // The prelude up to '{' or, for statements like @import, ';'.
        std::size_t end = i;
        while (end < s.size() && s[end] != '{' && s[end] != ';') {
            // Comments are jumped so that a '{' or ';' inside one does not end the prelude.
            if (s.compare(end, 2, "/*") == 0) {
                const std::size_t close = s.find("*/", end + 2);
                end = close == std::string_view::npos ? s.size() : close + 2;
            } else {
                ++end;
            }
        }
        const std::string_view prelude = Trim(s.substr(i, end - i));
        // With neither '{' nor ';' left, the remaining text forms no rule and is dropped.
        if (end >= s.size()) break;
        if (s[end] == ';') {
            i = end + 1;
            continue;
        }
        // The block, nested blocks (of at-rules) included.
        std::size_t close = end + 1;
        int depth = 1;
        for (; close < s.size() && depth > 0; ++close) {
            if (s[close] == '{') ++depth;
            if (s[close] == '}') --depth;
        }
        // A closed block leaves `close` one past its '}', an unclosed one leaves it at the end of
        // the text. For "a{b:c}", end is 1 and close is 6, so three characters from index 2 are
        // taken: "b:c".
        const std::string_view block = s.substr(end + 1, (depth == 0 ? close - 1 : close) - end - 1);
        i = close;
        // Skipped only after its block was measured, so the scan resumes behind it; rules nested
        // in the block go with it.
        if (prelude.starts_with('@')) continue;
        AddRule(prelude, block, at);
    }
}

void StyleSheet::AddRule(std::string_view selectors, std::string_view block, const pugi::xml_node& at) {
    std::vector<std::pair<std::string, std::string_view>> declarations;
    ForEachDeclaration(
        block, [&](const std::string& name, std::string_view value) { declarations.emplace_back(name, value); });
    if (declarations.empty()) return;
    while (!selectors.empty()) {
        const std::size_t comma = selectors.find(',');
        const std::string_view one = Trim(selectors.substr(0, comma));
        selectors = comma == std::string_view::npos ? std::string_view{} : selectors.substr(comma + 1);
        Rule rule;
        // Only the selector that does not parse is dropped: "a > b, .c" still yields a rule for
        // .c.
        if (!ParseSelector(one, &rule)) continue;
        if (rules_.size() >= kMaxStyleRules)
            Fail("style sheet has more than " + std::to_string(kMaxStyleRules) + " rules", at);
        rule.declarations = declarations;
        const std::size_t index = rules_.size();
        rules_.push_back(std::move(rule));
        // One bucket per rule, chosen by its narrowest key, makes it a candidate at most once per
        // element as long as no key is looked up twice.
        const Rule& added = rules_.back();
        if (!added.id.empty())
            byId_[added.id].push_back(index);
        else if (!added.classes.empty())
            byClass_[added.classes.front()].push_back(index);
        else if (!added.tag.empty())
            byTag_[added.tag].push_back(index);
        else
            universal_.push_back(index);
    }
}

// Reads an optional type or '*', then .class and #id parts up to the end. On false, *rule may be
// partly filled and must be thrown away.
bool StyleSheet::ParseSelector(std::string_view s, Rule* rule) {
    if (s.empty()) return false;
    std::size_t i = 0;
    if (s[0] == '*') {
        i = 1;
    } else {
        while (i < s.size() && NameChar(s[i])) ++i;
        rule->tag = std::string(s.substr(0, i));
        if (rule->tag.starts_with("svg|")) rule->tag.erase(0, 4);
    }
    int ids = 0;
    while (i < s.size()) {
        const char kind = s[i++];
        std::size_t end = i;
        while (end < s.size() && NameChar(s[end])) ++end;
        if (end == i) return false;
        const std::string name(s.substr(i, end - i));
        i = end;
        if (kind == '.') {
            rule->classes.push_back(name);
        } else if (kind == '#' && ids == 0) {
            rule->id = name;
            ++ids;
        } else {
            return false;  // combinators, attributes, pseudo-classes
        }
    }
    // For example, "rect.a.b" scores 2 * 100 + 1 = 201, "#x" scores 10000 and "*" scores 0.
    rule->specificity = ids * kIdSpecificity + static_cast<int>(rule->classes.size()) * kClassSpecificity +
                        (rule->tag.empty() ? 0 : kTypeSpecificity);
    return true;
}

void StyleSheet::Match(const pugi::xml_node& node) {
    const std::string_view tag = LocalName(node);
    const std::string_view id = Attribute(node, "id");
    classes_.clear();
    std::string_view classList = Attribute(node, "class");
    while (!classList.empty()) {
        std::size_t start = 0;
        while (start < classList.size() && IsSpace(classList[start])) ++start;
        std::size_t end = start;
        while (end < classList.size() && !IsSpace(classList[end])) ++end;
        if (end > start) classes_.push_back(classList.substr(start, end - start));
        classList.remove_prefix(end);
    }
    matched_.clear();
    const auto consider = [&](const std::vector<std::size_t>& candidates) {
        for (std::size_t index : candidates) {
            // work_ is not reset between elements, so the budget covers all matching done with
            // this sheet.
            if (++work_ > kMaxStyleWork) Fail("style sheet too complex for the document's size", node);
            if (Matches(rules_[index], tag, id)) matched_.push_back(index);
        }
    };
    const auto lookup = [&](const std::unordered_map<std::string, std::vector<std::size_t>>& map,
                            std::string_view key) {
        // A lookup costs a unit even when it finds nothing, so long class lists use up the budget
        // too.
        if (++work_ > kMaxStyleWork) Fail("style sheet too complex for the document's size", node);
        const auto found = map.find(std::string(key));
        if (found != map.end()) consider(found->second);
    };
    if (!id.empty()) lookup(byId_, id);
    // A class is looked up only where it first occurs. Otherwise class="a a" would put the same
    // rules into matched_ twice.
    for (std::size_t k = 0; k < classes_.size(); ++k)
        if (std::find(classes_.begin(), classes_.begin() + static_cast<std::ptrdiff_t>(k), classes_[k]) ==
            classes_.begin() + static_cast<std::ptrdiff_t>(k))
            lookup(byClass_, classes_[k]);
    lookup(byTag_, tag);
    consider(universal_);
    // Apply hands declarations out in this order, so a caller that lets later values overwrite
    // earlier ones ends up with the strongest. Indexes grow in the order rules were added, which
    // settles ties.
    std::sort(matched_.begin(), matched_.end(), [this](std::size_t a, std::size_t b) {
        return rules_[a].specificity != rules_[b].specificity ? rules_[a].specificity < rules_[b].specificity : a < b;
    });
}

// classes_ must already hold the element's classes, as Match arranges. A bucket proves only one
// part of a compound: "rect.a.b" is filed under a, so rect and b are still to be tested here.
bool StyleSheet::Matches(const Rule& rule, std::string_view tag, std::string_view id) const {
    if (!rule.tag.empty() && rule.tag != tag) return false;
    if (!rule.id.empty() && rule.id != id) return false;
    for (const std::string& c : rule.classes)
        if (std::find(classes_.begin(), classes_.end(), c) == classes_.end()) return false;
    return true;
}

}  // namespace emu::svg
