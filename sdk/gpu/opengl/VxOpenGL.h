#pragma once

// The system's desktop GL headers (GL/gl.h brings GL/glext.h), plus the OpenGL ES extension
// entry points that they do not declare.
#include <GL/gl.h>

// EXT_discard_framebuffer, with the signature of glInvalidateFramebuffer.
typedef void(APIENTRYP PFNVXDISCARDFRAMEBUFFEREXTPROC)(GLenum target, GLsizei count, const GLenum* attachments);
// EXT_multisampled_render_to_texture.
typedef void(APIENTRYP PFNVXFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC)(
    GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level, GLsizei samples);
