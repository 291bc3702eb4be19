#pragma once

#include <cstdint>

class CQelTexture;

// What code outside the rendering abstraction needs to know of a texture's OpenGL form. Textures of
// other device types have none: they answer 0 and false, and the setters leave them alone. Run on
// the thread of the texture's context.

// The OpenGL texture name.
std::uint32_t QelTextureGLName(CQelTexture* texture);
// The rows run top-down, which is upside down in OpenGL's convention.
bool QelTextureIsUpsideDown(CQelTexture* texture);
// Records how rows are stored after a write the abstraction did not see (foreign GL code, a draw
// with exchanged positions).
void VxSetQelTextureBottomUp(CQelTexture* texture, bool bottomUp);
// Foreign GL code may have changed the texture's parameters behind its context's cache.
void VxForgetQelTextureState(CQelTexture* texture);
