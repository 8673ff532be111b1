#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace client {

// One argument of a composite format; monostate is an absent value (nil).
using FormatArg = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using FormatArgs = std::vector<FormatArg>;

// A format that does not fit its arguments: an error of the caller.
class FormatError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The text of a value: numbers in the general form with at most 15
// significant digits, "True"/"False", the empty text for an absent value.
std::string ValueText(const FormatArg& value);

// A float as the double its shortest text names (0.1f gives 0.1, not
// 0.100000001490116), so single-precision values print as they were written.
double FloatArg(float value);

// Fills the numbered placeholders "{index[,alignment][:format]}" of format from
// args; "{{" and "}}" are literal braces. Formats: D, X (integers), F, N, G
// (numbers), each with an optional digit count. Throws FormatError.
std::string CompositeFormat(std::string_view format, const FormatArgs& args);

}  // namespace client
