#pragma once

#include <string>
#include <vector>

// Runs a command found on PATH with the given arguments (the first is the command's name), its
// output sent to /dev/null, and waits for it; true when it exits with status 0. The start of the
// process is part of what a caller times, as it is part of using the command.
bool runBenchCommand(const std::vector<std::string>& arguments);
