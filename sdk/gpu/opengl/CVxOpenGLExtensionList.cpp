/*
 * Reads the extension names of the current context into a set, choosing the query by the kind and
 * version of the context.
 */
#include "CVxOpenGLExtensionList.h"

#include "CVxMessageLogger.h"
#include "CVxOpenGLContext.h"
#include "VxOpenGL.h"
#include "VxOpenGLDriverLock.h"

CVxOpenGLExtensionList::CVxOpenGLExtensionList()
    : m_names(8)
{
    CVxOpenGLContext* context = CVxOpenGLContext::currentContext();
    if (!context) {
        CVxMessageLogger().warning("No OpenGL ontext!");
        return;
    }
    // The list is read before the context's function table exists.
    const CVxOpenGLDriverLock lock;
    // An ES 3.2 context takes this branch, as does desktop 2.1; desktop 4.6 goes on to the indexed
    // query, because core profiles no longer answer GL_EXTENSIONS through glGetString.
    if (context->isOpenGLES() || context->majorVersion() < 3) {
        const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (!all)
            return;
        for (const CVxByteArray& name : CVxByteArray(all).split(' ')) {
            // A trailing or doubled space makes split yield empty pieces, which are not names.
            if (!name.isEmpty())
                m_names.insert(name);
        }
        return;
    }
    // Bounded, since a lost context may keep answering an error.
    for (int drained = 0; drained < 64 && glGetError() != GL_NO_ERROR; ++drained) { }
    const auto getStringi = reinterpret_cast<PFNGLGETSTRINGIPROC>(context->getProcAddress("glGetStringi"));
    if (!getStringi)
        return;
    // Starts at 0 because a failed glGetIntegerv leaves it untouched; the loop then adds nothing.
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        m_names.insert(CVxByteArray(reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, GLuint(i)))));
}

CVxOpenGLExtensionList::CVxOpenGLExtensionList(std::initializer_list<const char*> names)
    : m_names(8)
{
    for (const char* name : names)
        m_names.insert(CVxByteArray(name));
}
