#pragma once

#include "CVxByteArray.h"
#include "CVxFileDevice.h"
#include "CVxString.h"

#include <cstdint>
#include <memory>

class CVxAbstractFileEnginePrivate;

// The object under one file device that does the real work: it opens one path, reads, writes,
// seeks, reports sizes and file facts, and removes or renames the file. Engines report failures
// through their error state (a kind and a text) and their return values; they never throw.
//
// An engine belongs to one device and is used by one thread at a time; nothing in it is locked. Its
// const queries may still refresh the facts it caches and record errors.
//
// Writing an engine: derive the private state from CVxAbstractFileEnginePrivate
// (CVxAbstractFileEngine_p.h), create it in the engine's constructor and hand it to the protected
// constructor here, which takes ownership. Override the operations the engine supports; every other
// one answers with the failure value named beside it. VxCreateFileEngine (VxCreateFileEngine.h)
// chooses the engine for a path.
class CVxAbstractFileEngine {
public:
    enum FileFlag : std::uint32_t {
        OtherExec = 0x1,
        OtherWrite = 0x2,
        OtherRead = 0x4,
        GroupExec = 0x10,
        GroupWrite = 0x20,
        GroupRead = 0x40,
        UserExec = 0x100, // the current user
        UserWrite = 0x200,
        UserRead = 0x400,
        OwnerExec = 0x1000,
        OwnerWrite = 0x2000,
        OwnerRead = 0x4000,
        IsLink = 0x10000,
        IsFile = 0x20000,
        IsDirectory = 0x40000,
        IsHidden = 0x100000, // never together with IsRoot
        IsLocalDisk = 0x200000,
        Exists = 0x400000,
        IsRoot = 0x800000,
        Refresh = 0x1000000, // in a request only: forget cached facts first
        PermissionMask = 0xFFFF,
        TypeMask = 0xF0000,
        StateMask = 0xFF00000,
    };
    // A set of FileFlag bits.
    using FileFlags = std::uint32_t;

    // Any other value is answered like FilePathName (the type is fixed so that any int is a value).
    enum NameKind : int {
        FilePathName = 0,
        BaseFileName = 1,
        FolderName = 2,
        AbsoluteFileName = 3,
        AbsoluteFolderName = 4,
        LinkTargetName = 5,
    };

    enum Extension { AtEndExtension = 0, FastReadLineExtension = 1, MapExtension = 2, UnmapExtension = 3 };

    // The records of extension(): each kind reads its own option type and writes its own output type.
    struct ExtensionOption { };
    struct ExtensionReturn { };
    enum MapFlag : std::uint32_t { NoMapOptions = 0, MapPrivateCopy = 1 }; // a copy-on-write view
    struct MapExtensionOption : ExtensionOption {
        std::int64_t offset = 0;
        std::int64_t size = 0;
        std::uint32_t flags = NoMapOptions;
    };
    struct MapExtensionReturn : ExtensionReturn {
        unsigned char* address = nullptr;
    };
    struct UnmapExtensionOption : ExtensionOption {
        unsigned char* address = nullptr;
    };

    virtual ~CVxAbstractFileEngine();
    CVxAbstractFileEngine(const CVxAbstractFileEngine&) = delete;
    CVxAbstractFileEngine& operator=(const CVxAbstractFileEngine&) = delete;

    // The operations an engine overrides, in slot order. The value after each is what an engine
    // that does not override it answers.
    virtual bool open(CVxIODevice::OpenMode mode); // false
    virtual bool close(); // false
    virtual bool flush(); // false
    virtual bool syncToDisk(); // false
    virtual std::int64_t size(); // 0 (flushes first where the engine buffers)
    virtual std::int64_t pos() const; // 0
    virtual bool seek(std::int64_t pos); // false
    virtual bool isSequential() const; // false
    virtual bool remove(); // false
    virtual bool rename(const CVxString& newName); // false
    virtual bool renameOverwrite(const CVxString& newName); // false
    virtual bool setSize(std::int64_t size); // false
    virtual bool caseSensitive() const; // false
    virtual bool isRelativePath() const; // false
    virtual FileFlags fileFlags(FileFlags wanted) const; // 0
    virtual bool setPermissions(std::uint32_t permissions); // false
    virtual CVxByteArray id() const; // empty
    virtual CVxString fileName(NameKind kind) const; // empty
    virtual void setFileName(const CVxString& name); // nothing
    virtual std::int64_t read(char* data, std::int64_t maxSize); // -1
    // Reads through the next '\n' (which is stored), at most maxSize bytes; data has room for
    // maxSize + 1 bytes, since an engine may store a terminating zero. Returns the bytes the line
    // took, or -1 when nothing was read. The base reads one byte at a time through read().
    virtual std::int64_t readLine(char* data, std::int64_t maxSize);
    virtual std::int64_t write(const char* data, std::int64_t size); // -1
    virtual bool extension(Extension kind, const ExtensionOption* option = nullptr,
        ExtensionReturn* output = nullptr); // false
    virtual bool supportsExtension(Extension kind) const; // false

    CVxFileDevice::FileError error() const;
    CVxString errorString() const;
    void setError(CVxFileDevice::FileError error, const CVxString& text);
    bool atEnd() { return extension(AtEndExtension); }

protected:
    // Takes ownership of the state and sets its back pointer.
    explicit CVxAbstractFileEngine(std::unique_ptr<CVxAbstractFileEnginePrivate> state);

    CVxAbstractFileEnginePrivate& privateState() const { return *m_state; }

private:
    std::unique_ptr<CVxAbstractFileEnginePrivate> m_state;
};
