#pragma once

#include "CVxString.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// One ".zvlut" colour table read into memory: the input value of each grid position along an axis
// and the RGB byte samples, blue varying fastest in a 3D table. A file that cannot be read leaves
// the object empty (IsValid false); the reasons go to the log.
//
// Not shared; used by one thread at a time.
class CVxLutFile {
public:
    explicit CVxLutFile(const CVxString& path);

    bool IsValid() const { return !m_levels.empty(); }
    std::uint32_t GetLevelCount() const { return std::uint32_t(m_levels.size()); }
    const float* GetLevels() const { return m_levels.empty() ? nullptr : m_levels.data(); }
    // True until a load succeeds, then whether the file holds a 3D table.
    bool Is3D() const { return m_is3D; }
    std::uint32_t GetVersion() const { return m_version; }
    // 3·N³ bytes for a 3D table, 3·N for a 1D one; 64-byte aligned for the texture upload.
    const std::uint8_t* GetSamples() const { return m_samples.get(); }

private:
    struct SAlignedDelete {
        void operator()(std::uint8_t* bytes) const { ::operator delete (bytes, std::align_val_t { 64 }); }
    };
    using CSamples = std::unique_ptr<std::uint8_t, SAlignedDelete>;

    void Load();

    CVxString m_path;
    std::uint32_t m_version = 0;
    bool m_is3D = true;
    std::vector<float> m_levels;
    CSamples m_samples;
};
