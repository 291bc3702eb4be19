#pragma once

// Test-only, for the tests of code above the SDK: which hardware video encoders the exports of the
// process find from now on. Call it between exports.
enum class EVxTestHardwareEncoders {
    // The machine's own checks.
    System,
    // None: every export encodes in software from the start.
    Absent,
    // NVENC over FFmpeg's software H.264 encoder, failing the third frame of every export it
    // writes (completion code 3 of a hardware compile).
    FailingMidway,
};

void VxUseTestHardwareEncoders(EVxTestHardwareEncoders encoders);
// The exports the failing NVENC failed since the process started.
int VxFailedHardwareExports();
