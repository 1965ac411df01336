// Colour tag parsing.
#include "engine/render/text/RichText.h"

#include "engine/render/HexColor.h"

namespace eng {
namespace {

// Splits a string into runs of text that each have one colour. ParseRichText scans left to right,
// gathering literal characters in a buffer and keeping the open colours on a stack. An accepted
// tag flushes the buffer before it changes the stack, so text keeps the colour it was written
// under. StripRichText joins the runs of that same parse.
constexpr std::string_view OPEN = "<color=";
constexpr std::string_view CLOSE = "</color>";

// Only the text is lowered, so prefix must be lower case. pos must not exceed text.size(), or the
// subtraction wraps.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix) {
    if (text.size() - pos < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[pos + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<glm::vec4> stack;
    std::string current;
    const auto flush = [&] {
        if (current.empty()) return;
        std::optional<glm::vec4> color;
        if (!stack.empty()) color = stack.back();
        // Equal neighbours merge: "a<color=#FF0000></color>b" gives the single run "ab", since the
        // empty tag pair flushes nothing.
        if (!runs.empty() && runs.back().color == color) {
            runs.back().text += current;
        } else {
            runs.push_back({current, color});
        }
        current.clear();
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '<') {
            if (StartsWithNoCase(text, pos, OPEN)) {
                const std::size_t end = text.find('>', pos);
                if (end != std::string_view::npos) {
                    std::string_view value = text.substr(pos + OPEN.size(), end - pos - OPEN.size());
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                        value = value.substr(1, value.size() - 2);
                    }
                    if (!value.empty() && value.front() == '#') {
                        if (auto color = ParseHexColor(value)) {
                            flush();
                            stack.push_back(*color);
                            pos = end + 1;
                            continue;
                        }
                    }
                }
            } else if (!stack.empty() && StartsWithNoCase(text, pos, CLOSE)) {
                flush();
                stack.pop_back();
                pos += CLOSE.size();
                continue;
            }
        }
        // A rejected tag also lands here: its '<' becomes literal and the scan resumes at the next
        // character.
        current.push_back(text[pos++]);
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& run : ParseRichText(text)) out += run.text;
    return out;
}

}  // namespace eng
