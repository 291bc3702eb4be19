/*
 * Compares native EGL handles to decide whether two context wrappers share objects: the foreign
 * context that the texture owner's share group was made from is looked for among the contexts of
 * the current Qt share group.
 */
#include "VxQtContextSharesTexture.h"

#include "CQelOglContext.h"
#include "CQelTexture.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLContextGroup.h"

#include <EGL/egl.h>
#include <QOpenGLContext>
#include <QVariant>
#include <QtPlatformHeaders/QEGLNativeContext>

namespace {

void* foreignShareOf(CQelTexture* texture)
{
    CQelContext* owner = texture ? texture->GetContext() : nullptr;
    // The device type is checked first because the static_cast below is valid only for an OpenGL
    // context.
    if (!owner || owner->GetDeviceType() != QelDeviceOpenGL)
        return nullptr;
    CVxOpenGLContext* glContext = static_cast<CQelOglContext*>(owner)->GetGLContext();
    CVxOpenGLContextGroup* group = glContext ? glContext->shareGroup() : nullptr;
    return group ? group->foreignShareContext() : nullptr;
}

} // namespace

bool VxCurrentQtContextSharesTexture(CQelTexture* texture)
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    void* const foreign = foreignShareOf(texture);
    if (!current || !foreign)
        return false;
    // Any member will do, since the SDK may have been given another context of the group than the
    // current one.
    for (QOpenGLContext* member : current->shareGroup()->shares()) {
        const QVariant handle = member->nativeHandle();
        if (handle.canConvert<QEGLNativeContext>() && handle.value<QEGLNativeContext>().context() == foreign)
            return true;
    }
    return false;
}
