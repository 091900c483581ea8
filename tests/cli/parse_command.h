// Runs the option parser over a command line written as a list of words.
#pragma once

#include <string>
#include <vector>

#include "cli/export_options.h"

// Starts from StartExportOptions; the program name is added in front.
inline int ParseCommand(std::vector<std::string> args, ExportOptions* options,
                        std::string* message) {
    args.insert(args.begin(), "jointara-export");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    *options = StartExportOptions();
    return ParseExportOptions(static_cast<int>(args.size()), argv.data(), options, message);
}
