/*
 * Switches the hardware encoder makers of the whole process to the defaults, to none, or to a
 * single failing one. A choice holds until the next call, and switching does not reset the count
 * of failed exports.
 */
#include "VxTestHardwareEncoders.h"

#include "HardwareEncoderTesting.h"

void VxUseTestHardwareEncoders(EVxTestHardwareEncoders encoders)
{
    switch (encoders) {
    case EVxTestHardwareEncoders::System:
        VxResetHardwareVideoEncoderMakers();
        return;
    case EVxTestHardwareEncoders::Absent:
        VxReplaceHardwareVideoEncoderMakers({});
        return;
    case EVxTestHardwareEncoders::FailingMidway: {
        // The lambda's copy of the pointer keeps the runtime alive after this function returns,
        // and all encoders made later share it.
        const std::shared_ptr<IVxHardwareEncoderRuntime> runtime = std::make_shared<CStandInEncoderRuntime>();
        VxReplaceHardwareVideoEncoderMakers(
            { [runtime](CVxFFMpegFileWriter* writer) { return std::make_unique<CFailingNvenc>(writer, runtime); } });
        return;
    }
    }
}

int VxFailedHardwareExports()
{
    return CFailingNvenc::failures();
}
