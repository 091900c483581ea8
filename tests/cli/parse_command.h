// Runs the option parser over a command line written as a list of words.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cli/export_options.h"

using OptionParser = int (*)(int argc, char** argv, ExportOptions* options, std::string* message);

// Starts from the exporter's start values; the program name is added in front.
inline int ParseCommandWith(OptionParser parse, std::vector<std::string> args,
                            ExportOptions* options, std::string* message) {
    args.insert(args.begin(), "jointara-export");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    *options = DefaultOptions(nullptr);
    return parse(static_cast<int>(args.size()), argv.data(), options, message);
}

inline int ParseCommand(std::vector<std::string> args, ExportOptions* options,
                        std::string* message) {
    return ParseCommandWith(ParseExportOptions, std::move(args), options, message);
}
