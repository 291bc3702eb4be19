#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// Runs tests of this binary, disabled ones included, in a new process with extra environment
// variables, so that the driver reads overrides that it only reads at start-up. The child sees
// TARNELO_GPU_CHILD=1. Its lines of the form "@name=value" are answered by name; a failed start
// or exit shows as the "exit" value, which is "0" on success.
std::map<std::string, std::string> RunGpuChild(
    const std::string& filter, const std::vector<std::pair<std::string, std::string>>& environment);

// Prints one "@name=value" line for the parent.
void ReportToParent(const std::string& name, const std::string& value);
