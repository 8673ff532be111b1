#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine {

// The FFmpeg functions the video player calls, by library.
#define GC_FFMPEG_FUNCTIONS(F)       \
    F(av_find_best_stream)           \
    F(av_frame_alloc)                \
    F(av_frame_free)                 \
    F(av_frame_get_buffer)           \
    F(av_frame_unref)                \
    F(av_freep)                      \
    F(av_guess_frame_rate)           \
    F(av_log_set_level)              \
    F(av_malloc)                     \
    F(av_packet_alloc)               \
    F(av_packet_free)                \
    F(av_packet_unref)               \
    F(av_read_frame)                 \
    F(av_rescale_q)                  \
    F(av_seek_frame)                 \
    F(av_strerror)                   \
    F(avcodec_alloc_context3)        \
    F(avcodec_flush_buffers)         \
    F(avcodec_free_context)          \
    F(avcodec_open2)                 \
    F(avcodec_parameters_to_context) \
    F(avcodec_receive_frame)         \
    F(avcodec_send_packet)           \
    F(avformat_alloc_context)        \
    F(avformat_close_input)          \
    F(avformat_find_stream_info)     \
    F(avformat_open_input)           \
    F(avio_alloc_context)            \
    F(avio_context_free)             \
    F(swr_alloc_set_opts2)           \
    F(swr_convert)                   \
    F(swr_free)                      \
    F(swr_get_out_samples)           \
    F(swr_init)                      \
    F(sws_freeContext)               \
    F(sws_getCachedContext)          \
    F(sws_scale)

// FFmpeg opened on the first video instead of at process start: its
// libraries and the ones they need are about a hundred shared objects, which
// cost start-up more than everything else the client does before its scripts.
struct Ffmpeg {
#define GC_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    GC_FFMPEG_FUNCTIONS(GC_FFMPEG_POINTER)
#undef GC_FFMPEG_POINTER

    // Thread-safe; the libraries open once per process. None, with the reason,
    // when a library or one of the functions is missing.
    static const Ffmpeg* Load(std::string& error);
};

// The table of a successful Load (the video code asks for it only after one).
const Ffmpeg& Ff();

}  // namespace engine
