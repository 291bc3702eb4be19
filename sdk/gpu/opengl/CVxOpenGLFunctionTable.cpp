/*
 * Fills the function table by looking each entry up on the given context, with suffixed names as
 * the fallback. On desktop contexts a few ES entries are then pointed at local substitutes, which
 * reach the desktop calls through the table of the current group.
 */
#include "CVxOpenGLFunctionTable.h"

#include "CVxOpenGLContext.h"
#include "CVxOpenGLContextGroup.h"

#include <cstdio>

namespace {

// Desktop contexts lack the ES forms of these, or answer them differently; the substitutes find
// the table again through the calling thread's current group, since a plain function pointer
// carries no table of its own.
CVxOpenGLFunctionTable* currentTable()
{
    // Looked up at each call, so a substitute acts on the group current at that moment and does
    // nothing when there is none.
    CVxOpenGLContextGroup* group = CVxOpenGLContext::currentContextGroup();
    return group ? group->sharedFunctions() : nullptr;
}

void APIENTRY clearDepthf(GLfloat depth)
{
    if (CVxOpenGLFunctionTable* table = currentTable())
        table->glClearDepth(depth);
}

void APIENTRY depthRangef(GLfloat nearValue, GLfloat farValue)
{
    if (CVxOpenGLFunctionTable* table = currentTable())
        table->glDepthRange(nearValue, farValue);
}

void APIENTRY getShaderPrecisionFormat(GLenum, GLenum, GLint* range, GLint* precision)
{
    // The caller's range must have room for two values; the zeros carry no precision information.
    range[0] = 0;
    range[1] = 0;
    *precision = 0;
}

GLboolean APIENTRY isNonZeroName(GLuint name)
{
    // The driver is not asked: 0 is false and any other number is true, whether or not an object
    // has that name.
    return name != 0 ? GL_TRUE : GL_FALSE;
}

void APIENTRY releaseShaderCompiler() { }

} // namespace

void* CVxOpenGLFunctionTable::resolveEntryPoint(const std::function<void*(const char*)>& lookup, const char* name)
{
    if (void* entry = lookup(name))
        return entry;
    // The order decides which variant wins: if glFoo is unknown but glFooARB and glFooEXT both
    // exist, glFooARB is taken. A lookup that answers a stub for the plain name never gets here.
    for (const char* suffix : { "ARB", "OES", "EXT", "ANGLE", "NV" }) {
        char suffixed[512];
        const int length = std::snprintf(suffixed, sizeof(suffixed), "%s%s", name, suffix);
        // snprintf returns the length it needed, so 512 or more means the name was cut off and
        // must not be looked up.
        if (length < 0 || std::size_t(length) >= sizeof(suffixed))
            return nullptr;
        if (void* entry = lookup(suffixed))
            return entry;
    }
    return nullptr;
}

void* CVxOpenGLFunctionTable::resolveEntryPoint(CVxOpenGLContext* context, const char* name)
{
    return resolveEntryPoint([context](const char* candidate) { return context->getProcAddress(candidate); }, name);
}

CVxOpenGLFunctionTable::CVxOpenGLFunctionTable(CVxOpenGLContext* context)
{
#define VX_GL_RESOLVE_ENTRY(type, name) name = reinterpret_cast<type>(resolveEntryPoint(context, #name));
    VX_GL_CORE_ENTRIES(VX_GL_RESOLVE_ENTRY)
    if (!context->isOpenGLES()) {
        // Assigned after the core entries are resolved, so the substitutes replace whatever the
        // driver answered.
        glClearDepthf = clearDepthf;
        glDepthRangef = depthRangef;
        glGetShaderPrecisionFormat = getShaderPrecisionFormat;
        glIsProgram = isNonZeroName;
        glIsShader = isNonZeroName;
        glReleaseShaderCompiler = releaseShaderCompiler;
    }
    VX_GL_EXTRA_ENTRIES(VX_GL_RESOLVE_ENTRY)
    VX_GL_EXTENSION_ENTRIES(VX_GL_RESOLVE_ENTRY)
#undef VX_GL_RESOLVE_ENTRY
}
