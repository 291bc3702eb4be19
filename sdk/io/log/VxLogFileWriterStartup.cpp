// Makes the log file writer the logger's file sink before main, and takes it away at exit. Like the
// other start-up objects it is linked as an object into every program that links sdk_io, since
// nothing refers to it.
#include "CVxLogFileWriter.h"
#include "CVxMessageLogger.h"

namespace {

const struct SLogFileSinkInstaller {
    SLogFileSinkInstaller() { VxSetLogFileSink(VxWriteLogFileRecord); }
    ~SLogFileSinkInstaller() { VxSetLogFileSink(nullptr); }
} kLogFileSinkInstaller;

} // namespace
