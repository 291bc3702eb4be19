#pragma once

#include "CVxFileInfo.h"
#include "CVxString.h"

#include <memory>

class CVxDirIteratorPrivate;

// A forward walk over the entries of one folder, and with Recursive of every folder below it
// (depth-first: a folder's entries follow the folder itself). Within each folder the names come in
// the order of their UTF-16 units, so that a listing is the same on every run. Symbolic links to
// folders are listed but never walked into. Only file-system folders can be listed: a resource
// path (":/...") and the empty path list nothing, and so does a folder that cannot be read.
//
//     CVxDirIterator it(folder, CVxDirIterator::ListFiles | CVxDirIterator::SkipDot | CVxDirIterator::SkipDotDot);
//     while (it.hasNext())
//         use(it.next(), it.fileInfo());
//
// An iterator is used by one thread.
class CVxDirIterator {
public:
    enum Filter : int {
        ListDirs = 0x1,
        ListFiles = 0x2,
        // Counts as ListDirs only where the walk decides whether it may leave files out early.
        ListDrives = 0x4,
        // Links are left out, except dangling ones when ListSystem is given.
        SkipLinks = 0x8,
        // With one or two of these, each one given must hold; all three together filter nothing.
        WantReadable = 0x10,
        WantWritable = 0x20,
        WantExecutable = 0x40,
        ListHidden = 0x100,
        // Entries that are neither file, folder nor link (pipes, devices), and dangling links.
        ListSystem = 0x200,
        // Folders pass even without ListDirs, and hidden folders are walked into.
        AllDirsPass = 0x400,
        SkipDot = 0x2000,
        SkipDotDot = 0x4000,
        ListAll = ListDirs | ListFiles | ListDrives,
    };
    enum Flag : int { NoIteratorFlags = 0, Recursive = 0x2 };

    // filters -1 stands for ListAll. Looks ahead to the first entry that passes.
    explicit CVxDirIterator(const CVxString& path, int filters = ListAll, int flags = NoIteratorFlags);
    ~CVxDirIterator();
    CVxDirIterator(const CVxDirIterator&) = delete;
    CVxDirIterator& operator=(const CVxDirIterator&) = delete;

    bool hasNext() const;
    // Moves to the next entry and returns its path: the folder's path as given, '/', the name. The
    // empty path once hasNext is false.
    CVxString next();
    // The entry next returned last (a default CVxFileInfo before the first next).
    CVxFileInfo fileInfo() const;

private:
    std::unique_ptr<CVxDirIteratorPrivate> d;
};
