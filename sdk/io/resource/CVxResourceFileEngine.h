#pragma once

#include "CVxAbstractFileEngine.h"

class CVxResourceFileEnginePrivate;

// The read-only engine under every file whose name begins with ':', over the registered resource
// bundles (VxResourceData.h). Uncompressed files are read straight from the bundle's constant
// tables; a compressed one is inflated once per open and read from that copy. Writing, removing,
// renaming, resizing and permission changes all fail.
//
// Like every engine it belongs to one file device and is used by one thread at a time.
class CVxResourceFileEngine : public CVxAbstractFileEngine {
public:
    explicit CVxResourceFileEngine(const CVxString& fileName);
    ~CVxResourceFileEngine() override;

    bool open(CVxIODevice::OpenMode mode) override;
    bool close() override;
    bool flush() override;
    std::int64_t size() override;
    std::int64_t pos() const override;
    bool seek(std::int64_t pos) override;
    bool caseSensitive() const override;
    FileFlags fileFlags(FileFlags wanted) const override;
    CVxString fileName(NameKind kind) const override;
    void setFileName(const CVxString& name) override;
    std::int64_t read(char* data, std::int64_t maxSize) override;
    // Maps the stored bytes (for a compressed file, the compressed ones), read-only; unmapping
    // does nothing.
    bool extension(Extension kind, const ExtensionOption* option = nullptr, ExtensionReturn* output = nullptr) override;
    bool supportsExtension(Extension kind) const override;

private:
    CVxResourceFileEnginePrivate& d() const;
};
