// The program's entry point: the application object theApp runs everything.

#include "app/command_line.h"
#include "app/demo_app.h"

int main(int argc, char** argv)
{
    if (const int status = AnswerCommandLine(argc, argv); status >= 0)
        return status;
    return AfxWinMain(argc, argv);
}
