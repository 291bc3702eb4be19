#include "VxcFaceModelCache.h"

#include "VxcModelFile.h"

#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex faceModelCacheMutex;
// std::map never moves its values, so the pointers handed out stay good.
std::map<std::string, CVxByteArray> faceModelCache;

} // namespace

const CVxByteArray* faceModelCacheEntry(const char* path)
{
    if (!path)
        return nullptr;
    std::lock_guard<std::mutex> lock(faceModelCacheMutex);
    const std::string key(path);
    const auto found = faceModelCache.find(key);
    if (found != faceModelCache.end())
        return &found->second;
    CVxByteArray bytes;
    if (!VxcReadModelFile(path, &bytes))
        return nullptr;
    return &faceModelCache.emplace(key, std::move(bytes)).first->second;
}

void clearFaceModelCacheForTesting()
{
    std::lock_guard<std::mutex> lock(faceModelCacheMutex);
    faceModelCache.clear();
}
