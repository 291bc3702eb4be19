#include "CVxAvatarContextImpl.h"

#include "VxcLog.h"

// No avatar model container is read yet: every file is refused, so no context becomes ready.
int CVxAvatarContextImpl::load(const char* /*modelPath*/, int /*threads*/)
{
    return -1;
}

int CVxAvatarContextImpl::run(const SVxImagePlanes& /*image*/, int /*width*/, int /*height*/, int /*pixelFormat*/,
    int /*rotationCode*/, const std::int32_t* /*faceRect*/, std::vector<float>* /*outputs*/, std::int32_t /*faceId*/,
    bool /*mirrored*/)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineError(&line), "avatar not init.");
    VxcReleaseLogLine(&line);
    return -1;
}
