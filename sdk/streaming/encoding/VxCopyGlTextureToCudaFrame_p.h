#pragma once

#include "CVxNvidiaLibraries_p.h"

// Copies the rendered RGBA texture (an OpenGL texture name of the current context) into plane 0
// of a CUDA frame in the context, turned upside down through a negative destination pitch because
// OpenGL's rows run bottom to top. Each failure is logged; what the copy took is given back.
bool VxCopyGlTextureToCudaFrame(const CudaFunctions& cuda, CVxNvidiaLibraries::SetMapFlagsCall* setMapFlags,
    CUcontext context, GLuint texture, int width, int height, CUdeviceptr frame, int framePitch);
