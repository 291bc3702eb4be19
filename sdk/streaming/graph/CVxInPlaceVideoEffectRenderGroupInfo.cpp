#include "CVxInPlaceVideoEffectRenderGroupInfo.h"

#include <utility>

CVxInPlaceVideoEffectRenderGroupInfo::CVxInPlaceVideoEffectRenderGroupInfo(CVxRefPtr<CQelCommandBuffer> commandBuffer)
    : m_commandBuffer(std::move(commandBuffer))
{
}
