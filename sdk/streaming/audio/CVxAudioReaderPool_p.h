#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxAudioFileReaderFactory.h"

#include <list>
#include <map>
#include <utility>

class CVxWebReaderManager;

// The audio source's readers, kept open after a track slot gives them back so that the next
// segment or playback of the same file and stream skips opening and probing it again. Bounded:
// when full, the least recently used idle reader is closed to make room. Lives on the audio
// source's thread; no lock.
class CVxAudioReaderPool {
public:
    // webReaderManager is the engine's, handed to the reader factories; may be null (then web
    // playlists get no reader). The bound is 64, or VX_MAX_STREAMING_AUDIO_READER when that is
    // larger.
    explicit CVxAudioReaderPool(CVxWebReaderManager* webReaderManager);
    ~CVxAudioReaderPool();
    CVxAudioReaderPool(const CVxAudioReaderPool&) = delete;
    CVxAudioReaderPool& operator=(const CVxAudioReaderPool&) = delete;

    // An idle reader of the path and stream, else a new one (user value -1: not set up by the
    // source yet); null when the pool is full of readers in use or the file does not open.
    CVxComPtr<IVxAudioFileReader> acquireReader(
        const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex);
    // Takes back a reader of acquireReader; it stays open, idle, with its user value.
    void releaseReader(IVxAudioFileReader* reader);
    // Closes every idle reader.
    void dropIdleReaders();

    int capacity() const { return m_capacity; }
    int openReaderCount() const { return int(m_idle.size()) + m_inUseCount; }

private:
    struct SVxAudioReaderPoolEntry {
        CVxString path;
        int audioStreamIndex;
        bool inUse;
        CVxComPtr<IVxAudioFileReader> reader;
    };
    using Entries = std::list<SVxAudioReaderPoolEntry>;
    using Key = std::pair<CVxString, int>;

    bool makeFactory();
    CVxComPtr<IVxAudioFileReader> createReader(
        const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex);
    void evictLeastRecentlyUsedIdle();
    void eraseIdle(Entries::iterator entry);

    CVxWebReaderManager* const m_webReaderManager;
    CVxComPtr<IVxAudioFileReaderFactory> m_factory;
    CVxComPtr<IVxAudioFileReaderFactory> m_webFactory; // web playlists; null without a manager
    const int m_capacity;
    int m_inUseCount = 0;
    // Least recently used first.
    Entries m_entries;
    std::multimap<Key, Entries::iterator> m_idle;
    std::map<IVxAudioFileReader*, Entries::iterator> m_readers;
};
