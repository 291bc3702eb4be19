#include "VxcFaceModelLoader.h"

#include "CVxFaceContextImpl.h"

// No face model container is read yet: every file counts as one of an unsupported version.
int loadFaceModel(CVxFaceContextImpl* context, const char* /*path*/, SVxcFaceConfig config)
{
    context->config = config;
    return 15;
}
