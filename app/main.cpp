// The program's entry point: the application object theApp runs everything.

#include "app/demo_app.h"

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
