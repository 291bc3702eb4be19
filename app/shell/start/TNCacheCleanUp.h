#pragma once

#include <QByteArrayList>
#include <QEvent>
#include <QString>

// A clean-up of the cache takes only what no draft needs: the program wrote everything in the
// cache folder, but a draft may play a file from it (a clip reversed by an earlier version, a
// downloaded cloud project's media, a material's package), and the open editor may play one that
// no draft names yet.

class CTNEngineManager;

// The documents of the bridge's timelines, each as a save of the draft would write it; none
// without a bridge. GUI thread.
QByteArrayList openTimelineDocuments(CTNEngineManager* bridge);
// Empties the cache folder but for the files that the local drafts (read now) and the documents
// name, by their paths or, for a downloaded material's package, by its id; the number of files and
// links removed.
int cleanCacheFolder(const QString& cacheFolder, const QByteArrayList& openDocuments);

// The clean-up event of the cache worker, with the documents of the timelines open when it was
// posted.
class CTNCacheCleanUpEvent : public QEvent {
public:
    CTNCacheCleanUpEvent(QEvent::Type type, QByteArrayList openDocuments)
        : QEvent(type)
        , m_openDocuments(std::move(openDocuments))
    {
    }
    const QByteArrayList& openDocuments() const { return m_openDocuments; }

private:
    QByteArrayList m_openDocuments;
};
