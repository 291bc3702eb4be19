#include "QelSoftwareRenderer.h"

#include "CQelContext.h"

#include <atomic>
#include <cstring>

namespace {

// -1 follows the renderer, 0 and 1 are fixed answers.
std::atomic<int> g_override { -1 };

} // namespace

bool QelRendererNameIsSoftware(const char* renderer)
{
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

bool QelRendererIsSoftware()
{
    const int fixed = g_override.load(std::memory_order_relaxed);
    if (fixed >= 0)
        return fixed == 1;
    return QelRendererNameIsSoftware(CQelContext::GetGLRendererString().constData());
}

void QelOverrideRendererIsSoftware(std::optional<bool> answer)
{
    g_override.store(answer ? (*answer ? 1 : 0) : -1, std::memory_order_relaxed);
}
