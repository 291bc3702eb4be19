#pragma once

#include "CVxByteArray.h"

#include <initializer_list>
#include <unordered_set>

// The extension names of a context, read once. Desktop contexts of version 3 and up list them
// with glGetStringi; ES contexts and older desktop ones in one GL_EXTENSIONS string.
class CVxOpenGLExtensionList {
public:
    // The names of the calling thread's current context; empty, with a warning, without one.
    CVxOpenGLExtensionList();
    // Exactly these names.
    CVxOpenGLExtensionList(std::initializer_list<const char*> names);

    bool contains(const CVxByteArray& name) const { return m_names.count(name) != 0; }
    bool contains(const char* name) const { return contains(CVxByteArray(name)); }
    const std::unordered_set<CVxByteArray>& names() const { return m_names; }

private:
    std::unordered_set<CVxByteArray> m_names;
};
