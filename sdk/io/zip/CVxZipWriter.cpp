#include "CVxZipWriter.h"

#include "CVxMessageLogger.h"
#include "CVxZipWriter_p.h"
#include "VxZipFileStatus_p.h"

#include <limits>

namespace {

// Few large writes for many small entries, in constant memory.
constexpr std::size_t kOutputBufferSize = 256 * 1024;
constexpr std::int64_t kLargestOffset = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kMostEntries = std::numeric_limits<std::uint16_t>::max();

} // namespace

CVxZipWriterPrivate::CVxZipWriterPrivate(const CVxString& archivePath, CVxIODevice::OpenMode mode)
    : archivePath(archivePath)
    , file(new CVxSaveFile(archivePath))
{
    if (file->open(mode))
        startOutput();
    else
        status = VxZipFileStatus<CVxZipWriter>(file->error(), CVxFileDevice::WriteError, CVxZipWriter::FileWriteError);
}

void CVxZipWriterPrivate::startOutput()
{
    output.reset(new CVxPatchableOutput(*file, 0, kOutputBufferSize));
}

bool CVxZipWriterPrivate::beginEntry(const char* member)
{
    if (closed) {
        CVxMessageLogger().warning("%s: Archive already closed", member);
        return false;
    }
    if (lost)
        return false;
    if (!file->isOpen()) {
        if (!file->open(CVxIODevice::WriteOnly)) {
            CVxMessageLogger().warning() << member << ": Failed to open " << archivePath;
            fail(CVxZipWriter::FileOpenError);
            return false;
        }
        status = CVxZipWriter::NoError;
        startOutput();
    }
    if (records.size() >= kMostEntries || output->end() > kLargestOffset) {
        failTooLarge();
        return false;
    }
    return true;
}

void CVxZipWriterPrivate::fail(CVxZipWriter::Status newStatus)
{
    status = newStatus;
    lost = true;
}

void CVxZipWriterPrivate::failTooLarge()
{
    CVxMessageLogger().warning() << "CVxZipWriter: " << archivePath
                                 << " needs more than the 4 GiB or 65535 entries of a zip archive";
    fail(CVxZipWriter::FileError);
}

void CVxZipWriterPrivate::writeDirectory()
{
    const std::int64_t start = output->end();
    for (const SVxZipFileHeader& record : records) {
        unsigned char header[SVxZipCentralFileHeader::Size];
        record.h.toBytes(header);
        output->append(header, sizeof header);
        output->append(record.fileName.constData(), std::size_t(record.fileName.size()));
    }
    const std::int64_t size = output->end() - start;
    if (start > kLargestOffset || size > kLargestOffset) {
        failTooLarge();
        return;
    }
    SVxZipEndOfDirectory end;
    end.entriesOnThisDisk = std::uint16_t(records.size());
    end.totalEntries = std::uint16_t(records.size());
    end.directorySize = std::uint32_t(size);
    end.directoryOffset = std::uint32_t(start);
    unsigned char bytes[SVxZipEndOfDirectory::Size];
    end.toBytes(bytes);
    output->append(bytes, sizeof bytes);
    if (!output->flush()) {
        CVxMessageLogger().warning() << "CVxZipWriter::close: Failed to write to " << archivePath;
        fail(CVxZipWriter::FileWriteError);
    }
}

void CVxZipWriterPrivate::finish()
{
    closed = true;
    if (!file->isOpen())
        return;
    if (!lost)
        writeDirectory();
    if (!lost && !file->commit()) {
        CVxMessageLogger().warning() << "CVxZipWriter::close: Failed to save " << archivePath << ": "
                                     << file->errorString();
        fail(CVxZipWriter::FileWriteError);
    }
    // A lost archive goes with its temporary file; an older archive stays as it was.
    output.reset();
    file.reset();
}

CVxZipWriter::CVxZipWriter(const CVxString& archivePath, CVxIODevice::OpenMode mode)
    : d(new CVxZipWriterPrivate(archivePath, mode))
{
}

CVxZipWriter::~CVxZipWriter()
{
    close();
}

CVxZipWriter::Status CVxZipWriter::status() const
{
    return d->status;
}

void CVxZipWriter::close()
{
    if (!d->closed)
        d->finish();
}
