#pragma once

#include <optional>

// Whether the GL renderer draws on the CPU (Mesa's llvmpipe or softpipe, named in GL_RENDERER). On
// such a renderer every draw runs shader code on the processor, so converting pixels between host
// formats and RGBA is cheaper in the SIMD kernels than as a draw; on a GPU the draws stay.

// True when the renderer text names llvmpipe or softpipe; false for null.
bool QelRendererNameIsSoftware(const char* renderer);
// The answer for the process's renderer (CQelContext::GetGLRendererString), false before a
// context was made, unless overridden.
bool QelRendererIsSoftware();
// Tests and benchmarks that measure the draw paths on this machine fix the answer; nullopt gives
// the renderer's own back. Takes effect for copiers made afterwards.
void QelOverrideRendererIsSoftware(std::optional<bool> answer);
