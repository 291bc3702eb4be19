#pragma once

#include <sys/stat.h>

// Sets the process's file-creation mask for the lifetime of the object, and the old one back.
class CCreationMaskGuard {
public:
    explicit CCreationMaskGuard(mode_t mask)
        : m_previous(::umask(mask))
    {
    }
    ~CCreationMaskGuard() { ::umask(m_previous); }
    CCreationMaskGuard(const CCreationMaskGuard&) = delete;
    CCreationMaskGuard& operator=(const CCreationMaskGuard&) = delete;

private:
    mode_t m_previous;
};
