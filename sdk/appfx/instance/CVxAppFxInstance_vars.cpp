/*
 * Keeps the expression variables of an instance and passes each newly set one on to the linked
 * instances. Readers get copies made under the lock, so what they hold doesn't change with later
 * writes.
 */
#include "CVxAppFxInstance.h"
#include "CVxExpressionVarCtx.h"

#include <mutex>

// An empty name is ignored. Holding the lock across the links makes concurrent writes of a name
// reach the linked instances in the same order as this one.
void CVxAppFxInstance::setExprVar(const CVxByteArray& name, const CVxVariant& value)
{
    if (name.isEmpty())
        return;
    std::unique_lock<std::shared_mutex> lock(m_lock);
    m_exprVars[name] = value;
    // Links form no cycles, so each linked instance's lock is free to take while this one is held.
    for (const auto& linked : m_linked)
        linked.second->setExprVar(name, value);
}

CVxVariant CVxAppFxInstance::getExprVar(const CVxByteArray& name) const
{
    if (name.isEmpty())
        return {};
    std::shared_lock<std::shared_mutex> lock(m_lock);
    const auto it = m_exprVars.find(name);
    return it == m_exprVars.end() ? CVxVariant() : it->second;
}

void CVxAppFxInstance::removeExprVar(const CVxByteArray& name)
{
    // A removal stays local: linked instances keep their copy of the variable.
    std::unique_lock<std::shared_mutex> lock(m_lock);
    m_exprVars.erase(name);
}

std::map<CVxByteArray, CVxVariant> CVxAppFxInstance::exprVars() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    return std::map<CVxByteArray, CVxVariant>(m_exprVars.begin(), m_exprVars.end());
}

CVxRefPtr<CVxExpressionVarCtx> CVxAppFxInstance::createExprVarContext() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    // Null stands for no variables, so callers must test the result before using it.
    if (m_exprVars.empty())
        return nullptr;
    CVxRefPtr<CVxExpressionVarCtx> context(new CVxExpressionVarCtx);
    context->variables() = CVxExpressionVarCtx::Variables(m_exprVars.begin(), m_exprVars.end());
    return context;
}

void CVxAppFxInstance::addLinkedInstance(CVxAppFxInstance* other)
{
    if (!other)
        return;
    std::unique_lock<std::shared_mutex> lock(m_lock);
    // Linking the same instance again changes nothing, and variables set before the link are not
    // passed on. The caller must not link an instance to itself or back in a circle, or setExprVar
    // would wait for a lock it already holds.
    m_linked.emplace(other, VxShareRef(other));
}
