#include "QelCreateOglContext_p.h"

// The OpenGL back end is not built yet: no context can be made, which every caller already
// handles as a creation failure.
CQelContext* QelCreateOglContext(CQelDevice*, std::int32_t, CQelContext::InitParams*)
{
    return nullptr;
}
