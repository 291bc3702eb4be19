#pragma once

// Whether this machine has a hardware video encoder that an export would use: the availability
// checks a file writer makes before its first export (NVENC, AMF, Quick Sync, or the kinds a test
// stands in), made now on the calling thread.
//
// Threads: any; it blocks while the vendors' encoders are tried.
bool VxHasHardwareVideoEncoder();
