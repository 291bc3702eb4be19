#include "CVxAliasedVideoFrame.h"

CVxAliasedVideoFrame::CVxAliasedVideoFrame(
    IVxVideoFrame* source, const SVxVideoFrameShape& shape, const SVxVideoFrameMetadata& metadata)
    : CVxBaseVideoFrame(shape, metadata)
{
    source->AddRef();
    m_source.reset(source);
}

CVxAliasedVideoFrame::~CVxAliasedVideoFrame() = default;

VxResult CVxAliasedVideoFrame::GetHostPlanes(SVxImagePlanes* out)
{
    return m_source->GetHostPlanes(out);
}

CQelTexture* CVxAliasedVideoFrame::GetTexture()
{
    return m_source->GetTexture();
}
