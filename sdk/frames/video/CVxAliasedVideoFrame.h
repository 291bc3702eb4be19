#pragma once

#include "CVxBaseVideoFrame.h"

// A second frame over another frame's pixels: the planes and texture are the source's, the metadata
// its own from construction on, so later changes on either side do not reach the other. It keeps
// the source alive with one reference until it goes itself. Made by CVxBaseVideoFrame::CreateAlias.
class CVxAliasedVideoFrame : public CVxBaseVideoFrame {
public:
    CVxAliasedVideoFrame(IVxVideoFrame* source, const SVxVideoFrameShape& shape, const SVxVideoFrameMetadata& metadata);

    VxResult GetHostPlanes(SVxImagePlanes* out) override;
    CQelTexture* GetTexture() override;

private:
    ~CVxAliasedVideoFrame() override;

    CVxComPtr<IVxVideoFrame> m_source;
};
