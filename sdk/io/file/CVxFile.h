#pragma once

#include "CVxFileDevice.h"

class CVxFilePrivate;

// A file named by a path. The engine follows the path: one that begins with ':' is served by the
// resource engine over the built-in resource bundles, any other by the generic engine over the file
// system (VxCreateFileEngine.h). The engine is made on first need and kept until the name changes.
// Used by one thread at a time, like every device.
class CVxFile : public CVxFileDevice {
public:
    CVxFile();
    explicit CVxFile(const CVxString& name);
    ~CVxFile() override;

    // The name as the engine holds it.
    CVxString fileName() const override;
    // Closes an open file first, with a warning; the next operation chooses the engine afresh.
    void setFileName(const CVxString& name);
    // Append adds WriteOnly and starts at the end; every other bit, Text and Truncate included,
    // goes to the engine.
    bool open(OpenMode mode) override;

    bool exists() const;
    // Closes the file and deletes it.
    bool remove();
    // Renames the file, copying it in blocks where the engine cannot rename it. An existing
    // destination is refused, unless the rename only changes the letter case of this file's name.
    bool rename(const CVxString& newName);

    // CVxFileInfo's existence test; false for an empty name.
    static bool exists(const CVxString& name);
    // Each runs on a temporary file over the (old) name, which is closed again.
    static bool remove(const CVxString& name);
    static bool rename(const CVxString& oldName, const CVxString& newName);
    static int permissions(const CVxString& name);
    static bool setPermissions(const CVxString& name, int permissions);
    using CVxFileDevice::permissions;
    using CVxFileDevice::setPermissions;

private:
    CVxFilePrivate* d_func() const;
    // The copy behind rename when the engine refuses; the file is closed and newName is free.
    bool copyTo(const CVxString& newName);
};
