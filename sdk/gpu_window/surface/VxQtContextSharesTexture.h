#pragma once

class CQelTexture;

// Whether the Qt context current on this thread shares GL objects with the SDK context that owns
// the texture: the SDK's share group was made to share a context of the Qt context's group. Only
// there may a fence made in the Qt context be handed to the texture's owner. False without a
// current Qt context or for a texture of no OpenGL context.
bool VxCurrentQtContextSharesTexture(CQelTexture* texture);
