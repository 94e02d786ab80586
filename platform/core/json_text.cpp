/*
 * Finds the line, counted from 1, of a byte offset, of a JSON pointer's target or of the first
 * bracket nested too deep. LineOfPointer walks one Cursor forward through the text, and Token cuts
 * one step at a time off the pointer. Each step skips the members or elements before the wanted
 * one and leaves the cursor on its value, where the next step starts. A step that breaks off gives
 * the line of the value it started from.
 */
#include "platform/core/json_text.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Reads a JSON text forward, counting lines; forgiving, since it only points at places.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    int line() const { return line_; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void Next() {
        if (AtEnd()) return;
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) Next();
    }
    bool Take(char c) {
        // The space is gone even when the character does not match; the character itself then
        // stays.
        SkipSpace();
        if (Peek() != c) return false;
        Next();
        return true;
    }
    // A string at the cursor, with its simple escapes undone (a \u escape stays as written).
    std::string String() {
        std::string out;
        Next();  // the opening quote
        // An unclosed string runs to the end of the text, where Next does nothing.
        while (!AtEnd() && Peek() != '"') {
            char c = Peek();
            Next();
            if (c == '\\' && !AtEnd()) {
                c = Peek();
                Next();
                switch (c) {
                    case 'n': c = '\n'; break;
                    case 't': c = '\t'; break;
                    case 'r': c = '\r'; break;
                    case 'b': c = '\b'; break;
                    case 'f': c = '\f'; break;
                    // Skips the append below; the four digits then follow as plain characters.
                    case 'u': out += "\\u"; continue;
                    default: break;
                }
            }
            out += c;
        }
        Next();  // the closing quote
        return out;
    }
    // Past one value of any kind.
    void SkipValue() {
        SkipSpace();
        // Open brackets so far: {"a":[1,2]} goes 1, 2, 1, 0, and the commas inside do not end the
        // value.
        int depth = 0;
        do {
            const char c = Peek();
            if (c == '"') {
                // Read whole, so that brackets inside a string do not count. The continue goes to
                // the loop's test, which ends the loop for a string at depth 0.
                String();
                continue;
            }
            if (c == '[' || c == '{') ++depth;
            else if (c == ']' || c == '}') --depth;
            else if (depth == 0 && (c == ',' || c == ':')) return;
            Next();
        } while (!AtEnd() && depth > 0);
        // A number or a literal at the top: up to what ends it.
        while (!AtEnd() && depth == 0 && std::string_view(",]} \t\r\n").find(Peek()) == std::string_view::npos) Next();
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// The next reference token of a pointer, with ~1 and ~0 undone.
std::string Token(std::string_view& pointer) {
    pointer.remove_prefix(1);  // the '/'
    const std::size_t end = std::min(pointer.find('/'), pointer.size());
    std::string token;
    for (std::size_t i = 0; i < end; ++i) {
        // One pass, after the split at '/': "a~1b" is the single key "a/b", and "~01" gives "~1",
        // not "/".
        if (pointer[i] == '~' && i + 1 < end && (pointer[i + 1] == '0' || pointer[i + 1] == '1')) {
            token += pointer[++i] == '0' ? '~' : '/';
        } else {
            token += pointer[i];
        }
    }
    // Leaves the pointer empty or at the next '/', which is what LineOfPointer's loop tests.
    pointer.remove_prefix(end);
    return token;
}

}  // namespace

// An offset on a line break belongs to the line it ends; one past the end gives the last line.
int LineAt(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

// With maxDepth 1, "[[1]]" is reported at its second bracket. A plain loop, so deep nesting costs
// no stack.
std::optional<int> NestedDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    int line = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // Steps over the escaped character, so that \" does not close the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return line;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

int LineOfPointer(std::string_view text, std::string_view pointer) {
    Cursor cursor(text);
    cursor.SkipSpace();
    while (!pointer.empty() && pointer.front() == '/') {
        // Taken before the step moves the cursor, as the fallback when the step fails.
        const int found = cursor.line();
        const std::string token = Token(pointer);
        if (cursor.Peek() == '{') {
            cursor.Next();
            for (;;) {
                cursor.SkipSpace();
                // An empty object ends here, at its '}'.
                if (cursor.Peek() != '"') return found;
                const std::string key = cursor.String();
                if (!cursor.Take(':')) return found;
                cursor.SkipSpace();
                // The first of duplicate keys wins, with the cursor already on its value.
                if (key == token) break;
                cursor.SkipValue();
                if (!cursor.Take(',')) return found;
            }
        } else if (cursor.Peek() == '[') {
            cursor.Next();
            // Only plain digits make an index: "2" skips two elements and their commas, while ""
            // or "-" gives -1.
            const long index = token.empty() || token.find_first_not_of("0123456789") != std::string::npos
                                   ? -1
                                   : std::atol(token.c_str());
            if (index < 0) return found;
            for (long i = 0; i < index; ++i) {
                cursor.SkipValue();
                if (!cursor.Take(',')) return found;
            }
            cursor.SkipSpace();
            if (cursor.Peek() == ']') return found;
        } else {
            return found;
        }
    }
    // An empty pointer gets here at once and gives the line where the top value starts.
    return cursor.line();
}

}  // namespace engine
