#pragma once

#include "CVxLightUnknown.h"
#include "CVxRefCountedObjBase.h"
#include "IVxVideoFrame.h"

#include <utility>

// A frame as the timeline's cache cell keeps it between two renders of the same time: the cell
// holds counted objects, frames are COM objects.
class CVxCachedVideoFrame : public CVxRefCountedObjBase {
public:
    explicit CVxCachedVideoFrame(CVxComPtr<IVxVideoFrame> frame)
        : m_frame(std::move(frame))
    {
    }

    const CVxComPtr<IVxVideoFrame>& Frame() const { return m_frame; }

private:
    ~CVxCachedVideoFrame() override = default;

    const CVxComPtr<IVxVideoFrame> m_frame;
};
