#pragma once

#include <string>
#include <utility>
#include <vector>

// Points environment variables at a test's own values and puts back what was there, so that no
// test sees or touches the real user's folders. Set them while no other thread reads them.
class CEnvironmentGuard {
public:
    CEnvironmentGuard() = default;
    CEnvironmentGuard(const CEnvironmentGuard&) = delete;
    CEnvironmentGuard& operator=(const CEnvironmentGuard&) = delete;
    ~CEnvironmentGuard();

    void set(const char* name, const std::string& value);

private:
    std::vector<std::pair<const char*, std::pair<bool, std::string>>> m_saved;
};
