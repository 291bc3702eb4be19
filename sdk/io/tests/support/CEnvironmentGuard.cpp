/*
 * Records each variable's old value, or its absence, before overwriting it, and restores it on
 * destruction.
 */
#include "CEnvironmentGuard.h"

#include <cstdlib>

void CEnvironmentGuard::set(const char* name, const std::string& value)
{
    const char* previous = std::getenv(name);
    // Only the pointer to the name is kept, so the name must outlive the guard.
    m_saved.emplace_back(name, previous ? std::make_pair(true, std::string(previous)) : std::make_pair(false, ""));
    setenv(name, value.c_str(), 1);
}

CEnvironmentGuard::~CEnvironmentGuard()
{
    // Newest first, so a variable set twice ends with its original value.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second.first)
            setenv(it->first, it->second.second.c_str(), 1);
        else
            unsetenv(it->first);
    }
}
