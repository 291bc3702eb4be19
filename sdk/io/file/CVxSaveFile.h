#pragma once

#include "CVxFileDevice.h"

#include <memory>

class CVxFileInfo;
class CVxSaveFilePrivate;
class CVxTemporaryFileEngine;

// A file written through a temporary file beside its target. commit puts the temporary file in
// place of the target in one rename, so readers of the target never see a half-written file; it
// does so only when every write, the flush, the close and the sync to disk went well, and otherwise
// removes the temporary file and leaves the target exactly as it was. A target that is a symbolic
// link is followed: the file it leads to is replaced and the link stays a link.
//
// Only commit or the destructor ends an open save file; a save file destroyed without commit
// removes its temporary file. Used by one thread at a time, like every device.
class CVxSaveFile : public CVxFileDevice {
public:
    explicit CVxSaveFile(const CVxString& name);
    ~CVxSaveFile() override;

    // The name given, not the one that commit replaces.
    CVxString fileName() const override;
    // Names the temporary file of the next open "<file commit replaces><suffix>", where the suffix
    // ends in a run of six or more 'X' that become letters. A caller that must later tell its own
    // temporary files from the other files beside the target gives a suffix that only it uses;
    // without one the name is "<file commit replaces>.XXXXXX".
    void setTemporaryNameSuffix(const CVxString& suffix);
    // Opens a new temporary file for writing (WriteOnly, with Truncate or Text as wished); reading
    // and appending are refused.
    bool open(OpenMode mode) override;
    // Logs an error record and keeps the file open: commit is the way to finish.
    void close() override;
    // Replaces the target; afterwards, whatever the result, the save file is closed.
    bool commit();

protected:
    // Refuses every write after the first that failed, so that commit discards the data.
    std::int64_t writeData(const char* data, std::int64_t size) override;
    // The engine behind each new temporary file, set up by open. Tests give one that fails on
    // demand.
    virtual std::unique_ptr<CVxTemporaryFileEngine> makeTemporaryEngine() const;

private:
    CVxSaveFilePrivate* d_func() const;
    // The file that commit replaces: the target, or where its links lead. False, with the error
    // set, when the links lead nowhere that can be named.
    bool findFinalTarget(const CVxFileInfo& target, CVxFileInfo& final);
    void refuseOpen(FileError code, const char* text, bool keepAsWriteError);
    // Removes the temporary file and forgets the engine.
    void discard();
};
