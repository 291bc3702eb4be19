#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class CTNTrack;
class CVxProjClip;

// The application's object for one clip of a track. It never keeps its SDK clip: it finds it on
// every call as the SDK track's clip at its own index in its track's list, so that it stays right
// after clips before it come and go. Getters prefer the SDK clip and fall back to the values kept
// from the last load. Owned by its track through a QSharedPointer.
//
// Threads: GUI thread only.
class CTNClip : public QObject {
    Q_OBJECT

public:
    static constexpr int kVideoClip = 0;
    static constexpr int kAudioClip = 1;

    ~CTNClip() override;

    int getClipKind() const { return m_clipKind; }
    // Null when the track is gone or does not hold this clip.
    CVxProjClip* getVxsProjClip() const;
    const QString& getFilePath() const { return m_filePath; }
    std::int64_t getInPoint() const;
    std::int64_t getOutPoint() const;
    std::int64_t getTrimIn() const;
    std::int64_t getTrimOut() const;
    // Keeps the SDK clip's times; nothing for a null clip.
    void loadFromVxsClip(const CVxProjClip* clip);

    // The media's public (cloud) path and the name shown for it; empty at first.
    const QString& getPublicPath() const { return m_publicPath; }
    void setPublicPath(const QString& path) { m_publicPath = path; }
    const QString& getDisplayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }

protected:
    CTNClip(int clipKind, const QString& path, CTNTrack* track);

private:
    int m_clipKind;
    QPointer<CTNTrack> m_track;
    QString m_filePath;
    QString m_publicPath;
    QString m_displayName;
    std::int64_t m_trimIn = 0;
    std::int64_t m_trimOut = 0;
    std::int64_t m_inPoint = 0;
    std::int64_t m_outPoint = 0;
};
