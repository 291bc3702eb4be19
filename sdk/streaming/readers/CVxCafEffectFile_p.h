#pragma once

#include "CVxCafFile.h"
#include "IVxCafFile.h"

#include <memory>

// A CAF file as the effect framework sees it (IVxCafFile). Used by one thread at a time.
class CVxCafEffectFile : public IVxCafFile {
public:
    CVxCafEffectFile(const CVxString& path, std::uint32_t openFlags);

    bool IsOpen() const override;
    std::int32_t PlayMode() const override;
    std::uint32_t FrameCount() const override;
    std::int32_t Width() const override;
    std::int32_t Height() const override;
    SVxRational PixelAspectRatio() const override;
    SVxRational FrameRate() const override;
    std::optional<SVxCafLoopRange> LoopRange() const override;
    SVxCafFrames DecodeFrame(std::uint32_t index) override;

private:
    CVxCafFile m_file;
};

// Opens CAF files for the effect framework; any thread.
class CVxCafEffectFileOpener : public IVxCafFileOpener {
public:
    std::unique_ptr<IVxCafFile> Open(const CVxString& path, std::uint32_t flags) override;
};
