#include "GpuChildProcess.h"

#include "CTestChildProcess.h"

#include <cstdio>

std::map<std::string, std::string> RunGpuChild(
    const std::string& filter, const std::vector<std::pair<std::string, std::string>>& environment)
{
    CTestChildProcess::Environment variables = environment;
    variables.emplace_back("TARNELO_GPU_CHILD", "1");
    CTestChildProcess child(filter, variables);
    if (!child.started())
        return { { "exit", "spawn failed" } };
    child.closeInput();
    while (child.readOutput(-1)) { }
    std::map<std::string, std::string> reports;
    for (const std::string& report : child.takeReports()) {
        const std::size_t equals = report.find('=');
        if (equals != std::string::npos)
            reports[report.substr(0, equals)] = report.substr(equals + 1);
    }
    child.reap(true);
    reports["exit"] = std::to_string(child.exitCode());
    return reports;
}

void ReportToParent(const std::string& name, const std::string& value)
{
    std::printf("@%s=%s\n", name.c_str(), value.c_str());
    std::fflush(stdout);
}
