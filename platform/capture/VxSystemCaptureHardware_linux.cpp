#include "VxSystemCaptureHardware.h"

#include "CVxAlsaMicrophone.h"
#include "CVxV4l2Camera.h"

namespace {

class CVxSystemCaptureHardware final : public IVxCaptureHardware {
public:
    std::vector<SVxCameraInfo> cameras() override { return CVxV4l2Camera::list(); }

    std::unique_ptr<IVxCamera> openCamera(std::size_t index) override
    {
        const std::vector<SVxCameraInfo> found = CVxV4l2Camera::list();
        if (index >= found.size())
            return nullptr;
        return CVxV4l2Camera::open(found[index].path);
    }

    std::unique_ptr<IVxMicrophone> openMicrophone(const SVxMicrophoneFormat& requested) override
    {
        return CVxAlsaMicrophone::open("default", requested);
    }
};

} // namespace

std::shared_ptr<IVxCaptureHardware> VxSystemCaptureHardware()
{
    return std::make_shared<CVxSystemCaptureHardware>();
}
