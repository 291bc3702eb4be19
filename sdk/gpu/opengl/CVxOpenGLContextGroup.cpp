/*
 * Tracks the contexts that share GL objects and builds their function table when it is first asked
 * for. Each operation holds the same mutex, so threads that ask at once get one table.
 */
#include "CVxOpenGLContextGroup.h"

#include "CVxOpenGLContext.h"
#include "CVxOpenGLFunctionTable.h"

CVxOpenGLContextGroup::CVxOpenGLContextGroup(void* foreignShareContext)
    : m_foreignShareContext(foreignShareContext)
    , m_members(8)
{
}

CVxOpenGLContextGroup::~CVxOpenGLContextGroup()
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_functions.reset();
}

CVxOpenGLFunctionTable* CVxOpenGLContextGroup::sharedFunctions()
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    CVxOpenGLContext* current = CVxOpenGLContext::currentContext();
    // The table is resolved on whichever context is current, so that should be a member;
    // CVxOpenGLFunctions checks this before calling. A null answer is not remembered, and a later
    // call can still make the table.
    if (!m_functions && current)
        m_functions = std::make_unique<CVxOpenGLFunctionTable>(current);
    return m_functions.get();
}

void CVxOpenGLContextGroup::addMember(CVxOpenGLContext* context)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_members.insert(context);
}

void CVxOpenGLContextGroup::removeMember(CVxOpenGLContext* context)
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_members.erase(context);
}

int CVxOpenGLContextGroup::memberCount()
{
    const std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return int(m_members.size());
}
