#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A hardware video decoder device: Direct3D 11 video decoding on Windows, nothing on Linux. The
// hardware reader asks it which decoder profiles it offers and whether a profile decodes a picture
// size into a surface format. The device is made once by its user and used by one thread at a time.

enum class EVxDecodeSurfaceFormat { NV12, P010 };

class IVxHardwareDecodeDevice {
public:
    virtual ~IVxHardwareDecodeDevice() = default;

    // The decoder profiles in the device's own order, by their DXVA names ("DXVA2_ModeH264_E",
    // "D3D11_DECODER_PROFILE_HEVC_VLD_MAIN", ...).
    virtual std::vector<std::string> decoderProfiles() = 0;
    // How many decoder configurations the profile has for the size and surface format; negative when
    // the device cannot answer.
    virtual int decoderConfigCount(const std::string& profile, int width, int height, EVxDecodeSurfaceFormat format)
        = 0;
};

// Makes the device of the system's default adapter, or null where there is none.
using VxHardwareDecodeDeviceCreator = std::function<std::unique_ptr<IVxHardwareDecodeDevice>()>;

// The system's device: none on Linux, so hardware readers refuse and software decoding runs.
std::unique_ptr<IVxHardwareDecodeDevice> VxCreateHardwareDecodeDevice();

// Whether the system has a hardware decode path at all; where it has none, readers never try one.
bool VxHasHardwareDecodeBackend();
