#pragma once

#include "CVxAbstractFileEngine.h"

class CVxGenericFileEnginePrivate;

// The engine for ordinary paths. It works through a buffered runtime-library stream and uses the
// descriptor behind it for what the stream cannot do: size changes, syncing to disk, the device
// type, memory mapping and the file's identity. It keeps no buffer beyond the stream's own.
// Views handed out by map stay valid after close, until unmap or the engine's destruction.
class CVxGenericFileEngine : public CVxAbstractFileEngine {
public:
    // An engine without a name, for a device that needs one before it has a name.
    CVxGenericFileEngine();
    explicit CVxGenericFileEngine(const CVxString& path);
    ~CVxGenericFileEngine() override;

    bool open(CVxIODevice::OpenMode mode) override;
    bool close() override;
    bool flush() override;
    bool syncToDisk() override;
    std::int64_t size() override;
    std::int64_t pos() const override;
    bool seek(std::int64_t pos) override;
    bool isSequential() const override;
    bool remove() override;
    bool rename(const CVxString& newName) override;
    bool renameOverwrite(const CVxString& newName) override;
    bool setSize(std::int64_t size) override;
    bool caseSensitive() const override;
    bool isRelativePath() const override;
    FileFlags fileFlags(FileFlags wanted) const override;
    bool setPermissions(std::uint32_t permissions) override;
    CVxByteArray id() const override;
    CVxString fileName(NameKind kind) const override;
    void setFileName(const CVxString& name) override;
    std::int64_t read(char* data, std::int64_t maxSize) override;
    std::int64_t readLine(char* data, std::int64_t maxSize) override;
    std::int64_t write(const char* data, std::int64_t size) override;
    bool extension(Extension kind, const ExtensionOption* option = nullptr, ExtensionReturn* output = nullptr) override;
    bool supportsExtension(Extension kind) const override;

protected:
    CVxGenericFileEnginePrivate& state() const;

    // Opens the stream over a descriptor open for reading and writing, which the engine then owns
    // (and closes when this fails). The file is not emptied, whatever the mode says.
    bool openDescriptor(int descriptor, CVxIODevice::OpenMode mode);
    // A view of size bytes at offset; a range that is not wholly inside the file is refused.
    unsigned char* map(std::int64_t offset, std::int64_t size, std::uint32_t flags);
    bool unmap(unsigned char* address);
    // Unmaps every view; one that cannot be unmapped keeps its failure in the error state and is
    // forgotten.
    void unmapAll();

private:
    // Closes a stream still open and sets the state up for the mode; answers the mode with the
    // flags it implies.
    CVxIODevice::OpenMode beginOpen(CVxIODevice::OpenMode mode);
    bool openStream(const char* streamMode);
    bool finishOpen();
    // Flushes on a change of direction, then checks that there is a stream and that size is not
    // negative.
    bool beginTransfer(int command, std::int64_t size);
    // Refreshes the cached metadata for the wanted flags when needed; true when the path exists.
    bool queryMetaData(std::uint32_t wanted) const;
    CVxString absoluteName() const;
};
