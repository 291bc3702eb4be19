#include "QelOglProgramBinary_p.h"

#include "CQelOglContext.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"
#include "CVxSaveFile.h"
#include "QelOglProgramBinaryFile_p.h"
#include "QelOglProgramCacheDir_p.h"
#include "QelOglString_p.h"

#include <algorithm>
#include <climits>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

SQelOglProgramBinaryOrigin originOf(CQelOglContext& context)
{
    CVxOpenGLFunctionTable& gl = *context.GL();
    SQelOglProgramBinaryOrigin origin;
    const SQelOglCapabilities& caps = context.GetCapabilities();
    origin.contextKind = QelOglProgramBinaryContextKind(caps.IsES(), caps.IsCoreProfile());
    origin.vendor = QelOglString(gl, GL_VENDOR);
    origin.renderer = QelOglString(gl, GL_RENDERER);
    origin.version = QelOglString(gl, GL_VERSION);
    return origin;
}

CVxString cacheFileOf(const QelOglProgramCacheDir& dir, const CQelOglContext& context, const CVxByteArray& key)
{
    return dir.folder
        + CVxString::fromLatin1(QelOglProgramBinaryFileName(key, context.GetRenderer(), QelOglUsableProcessorCount()));
}

// Twelve bytes first, so that a stranger's file is told apart before the rest is read.
CVxByteArray readCacheFile(CVxFile& file)
{
    CVxByteArray bytes = file.read(int(kQelOglProgramBinaryFirstFields));
    if (bytes.size() == int(kQelOglProgramBinaryFirstFields))
        bytes.append(file.readAll());
    return bytes;
}

std::string programInfoLog(CVxOpenGLFunctionTable& gl, GLuint program)
{
    GLint length = 0;
    gl.glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length < 2)
        return std::string();
    std::string log(std::size_t(length), '\0');
    GLsizei written = 0;
    gl.glGetProgramInfoLog(program, length, &written, &log[0]);
    log.resize(std::size_t(written));
    return log;
}

} // namespace

bool LoadQelOglProgramBinary(
    const QelOglProgramCacheDir& dir, CQelOglContext& context, const CVxByteArray& key, GLuint program)
{
    CVxFile file(cacheFileOf(dir, context, key));
    if (!file.open(CVxIODevice::ReadOnly))
        return false;
    const CVxByteArray bytes = readCacheFile(file);
    file.close();

    SQelOglProgramBinaryPayload payload;
    switch (QelCheckOglProgramBinaryFile(bytes, originOf(context), payload)) {
    case EQelOglProgramBinaryCheck::Usable:
        break;
    case EQelOglProgramBinaryCheck::TooSmall:
        CVxMessageLogger().warning("Shader program cache size too small!");
        file.remove();
        return false;
    case EQelOglProgramBinaryCheck::WrongMagic:
        CVxMessageLogger().warning("Wrong magic number in shader program cache!");
        file.remove();
        return false;
    case EQelOglProgramBinaryCheck::Mismatch:
        file.remove();
        return false;
    }

    CVxOpenGLFunctionTable& gl = *context.GL();
    context.FlushGLErrors(false);
    const GLsizei size = GLsizei(payload.size);
    gl.glProgramBinary(program, payload.format, payload.data, size);
    if (const GLenum error = gl.glGetError(); error != GL_NO_ERROR) {
        CVxMessageLogger().error("glProgramBinary() failed for program %u, size %d, format 0x%x, err = 0x%x", program,
            size, payload.format, error);
        return false;
    }
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return true;
    // A binary the driver no longer takes is stale, not broken: the program is compiled and saved over it.
    CVxMessageLogger().info("Stale program binary id=%u, size=%d, format=0x%x, log=%s", program, size, payload.format,
        programInfoLog(gl, program).c_str());
    return false;
}

void SaveQelOglProgramBinary(
    const QelOglProgramCacheDir& dir, CQelOglContext& context, const CVxByteArray& key, GLuint program)
{
    if (!dir.usable)
        return;
    const SQelOglProgramBinaryOrigin origin = originOf(context);
    CVxOpenGLFunctionTable& gl = *context.GL();
    context.FlushGLErrors(false);
    GLint size = 0;
    gl.glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
    const std::size_t offset = QelOglProgramBinaryOffset(origin);
    // A byte array holds at most INT_MAX bytes; no driver binary comes near.
    if (size <= 0 || std::size_t(size) > std::size_t(INT_MAX) - offset)
        return;

    CVxByteArray bytes = QelMakeOglProgramBinaryFile(origin, std::uint32_t(size));
    GLsizei returned = 0;
    GLenum format = 0;
    gl.glGetProgramBinary(program, size, &returned, &format, bytes.data() + offset);
    if (returned != size) {
        CVxMessageLogger().error("glGetProgramBinary() returned size %d instead of %d", returned, size);
        return;
    }
    QelStoreOglProgramBinaryFormat(bytes, origin, format);

    CVxSaveFile file(cacheFileOf(dir, context, key));
    if (!file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate)) {
        CVxMessageLogger().error(
            "Failed to create binary program cache file: %s", file.errorString().toLocal8Bit().constData());
        return;
    }
    file.write(bytes.constData(), bytes.size());
    if (!file.commit())
        CVxMessageLogger().error(
            "Failed to write data to binary program cache file: %s", file.errorString().toLocal8Bit().constData());
}

int QelOglUsableProcessorCount()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}
