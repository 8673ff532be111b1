/*
 * Parses a line-based text script into a list of input commands, without running them. Load reads
 * a file and passes it to Parse, which splits each line into words and lets Command choose the
 * parser for the first word. The parsers check as they go and throw LineError; Parse catches it
 * and returns one message with source and line number in place of a script. A script is therefore
 * accepted whole or not at all.
 */
#include "engine/input/InputScript.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/ParseNumber.h"

namespace engine {

namespace {

// Carries only what is wrong; Parse adds the place. Parse is also the one spot that catches it, so
// the helpers below must run inside its try block.
struct LineError {
    std::string what;
};

// Words separated by blanks; "..." keeps blanks inside one word; a word that
// starts with # ends the line.
std::vector<std::string> Words(std::string_view line) {
    // For example, type "a b" # note gives the two words type and a b. The quotes are dropped, so
    // later code cannot tell a quoted word from a plain one.
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // Tested only where a word starts, so a#b stays one word, and a quoted word may begin with
        // #.
        if (line[i] == '#') break;
        // A quote inside a word is an ordinary character, and there is no escape for one within
        // quotes. An empty pair gives an empty word, which still counts as an argument.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw LineError{"unterminated quote"};
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const size_t end = line.find_first_of(" \t", i);
        words.emplace_back(line.substr(i, end == std::string_view::npos ? end : end - i));
        i = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

// Splits at each slash: Menu/Play becomes Menu and Play. An empty text, a leading or trailing
// slash and a doubled slash all throw, so a returned path has at least one name and no empty ones;
// Options relies on that.
std::vector<std::string> Path(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t slash = text.find('/', start);
        std::string name = text.substr(start, slash == std::string::npos ? slash : slash - start);
        if (name.empty()) throw LineError{"empty name in path \"" + text + "\""};
        names.push_back(std::move(name));
        if (slash == std::string::npos) return names;
        start = slash + 1;
    }
}

double Seconds(const std::string& text, bool zeroAllowed) {
    const auto value = ParseDouble(text);
    // The finite test keeps out infinity and NaN, which would make a wait or timeout meaningless.
    const bool ok = value && std::isfinite(*value) && (zeroAllowed ? *value >= 0 : *value > 0);
    if (!ok) {
        throw LineError{
            std::string(zeroAllowed ? "a number of seconds >= 0" : "a positive number of seconds") +
            " is needed, got \"" + text + "\""};
    }
    return *value;
}

// Exit codes are limited to one byte; a value outside 0..255 is refused rather than wrapped.
int ExitCode(const std::string& text) {
    const auto value = ParseInt<int>(text);
    if (!value || *value < 0 || *value > 255) {
        throw LineError{"an exit code 0..255 is needed, got \"" + text + "\""};
    }
    return *value;
}

// The options after a click's path or a screenshot's file.
void Options(const std::vector<std::string>& words, InputCommand& c) {
    const bool click = c.kind == InputCommand::Kind::Click;
    c.seconds = InputCommand::kDefaultTimeout;
    // Needed because seconds already holds the default. For unless and when, a non-empty path is
    // proof enough that they were given.
    bool timeoutGiven = false;
    // Words 0 and 1 are the command and its path or file, and pairs follow. In click Menu/Play
    // timeout 3 unless Popup, i is 2 for timeout and 4 for unless.
    for (size_t i = 2; i < words.size(); i += 2) {
        const std::string& option = words[i];
        // The option when belongs to screenshots alone; a click that uses it is refused as
        // unknown.
        if (option != "timeout" && option != "unless" && (click || option != "when")) {
            throw LineError{"unknown " + words[0] + " option \"" + option + "\""};
        }
        if (i + 1 >= words.size()) throw LineError{option + " needs a value"};
        const bool twice = option == "timeout"  ? timeoutGiven
                           : option == "unless" ? !c.unless.empty()
                                                : !c.when.empty();
        if (twice) throw LineError{option + " given twice"};
        if (option == "timeout") {
            c.seconds = Seconds(words[i + 1], false);
            timeoutGiven = true;
        } else {
            (option == "unless" ? c.unless : c.when) = Path(words[i + 1]);
        }
    }
}

InputCommand Click(const std::vector<std::string>& words) {
    if (words.size() < 2) throw LineError{"click needs an object path"};
    InputCommand c;
    c.kind = InputCommand::Kind::Click;
    c.path = Path(words[1]);
    Options(words, c);
    return c;
}

// "X,Y" or "X,Y,Z": finite numbers separated by commas; empty when the text
// is no such list.
std::vector<float> Numbers(const std::string& text, size_t count) {
    std::vector<float> out;
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t comma = text.find(',', start);
        // A comma must be missing exactly at the last number. With count 2, "3,4" passes, "3"
        // fails at i = 0 for want of a comma, and "3,4,5" fails at i = 1 because one is left over.
        if ((comma == std::string::npos) != (i + 1 == count)) return {};
        // At the last number comma is npos, and the huge length that results is cut by substr to
        // the rest of the text.
        const auto value = ParseDouble(text.substr(start, comma - start));
        if (!value || !std::isfinite(*value)) return {};
        out.push_back(float(*value));
        start = comma + 1;
    }
    return out;
}

Vector2 Point(const std::string& text) {
    const auto xy = Numbers(text, 2);
    if (xy.empty()) throw LineError{"a screen point X,Y is needed, got \"" + text + "\""};
    return {xy[0], xy[1]};
}

// A screen point, or else an object path.
InputTarget Target(const std::string& text) {
    const auto xy = Numbers(text, 2);
    // Points are tried first, so an object whose whole path reads like "3,4" cannot be named here.
    if (!xy.empty()) return {{xy[0], xy[1]}, {}};
    // Catches a mistyped point such as "12,x", which would otherwise pass as an object name.
    // "Item,1" and "3,x/Slot" still count as paths. The comma test comes first, so text[0] exists,
    // and the cast is there because isdigit is undefined for negative char values.
    if (text.find(',') != std::string::npos && text.find('/') == std::string::npos &&
        (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
        throw LineError{"a screen point X,Y is needed, got \"" + text + "\""};
    }
    return {{}, Path(text)};
}

float Distance(const std::string& text) {
    const auto value = ParseDouble(text);
    if (!value || !std::isfinite(*value) || *value < 0) {
        throw LineError{"a distance in pixels >= 0 is needed, got \"" + text + "\""};
    }
    return float(*value);
}

// "over S" and, for a drag, "hold H" after the fixed words.
void GestureOptions(const std::vector<std::string>& words, size_t first, InputCommand& c) {
    // A pinch accepts over but not hold. Either option may be 0, and one left out keeps the
    // default of InputCommand.
    const bool drag = c.kind == InputCommand::Kind::Drag;
    bool overGiven = false, holdGiven = false;
    for (size_t i = first; i < words.size(); i += 2) {
        const std::string& option = words[i];
        if (option != "over" && (!drag || option != "hold")) {
            throw LineError{"unknown " + words[0] + " option \"" + option + "\""};
        }
        if (i + 1 >= words.size()) throw LineError{option + " needs a value"};
        // Bound to the flag of the current option, so the test and the mark below concern the same
        // one.
        bool& given = option == "over" ? overGiven : holdGiven;
        if (given) throw LineError{option + " given twice"};
        given = true;
        (option == "over" ? c.over : c.hold) = Seconds(words[i + 1], true);
    }
}

InputCommand Gesture(const std::vector<std::string>& words) {
    const std::string& name = words[0];
    InputCommand c;
    if (name == "tap") {
        // A tap takes a point only, whereas drag and hold go through Target and accept an object
        // path too.
        if (words.size() != 2) throw LineError{"tap needs one screen point X,Y"};
        c.kind = InputCommand::Kind::Tap;
        c.from.point = Point(words[1]);
        return c;
    }
    if (name == "drag") {
        if (words.size() < 3) throw LineError{"drag needs a start and an end (X,Y or a path)"};
        c.kind = InputCommand::Kind::Drag;
        c.from = Target(words[1]);
        c.to = Target(words[2]);
        GestureOptions(words, 3, c);
        return c;
    }
    if (name == "pinch") {
        if (words.size() < 4) throw LineError{"pinch needs a centre X,Y and two distances"};
        c.kind = InputCommand::Kind::Pinch;
        c.from.point = Point(words[1]);
        c.spreadFrom = Distance(words[2]);
        c.spreadTo = Distance(words[3]);
        GestureOptions(words, 4, c);
        return c;
    }
    // hold
    if (words.size() != 3) throw LineError{"hold needs a path (or X,Y) and a number of seconds"};
    c.kind = InputCommand::Kind::Hold;
    c.from = Target(words[1]);
    c.hold = Seconds(words[2], false);
    return c;
}

// type, key, orient, tilt: what a device reports besides touches.
InputCommand Device(const std::vector<std::string>& words) {
    const std::string& name = words[0];
    InputCommand c;
    // The count is the same for all four commands, so it is checked once and only the message
    // differs; the code below can then read words[1].
    if (words.size() != 2) {
        throw LineError{name == "type"     ? "type needs one text (in quotes when it has blanks)"
                        : name == "key"    ? "key needs one key name"
                        : name == "orient" ? "orient needs left or right"
                                           : "tilt needs one acceleration X,Y,Z"};
    }
    const std::string& value = words[1];
    if (name == "type") {
        c.kind = InputCommand::Kind::Type;
        // The text to type travels in the file field, so a reader of that field has to look at
        // kind first.
        c.file = value;
    } else if (name == "key") {
        c.kind = InputCommand::Kind::Key;
        const auto key = KeyCodeFromName(value);
        // The name of KeyCode::None is refused as well, since it stands for no key.
        if (!key || *key == KeyCode::None) throw LineError{"unknown key \"" + value + "\""};
        c.key = *key;
    } else if (name == "orient") {
        if (value != "left" && value != "right") {
            throw LineError{"orient needs left or right, got \"" + value + "\""};
        }
        c.kind = InputCommand::Kind::Orient;
        c.right = value == "right";
    } else {
        const auto xyz = Numbers(value, 3);
        if (xyz.empty()) throw LineError{"an acceleration X,Y,Z is needed, got \"" + value + "\""};
        c.kind = InputCommand::Kind::Tilt;
        c.acceleration = {xyz[0], xyz[1], xyz[2]};
    }
    return c;
}

// Expects at least one word; Parse skips blank and comment lines before calling. A new command
// needs its name here and in the list of the error message at the end.
InputCommand Command(const std::vector<std::string>& words) {
    const std::string& name = words[0];
    if (name == "click") return Click(words);
    if (name == "tap" || name == "drag" || name == "pinch" || name == "hold") return Gesture(words);
    if (name == "type" || name == "key" || name == "orient" || name == "tilt") return Device(words);
    InputCommand c;
    if (name == "wait") {
        if (words.size() != 2) throw LineError{"wait needs one number of seconds"};
        c.kind = InputCommand::Kind::Wait;
        c.seconds = Seconds(words[1], true);
        return c;
    }
    if (name == "quit") {
        if (words.size() > 2) throw LineError{"quit takes at most an exit code"};
        c.kind = InputCommand::Kind::Quit;
        // Without a code the default of InputCommand stays.
        if (words.size() == 2) c.exitCode = ExitCode(words[1]);
        return c;
    }
    if (name == "screenshot") {
        if (words.size() < 2) throw LineError{"screenshot needs a file name"};
        c.kind = InputCommand::Kind::Screenshot;
        c.file = words[1];
        Options(words, c);
        return c;
    }
    throw LineError{"unknown command \"" + name +
                    "\" (click, tap, drag, pinch, hold, type, key, orient, tilt, wait, quit, "
                    "screenshot)"};
}

}  // namespace

std::string JoinPath(const std::vector<std::string>& path) {
    std::string text;
    // The slash goes before each name but the first, so Menu and Play give Menu/Play and an empty
    // list gives an empty text. This undoes what Path does.
    for (const auto& name : path) text += (text.empty() ? "" : "/") + name;
    return text;
}

InputScriptResult InputScript::Parse(std::string_view text, std::string source) {
    InputScript script;
    script.source = std::move(source);
    // Drops a UTF-8 byte order mark, which would otherwise stick to the first word and make its
    // command unknown.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; the rest of the text is then removed and the loop
        // ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lines ending in CR LF would otherwise leave the CR on their last word.
        if (line.ends_with('\r')) line.remove_suffix(1);
        try {
            const auto words = Words(line);
            if (words.empty()) continue;
            InputCommand command = Command(words);
            command.line = number;
            script.commands.push_back(std::move(command));
        } catch (const LineError& e) {
            // The first bad line ends the parse and discards the commands read so far. The message
            // has the form source:3: reason.
            return {std::nullopt, script.source + ":" + std::to_string(number) + ": " + e.what};
        }
    }
    // A text without commands also succeeds and gives an empty script.
    return {std::move(script), {}};
}

bool InputScript::TakesScreenshots() const {
    for (const auto& c : commands) {
        if (c.kind == InputCommand::Kind::Screenshot) return true;
    }
    return false;
}

InputScriptResult InputScript::Load(const std::string& path) {
    const InputScriptResult unreadable{std::nullopt,
                                       "input script \"" + path + "\" cannot be read"};
    std::error_code ec;
    // With the error code argument a failed query gives false instead of throwing, so a missing
    // file and a directory both end in the same message.
    if (!std::filesystem::is_regular_file(path, ec)) return unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked after the read, so a file that breaks off with an I/O error is not parsed as if it
    // were complete.
    if (in.bad()) return unreadable;
    return Parse(text, path);
}

}  // namespace engine
