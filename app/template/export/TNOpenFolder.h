#pragma once

#include <QUrl>

#include <functional>

// Opens a folder with the desktop's default handler (xdg-open through Qt). Tests put a hook of
// their own in its place; null gives the desktop's back. Answers the hook it replaced.
using TNOpenFolderHook = std::function<bool(const QUrl& folder)>;
TNOpenFolderHook setOpenFolderHook(TNOpenFolderHook hook);
bool openFolder(const QString& path);
