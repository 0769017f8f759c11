#pragma once

// The program's own options, answered before any window exists: --help and --version. Everything
// else on the command line is Qt's (-platform, -style, ...).

// The exit status when the command line asked for one of them (after printing the answer), or
// -1 when the program should start.
int AnswerCommandLine(int argc, char** argv);
