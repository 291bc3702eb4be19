#include "TNInstanceLock.h"

#include <QDir>
#include <QLockFile>

namespace {

constexpr int kLockWaitMs = 100;

} // namespace

QString instanceLockFolder()
{
    const QString named = qEnvironmentVariable("TMPDIR");
    return QDir::cleanPath(named.isEmpty() ? QStringLiteral("/tmp") : named);
}

STNInstanceLock takeInstanceLock(QLockFile& lock, const QString& folder)
{
    STNInstanceLock result;
    if (lock.tryLock(kLockWaitMs)) {
        result.state = ETNInstanceLock::Taken;
        return result;
    }
    // Only a lock file that is there, and not stale, belongs to another copy; every other error is
    // a file that could not be made or written.
    if (lock.error() == QLockFile::LockFailedError) {
        result.state = ETNInstanceLock::HeldByAnotherCopy;
        return result;
    }
    result.failure = lookAtFailedWrite(
        folder, 0, lock.error() == QLockFile::PermissionError ? QStringLiteral("permission denied") : QString());
    return result;
}
