/*
 * Turns a local path into a file URL and passes it to the hook if one is set, else to the desktop;
 * the hook is shared by the whole process.
 */
#include "TNOpenFolder.h"

#include <QDesktopServices>

namespace {

TNOpenFolderHook& openFolderHook()
{
    static TNOpenFolderHook hook;
    return hook;
}

} // namespace

TNOpenFolderHook setOpenFolderHook(TNOpenFolderHook hook)
{
    // Moving leaves the stored hook in an unspecified state, so the assignment below must follow.
    TNOpenFolderHook previous = std::move(openFolderHook());
    openFolderHook() = std::move(hook);
    return previous;
}

bool openFolder(const QString& path)
{
    const QUrl folder = QUrl::fromLocalFile(path);
    if (openFolderHook())
        return openFolderHook()(folder);
    return QDesktopServices::openUrl(folder);
}
