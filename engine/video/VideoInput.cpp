/*
 * Opens a video file and feeds it to FFmpeg's demuxer through read and seek callbacks. Open builds
 * the chain of file, I/O context and format context; the demuxer then calls ReadBytes and
 * SeekBytes, which share the position at_ and the length size_, while ReadPacket hands out
 * packets. An injected stall blocks the reading thread in Stall until another thread calls Cancel.
 * The cancel flag is not reset, so going on takes a new VideoInput.
 */
#include "engine/video/VideoInput.h"

#include <cstdio>

#include "engine/video/Ffmpeg.h"

namespace engine {

namespace {
constexpr int kBufferBytes = 64 * 1024;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Ff().av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

std::unique_ptr<VideoInput> VideoInput::Open(const std::string& path,
                                             std::shared_ptr<VideoFaults> faults,
                                             std::string& error) {
    if (!Ffmpeg::Load(error)) {
        error = "video \"" + path + "\" cannot be decoded: " + error;
        return nullptr;
    }
    std::unique_ptr<VideoInput> input(new VideoInput());
    // An empty plan stands in for none, so the callbacks can use faults_ without a null check.
    input->faults_ = faults ? std::move(faults) : std::make_shared<VideoFaults>(VideoFaultPlan{});
    input->faults_->CountOpen();
    const VideoFaultPlan& plan = input->faults_->plan();
    if (plan.failOpen) {
        error = "video \"" + path + "\" cannot be opened (injected)";
        return nullptr;
    }
    input->file_.reset(std::fopen(path.c_str(), "rb"));
    if (!input->file_) {
        error = "video \"" + path + "\" cannot be opened";
        return nullptr;
    }
    std::fseek(input->file_.get(), 0, SEEK_END);
    input->size_ = std::ftell(input->file_.get());
    if (plan.cutAtByte >= 0) input->size_ = std::min(input->size_, plan.cutAtByte);
    // The shared count is touched only if the plan has a stall point: with stalls = 1 the first
    // such open stalls and the next reads through.
    input->stalls_ = (plan.stallAtByte >= 0 || plan.stallAtMs >= 0) && input->faults_->TakeStall();

    auto* buffer = static_cast<std::uint8_t*>(Ff().av_malloc(kBufferBytes));
    input->io_ = Ff().avio_alloc_context(buffer, kBufferBytes, 0, input.get(),
                                         &VideoInput::ReadBytes, nullptr, &VideoInput::SeekBytes);
    input->format_ = Ff().avformat_alloc_context();
    input->format_->pb = input->io_;
    // With this flag closing the demuxer leaves io_ alone, and the destructor frees it.
    input->format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure FFmpeg frees the format context and nulls the pointer, so the destructor then has
    // only io_ to release.
    if (const int code = Ff().avformat_open_input(&input->format_, nullptr, nullptr, nullptr);
        code < 0) {
        error = "video \"" + path + "\" is not a video file (" + AvError(code) + ")";
        return nullptr;
    }
    if (const int code = Ff().avformat_find_stream_info(input->format_, nullptr); code < 0) {
        error = "video \"" + path + "\" has no readable streams (" + AvError(code) + ")";
        return nullptr;
    }
    return input;
}

VideoInput::~VideoInput() {
    if (format_) Ff().avformat_close_input(&format_);
    if (io_) {
        // Freed through io_, since FFmpeg may have replaced the buffer it was given.
        Ff().av_freep(&io_->buffer);
        Ff().avio_context_free(&io_);
    }
}

int VideoInput::Stall() {
    stalled_ = true;
    std::unique_lock lock(mutex_);
    // A Cancel that came before the wait is not lost: the predicate sees cancel_ and returns at
    // once.
    cancelled_.wait(lock, [this] { return cancel_; });
    return AVERROR_EXIT;
}

void VideoInput::Cancel() {
    std::lock_guard lock(mutex_);
    cancel_ = true;
    cancelled_.notify_all();
}

int VideoInput::ReadBytes(void* self, std::uint8_t* into, int size) {
    auto& input = *static_cast<VideoInput*>(self);
    {
        std::lock_guard lock(input.mutex_);
        if (input.cancel_) return AVERROR_EXIT;
    }
    const std::int64_t stallAt = input.faults_->plan().stallAtByte;
    std::int64_t end = input.size_;
    if (input.stalls_ && stallAt >= 0) {
        if (input.at_ >= stallAt) return input.Stall();
        // The read before the stall is shortened: with stallAt 100 and at_ 90, a large request
        // gets 10 bytes and the next one blocks.
        end = std::min(end, stallAt);
    }
    const std::int64_t n = std::min<std::int64_t>(size, end - input.at_);
    if (n <= 0) return AVERROR_EOF;
    std::fseek(input.file_.get(), long(input.at_), SEEK_SET);
    const auto read = std::int64_t(std::fread(into, 1, std::size_t(n), input.file_.get()));
    input.at_ += read;
    return read > 0 ? int(read) : AVERROR_EOF;
}

std::int64_t VideoInput::SeekBytes(void* self, std::int64_t offset, int whence) {
    auto& input = *static_cast<VideoInput*>(self);
    if (whence == AVSEEK_SIZE) return input.size_;
    std::int64_t base = 0;
    // The mask drops FFmpeg's extra flag bits from whence. Only at_ moves here; the next read
    // positions the file.
    if ((whence & 3) == SEEK_CUR) base = input.at_;
    if ((whence & 3) == SEEK_END) base = input.size_;
    const std::int64_t target = base + offset;
    if (target < 0 || target > input.size_) return -1;
    input.at_ = target;
    return target;
}

int VideoInput::ReadPacket(AVPacket* packet) {
    const int code = Ff().av_read_frame(format_, packet);
    const std::int64_t stallAtMs = faults_->plan().stallAtMs;
    if (code < 0 || !stalls_ || stallAtMs < 0 || packet->pts == AV_NOPTS_VALUE) return code;
    const AVRational base = format_->streams[packet->stream_index]->time_base;
    // Timestamps are in the stream's time base: a pts of 45000 at 1/90000 is 500 ms.
    if (Ff().av_rescale_q(packet->pts, base, AVRational{1, 1000}) < stallAtMs) return code;
    // The caller gets an error code instead of this packet, so it is released here.
    Ff().av_packet_unref(packet);
    return Stall();
}

}  // namespace engine
