#pragma once

#include "CVxGenericFileEngine.h"
#include "CVxPathEntry.h"

// The engine under a save file: a generic engine that, when its path is a template, first creates a
// new file with a unique name made from the template (VxTemporaryFileName_p.h), and whose close keeps
// that file open, so that the save file can go on writing to it, rename it over its target or
// remove it. A template has a run of at least six 'X' characters in its last component, or gets
// ".XXXXXX" appended. Used by one thread at a time, like every engine.
class CVxTemporaryFileEngine : public CVxGenericFileEngine {
public:
    CVxTemporaryFileEngine();
    ~CVxTemporaryFileEngine() override;

    // Sets the engine up once, before its first open. fileMode gives the permissions of the file
    // made from a template (less the process's umask).
    void initialise(const CVxString& path, unsigned fileMode, bool isTemplate);

    // Always opens for reading and writing. A template is first turned into a new, empty file,
    // created and opened in one step, so that nothing else can take its name in between.
    bool open(CVxIODevice::OpenMode mode) override;
    // Moves back to the start; the file stays open.
    bool close() override;
    // Closes for real and deletes the file; an engine set up with a template goes back to it, so
    // that its next open makes a new name beside the old one.
    bool remove() override;
    // The three below close for real first.
    bool rename(const CVxString& newName) override;
    bool renameOverwrite(const CVxString& newName) override;
    void setFileName(const CVxString& name) override;

private:
    bool openFromTemplate(CVxIODevice::OpenMode mode);

    unsigned m_fileMode = 0;
    bool m_isTemplate = false; // the path is a template still to be turned into a file name
    bool m_wasTemplate = false; // isTemplate as set up; remove puts it back
    CVxPathEntry m_template;
};
