#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"

// A GPU frame whose texture the SIMD kernels filled from a YUV420P host frame (on a renderer that
// draws on the processor) carries that host frame, so that a download into YUV420P can hand the
// decoded planes on rather than convert back from RGBA8, which clips every colour outside its
// gamut. Drawing into the texture later leaves the attachment in place: whoever uses it first
// compares the texture with the conversion of the planes.

// Attaches host to gpu; a null host removes what an earlier upload attached.
void VxAttachUploadedSource(IVxVideoFrame* gpu, IVxVideoFrame* host);
// The host frame attached to gpu, or null.
CVxComPtr<IVxVideoFrame> VxUploadedSourceOf(IVxVideoFrame* gpu);
