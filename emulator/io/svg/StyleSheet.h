// CSS as SVG files carry it: declaration blocks (style="…" and rules alike), and the style sheets
// of <style> elements with simple selectors (type, .class, #id, * and their compounds). Other
// selectors and at-rules are skipped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "io/svg/Tokens.h"

namespace emu::svg {

// Calls f(name, value) for each "name: value" of a declaration block in order, names in lower
// case, values trimmed and without "!important". Semicolons inside quotes or parentheses do not
// end a declaration; pieces without a colon or a name are skipped.
template <typename F>
void ForEachDeclaration(std::string_view block, F&& f) {
    std::size_t i = 0;
    while (i < block.size()) {
        std::size_t end = i;
        char quote = 0;
        int depth = 0;
        for (; end < block.size(); ++end) {
            const char c = block[end];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                depth = std::max(depth - 1, 0);
            } else if (c == ';' && depth == 0) {
                break;
            }
        }
        const std::string_view declaration = block.substr(i, end - i);
        i = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = LowerCopy(Trim(declaration.substr(0, colon)));
        std::string_view value = Trim(declaration.substr(colon + 1));
        constexpr std::string_view kImportant = "!important";
        if (value.size() >= kImportant.size() &&
            IEquals(Trim(value.substr(value.size() - kImportant.size())), kImportant))
            value = Trim(value.substr(0, value.size() - kImportant.size()));
        const std::size_t bang = value.rfind('!');
        if (bang != std::string_view::npos && IEquals(Trim(value.substr(bang + 1)), "important"))
            value = Trim(value.substr(0, bang));
        if (!name.empty()) f(name, value);
    }
}

// The rules of a document's style sheets. Matching counts its work: a file whose sheets cost too
// much for its size is refused (a Failure), as is one of more than kMaxStyleRules rules.
class StyleSheet {
public:
    static constexpr std::size_t kMaxStyleRules = 10'000;
    static constexpr std::size_t kMaxStyleWork = 20'000'000;  // selector checks over the whole file

    bool Empty() const { return rules_.empty(); }

    // Adds the sheets of every <style> in the tree below `root` (of type text/css or none), in
    // document order.
    void AddSheets(const pugi::xml_node& root);

    // Adds the rules of one sheet; `at` is where a failure is reported.
    void Add(std::string css, const pugi::xml_node& at);

    // Calls f(name, value) for the declarations that apply to the element, least specific rule
    // first (in the order of the sheets among equals). The values live as long as the sheet.
    template <typename F>
    void Apply(const pugi::xml_node& node, F&& f) {
        if (rules_.empty()) return;
        Match(node);
        for (std::size_t index : matched_)
            for (const auto& [name, value] : rules_[index].declarations) f(name, value);
    }

private:
    struct Rule {
        std::string tag;  // empty: any
        std::string id;
        std::vector<std::string> classes;
        int specificity = 0;
        std::vector<std::pair<std::string, std::string_view>> declarations;
    };

    void AddRule(std::string_view selectors, std::string_view block, const pugi::xml_node& at);
    static bool ParseSelector(std::string_view s, Rule* rule);
    // Fills matched_ with the rules that apply to `node`, in the order they apply.
    void Match(const pugi::xml_node& node);
    bool Matches(const Rule& rule, std::string_view tag, std::string_view id) const;

    std::deque<std::string> texts_;  // the rules' values point into these
    std::vector<Rule> rules_;
    std::unordered_map<std::string, std::vector<std::size_t>> byId_, byClass_, byTag_;
    std::vector<std::size_t> universal_;
    std::vector<std::string_view> classes_;  // of the element being matched
    std::vector<std::size_t> matched_;
    std::size_t work_ = 0;
};

}  // namespace emu::svg
