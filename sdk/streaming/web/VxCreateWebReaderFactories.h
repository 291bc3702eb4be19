#pragma once

#include "IVxAudioFileReaderFactory.h"
#include "IVxImageFileReaderFactory.h"
#include "IVxVideoFileReaderFactory.h"

class CVxWebReaderManager;

// The reader factories of web playlists (paths for which VxIsWebAVFilePath holds), over the
// engine's web reader manager (CVxStreamingEngine::webReaderManager), which must outlive them and
// their readers. Each leaves *out alone when out is null, sets it to null first, and hands the
// factory out with one reference; *out stays null when manager (or the resource manager) is null.
// The readers answer VxResultNoDataYet where a wait for web data was abandoned.

// resourceManager is the video source's effect resource manager, referenced and not used.
// singleThreadDecoding forces one decoding thread per reader.
void VxCreateWebVideoReaderFactory(CVxWebReaderManager* manager, IUnknown* resourceManager, bool singleThreadDecoding,
    IVxVideoFileReaderFactory** out);
// maxImageSize as for VxCreateCommonImageReaderFactory.
void VxCreateWebImageReaderFactory(CVxWebReaderManager* manager, int maxImageSize, IVxImageFileReaderFactory** out);
void VxCreateWebAudioReaderFactory(CVxWebReaderManager* manager, IVxAudioFileReaderFactory** out);
