#pragma once

// Writing argument vectors as Windows command lines, the inverse of win32::SplitCommandLine.

#include <optional>
#include <string>

namespace win32::shell {

// An argument after the program name, quoted so that SplitCommandLine gives it back unchanged.
std::string QuoteArgument(const std::string& argument);

// The program name, quoted when it holds blanks. A name holding a double quote cannot be written
// (the program-name rule has no escape) and gives nothing.
std::optional<std::string> QuoteProgramName(const std::string& program);

} // namespace win32::shell
