/*
 * Compares each argument in turn with two exact option names and prints the first match's answer
 * to standard output.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kHelp =
    "Usage: orvanetest [Qt options]\n"
    "       orvanetest --help | --version\n"
    "Shows one line of HTML-like markup drawn by the OrvaneTest renderer in three fonts, with\n"
    "options for its styles and colours and three sample texts with links.\n"
    "\n"
    "Options:\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Qt's own options are taken as in any Qt program, such as -platform NAME, -style NAME,\n"
    "-display DISPLAY and -reverse. See orvanetest(1).\n";

} // namespace

int AnswerCommandLine(int argc, char** argv)
{
    // Index 0 is skipped as the program's name; with "--version --help" only the version is
    // printed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            // fputs adds no newline, so the text ends with its own.
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("orvanetest %s\n", ORVANE_VERSION);
            return 0;
        }
    }
    // Unmatched arguments, misspelt ones included, raise no error here.
    return -1;
}
