#pragma once

#include "CVxOpenGLFunctionTable.h"
#include "VxOpenGLCapabilityWords.h"

class CVxOpenGLContext;

// One context's handle to its share group's function table. It owns nothing: deleting it leaves
// the table to the group.
class CVxOpenGLFunctions {
public:
    // Takes the group's table when the context belongs to the calling thread's current share
    // group; otherwise holds none, with a warning, and every query answers false.
    explicit CVxOpenGLFunctions(CVxOpenGLContext* context);

    // Whether any bit of the mask is set; the word is computed on first use, on the calling
    // thread's current context.
    bool hasExtensionFlag(std::int32_t mask) const;
    bool hasFeatureFlag(std::int32_t mask) const;
    // The whole words, computed as above; 0 without a table.
    std::int32_t extensionWord() const;
    std::int32_t featureWord() const;

    // Null when made for a context outside the current group.
    CVxOpenGLFunctionTable* table() const { return m_table; }
    CVxOpenGLFunctionTable* operator->() const { return m_table; }

private:
    CVxOpenGLFunctionTable* m_table = nullptr;
};
