#pragma once

#include "CVxLightUnknown.h"

// An object to attach to frames and sample buffers, whose count a test can read and whose deletion
// it can see.
class CCountedUnknown : public CVxLightUnknown {
public:
    explicit CCountedUnknown(bool* deleted = nullptr)
        : m_deleted(deleted)
    {
    }

    // The count, read by taking and dropping one.
    std::uint32_t count()
    {
        AddRef();
        return Release();
    }
    IUnknown* unknown() { return static_cast<IUnknown*>(static_cast<IVxNonDelegatingUnknown*>(this)); }

private:
    ~CCountedUnknown() override
    {
        if (m_deleted)
            *m_deleted = true;
    }

    bool* m_deleted;
};

// {8D1C6E2A-7B3F-4C55-9E21-0A4F6B7C8D90}, {8D1C6E2A-7B3F-4C55-9E21-0A4F6B7C8D91}: identifiers to
// attach under.
inline constexpr IID kTestIidA = { 0x8D1C6E2A, 0x7B3F, 0x4C55, { 0x9E, 0x21, 0x0A, 0x4F, 0x6B, 0x7C, 0x8D, 0x90 } };
inline constexpr IID kTestIidB = { 0x8D1C6E2A, 0x7B3F, 0x4C55, { 0x9E, 0x21, 0x0A, 0x4F, 0x6B, 0x7C, 0x8D, 0x91 } };
