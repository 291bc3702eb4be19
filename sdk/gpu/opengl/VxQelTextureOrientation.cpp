#include "VxQelTextureOrientation.h"

#include "CQelOglTexture.h"

namespace {

CQelOglTexture* checkedOglTexture(CQelTexture* texture)
{
    if (!texture || !texture->GetContext() || texture->GetContext()->GetDeviceType() != QelDeviceOpenGL)
        return nullptr;
    // Checked: test back ends present other textures on an OpenGL device.
    return dynamic_cast<CQelOglTexture*>(texture);
}

} // namespace

std::uint32_t QelTextureGLName(CQelTexture* texture)
{
    CQelOglTexture* gl = checkedOglTexture(texture);
    return gl ? gl->GetName() : 0;
}

bool QelTextureIsUpsideDown(CQelTexture* texture)
{
    CQelOglTexture* gl = checkedOglTexture(texture);
    return gl && gl->IsFlipped() == 0;
}

void VxSetQelTextureBottomUp(CQelTexture* texture, bool bottomUp)
{
    if (CQelOglTexture* gl = checkedOglTexture(texture))
        gl->SetFlipped(bottomUp ? 1 : 0);
}

void VxForgetQelTextureState(CQelTexture* texture)
{
    if (CQelOglTexture* gl = checkedOglTexture(texture))
        gl->ForgetParameters();
}
