#include "CVxHandContextImpl.h"

#include "VxcDetectionPixelFormats.h"

// No hand model container is read yet: every file counts as one that is not a hand container.
int CVxHandContextImpl::init(const char* /*modelPath*/, const SVxcHandConfig& config)
{
    m_config = config;
    return 12;
}

int CVxHandContextImpl::detect(const SVxImagePlanes& /*image*/, int /*width*/, int /*height*/, int pixelFormat,
    int /*rotationCode*/, std::vector<SVxcHandResult>* results)
{
    if (!VxcIsDetectionPixelFormat(pixelFormat))
        return 5;
    results->clear();
    return 0;
}

int CVxHandContextImpl::setParam(int value)
{
    m_param = value < 0 ? 1 : value;
    return m_param;
}
