/*
 * Holds the process's one file opener behind a mutex; opening a file copies the shared pointer
 * under the lock and then works with the copy.
 */
#include "IVxCafFile.h"

#include <mutex>

namespace {

std::mutex& openerMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IVxCafFileOpener>& installedOpener()
{
    static std::shared_ptr<IVxCafFileOpener> opener;
    return opener;
}

} // namespace

void VxInstallCafFileOpener(std::shared_ptr<IVxCafFileOpener> opener)
{
    const std::lock_guard<std::mutex> lock(openerMutex());
    installedOpener() = std::move(opener);
}

std::unique_ptr<IVxCafFile> VxOpenCafFile(const CVxString& path, std::uint32_t flags)
{
    // This reference keeps the opener alive while Open runs, even if another thread replaces it
    // meanwhile, and lets the lock go before the file work.
    std::shared_ptr<IVxCafFileOpener> opener;
    {
        const std::lock_guard<std::mutex> lock(openerMutex());
        opener = installedOpener();
    }
    if (!opener || path.isEmpty())
        return nullptr;
    std::unique_ptr<IVxCafFile> file = opener->Open(path, flags);
    if (!file || !file->IsOpen())
        return nullptr;
    return file;
}
