#include "CVxReleaseTextureEvent_p.h"

#include <utility>

CVxReleaseTextureEvent::CVxReleaseTextureEvent(CVxRefPtr<CQelTexture> texture)
    : CVxEvent(kType)
    , m_texture(std::move(texture))
{
}

CVxReleaseTextureEvent::~CVxReleaseTextureEvent() = default;
