#pragma once

#include "IVxAVFileWriterFactory.h"

class IVxVideoEffectResourceManager;

// The factory of FFmpeg file writers. It holds one reference to the resource manager (null
// allowed), through which the video encoders read GPU frames back on the manager's thread.
// VxResultNullPointer for a null out.
VxResult VxCreateFFMpegFileWriterFactory(IVxVideoEffectResourceManager* resourceManager, IVxAVFileWriterFactory** out);
