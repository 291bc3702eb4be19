#include "QelCreateOglContext_p.h"

#include "CQelOglContext.h"

#include <memory>

CQelContext* QelCreateOglContext(CQelDevice* device, std::int32_t argument, CQelContext::InitParams* params)
{
    // Parameters of the base kind name no GL context: the back end makes its own.
    SQelOglContextInitParams own;
    auto* oglParams = dynamic_cast<SQelOglContextInitParams*>(params);
    if (!oglParams && params) {
        own.device = params->device;
        oglParams = &own;
    }
    auto context = std::make_unique<CQelOglContext>(device, argument);
    if (!context->Init(oglParams))
        return nullptr;
    return context.release();
}
