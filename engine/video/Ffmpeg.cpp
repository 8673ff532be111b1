#include "engine/video/Ffmpeg.h"

#include <dlfcn.h>

#include <vector>

namespace engine {

namespace {

struct Loaded {
    Ffmpeg api;
    std::string error;
};

Loaded Open() {
    Loaded loaded;
    // Each library after the ones it needs, by the major version the headers were built for.
    const std::string libraries[] = {
        "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
        "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
        "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
        "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
        "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
    };
    std::vector<void*> handles;
    for (const auto& library : libraries) {
        // Kept for the life of the process, like a linked library.
        void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = ::dlerror();
            loaded.error = "FFmpeg cannot be loaded: " + std::string(reason ? reason : library);
            return loaded;
        }
        handles.push_back(handle);
    }
    auto find = [&](const char* name) -> void* {
        for (void* handle : handles) {
            if (void* symbol = ::dlsym(handle, name)) return symbol;
        }
        if (loaded.error.empty()) loaded.error = std::string("FFmpeg has no ") + name;
        return nullptr;
    };
#define GC_FFMPEG_FIND(name) loaded.api.name = reinterpret_cast<decltype(&::name)>(find(#name));
    GC_FFMPEG_FUNCTIONS(GC_FFMPEG_FIND)
#undef GC_FFMPEG_FIND
    // The player logs the reason a file fails; FFmpeg's own lines would repeat it.
    if (loaded.error.empty()) loaded.api.av_log_set_level(AV_LOG_FATAL);
    return loaded;
}

const Loaded& Instance() {
    static const Loaded loaded = Open();
    return loaded;
}

}  // namespace

const Ffmpeg* Ffmpeg::Load(std::string& error) {
    const Loaded& loaded = Instance();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

const Ffmpeg& Ff() {
    return Instance().api;
}

}  // namespace engine
