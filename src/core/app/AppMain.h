#pragma once

// The executable's entry: answers --help, --version and faulty options, or builds the application
// object, applies the launch options and hands control to the start-up sequence.
class AppMain
{
public:
    static int run(int argc, char *argv[]);
};
