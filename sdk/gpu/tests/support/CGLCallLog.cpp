#include "CGLCallLog.h"

namespace {

std::vector<std::string>& notedCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

} // namespace

CGLCallLog::CGLCallLog(CVxOpenGLFunctionTable& table)
    : m_table(table)
{
    notedCalls().clear();
}

CGLCallLog::~CGLCallLog()
{
    for (auto restore = m_restore.rbegin(); restore != m_restore.rend(); ++restore)
        (*restore)();
    notedCalls().clear();
}

std::vector<std::string> CGLCallLog::Take()
{
    std::vector<std::string> calls;
    calls.swap(notedCalls());
    return calls;
}

void CGLCallLog::Note(std::string call)
{
    notedCalls().push_back(std::move(call));
}
