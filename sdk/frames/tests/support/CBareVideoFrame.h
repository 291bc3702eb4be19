#pragma once

#include "CVxBaseVideoFrame.h"

// The smallest frame: the base with no pixels, for tests of what the base itself does. It reports
// its deletion to a flag the test keeps.
class CBareVideoFrame : public CVxBaseVideoFrame {
public:
    explicit CBareVideoFrame(bool* deleted = nullptr)
        : m_deleted(deleted)
    {
    }
    CBareVideoFrame(const SVxVideoFrameShape& shape, const SVxVideoFrameMetadata& metadata, bool* deleted = nullptr)
        : CVxBaseVideoFrame(shape, metadata)
        , m_deleted(deleted)
    {
    }

    VxResult GetHostPlanes(SVxImagePlanes* out) override
    {
        if (!out)
            return VxResultNullPointer;
        *out = SVxImagePlanes();
        return VxResultSuccess;
    }
    CQelTexture* GetTexture() override { return nullptr; }

    std::uint32_t count()
    {
        AddRef();
        return Release();
    }

private:
    ~CBareVideoFrame() override
    {
        if (m_deleted)
            *m_deleted = true;
    }

    bool* m_deleted;
};
