// sovel-host: loads a Linux VST 2 plug-in and reports on it, renders audio through it or
// opens its editor. See HostOptions::Usage.
#include "HostCommands.h"
#include "HostOptions.h"

#include <cstdio>

int main(int argc, char** argv)
{
    HostOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error))
    {
        std::fprintf(stderr, "sovel-host: %s\n\n%s", error.c_str(), HostOptions::Usage());
        return 2;
    }
    if (options.command == "info")
    {
        return HostCommands::Info(options);
    }
    if (options.command == "render")
    {
        return HostCommands::Render(options);
    }
    return HostCommands::Editor(options);
}
