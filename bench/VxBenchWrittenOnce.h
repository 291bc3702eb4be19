#pragma once

// The media of a row family, written by write on first use and kept to the end of the run; null
// when they cannot be written. One set per Media type.
template <typename Media> const Media* benchWrittenOnce(bool (*write)(const Media&))
{
    static const Media media;
    static const bool written = write(media);
    return written ? &media : nullptr;
}
