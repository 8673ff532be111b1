/*
 * Decodes a video file on a worker thread into a short queue of pictures and a buffer of stereo
 * sound. Callers post requests and take results under mutex_, and changed_ signals both
 * directions: work for the worker, news for those waiting. The worker opens the input, then loops:
 * it serves a reopen or a seek first, and otherwise decodes one packet at a time until the picture
 * queue is full. The codecs belong to the worker alone and are used without the lock, which is
 * released around decoding so callers are not held up by it.
 */
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/audio/MixFormat.h"

#include "engine/video/Ffmpeg.h"

namespace engine {

namespace {
// A frame counts as due from its time on; rounding of time bases is below this.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// One track's decoder with the converters its output needs; the destructor frees them all. Making
// one already calls through Ff(), so FFmpeg must have loaded before.
struct VideoDecoder::Codec {
    int stream = -1;
    AVCodecContext* context = nullptr;
    AVRational timeBase{0, 1};
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = Ff().av_frame_alloc();
    AVFrame* converted = nullptr;  // 4:2:0 planes of a file in another format
    ~Codec() {
        Ff().av_frame_free(&frame);
        if (converted) Ff().av_frame_free(&converted);
        if (scaler) Ff().sws_freeContext(scaler);
        if (resampler) Ff().swr_free(&resampler);
        if (context) Ff().avcodec_free_context(&context);
    }
};

VideoDecoder::VideoDecoder(std::string path, VideoDecoderOptions options)
    : path_(std::move(path)), options_(std::move(options)) {
    worker_ = std::thread([this] { Work(); });
}

VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        // Cancel comes before the join so that a read in progress need not run to its end; the
        // lock is needed because the worker replaces input_.
        if (input_) input_->Cancel();
        changed_.notify_all();
    }
    worker_.join();
}

VideoDecoder::State VideoDecoder::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::string VideoDecoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

VideoInfo VideoDecoder::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

// True once the last picture has been taken, whatever sound is left. A pending seek or reopen
// keeps it false, since more pictures may follow.
bool VideoDecoder::ended() const {
    std::lock_guard lock(mutex_);
    return fileEnded_ && frames_.empty() && !seekTo_ && !reopenAt_;
}

bool VideoDecoder::stalled() const {
    std::lock_guard lock(mutex_);
    return input_ && input_->stalled() && !reopenAt_;
}

// Takes the newest picture due and drops the older ones. With pictures at 0.00, 0.04 and 0.08,
// time 0.05 returns the one at 0.04 and leaves 0.08 queued. Empty means that nothing new is due or
// that a jump is pending.
std::optional<VideoFrame> VideoDecoder::TakeDue(double time) {
    std::lock_guard lock(mutex_);
    if (seekTo_ || reopenAt_) return std::nullopt;
    std::optional<VideoFrame> due;
    while (!frames_.empty() && frames_.front().time <= time + kTimeSlack) {
        due = std::move(frames_.front());
        frames_.pop_front();
    }
    // The worker is woken once half the queue is free, not for every frame:
    // each wake-up is a system call on the main thread.
    if (due && frames_.size() <= kQueueFrames / 2) changed_.notify_all();
    return due;
}

// Blocks until TakeDue can give the right picture for `time`, or until no more can come: failure,
// shutdown, end of file or a stalled input. A pending jump or the first opening keeps it waiting,
// up to the timeout.
void VideoDecoder::WaitFor(double time, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.notify_all();  // a worker waiting for room decodes on
    changed_.wait_for(lock, timeout, [&] {
        if (state_ == State::Failed || quit_) return true;
        if (seekTo_ || reopenAt_ || state_ == State::Opening) return false;
        // Checked after the pending jump, because the end or stall may belong to the position
        // being left.
        if (fileEnded_ || (input_ && input_->stalled())) return true;
        // A frame later than `time` in the queue means the one due is there too.
        return !frames_.empty() &&
               frames_.back().time + frames_.back().duration > time + kTimeSlack;
    });
}

void VideoDecoder::Recycle(std::vector<Color32> pixels) {
    std::lock_guard lock(mutex_);
    // Enough for three planes for each queued picture; buffers beyond that are simply freed.
    if (spare_.size() < kQueueFrames * 3) spare_.push_back(std::move(pixels));
}

// Only posts the request; the worker does the seek. Old pictures and sound go at once, so nothing
// from the old position is handed out meanwhile. Negative times become 0.
void VideoDecoder::Seek(double time) {
    std::lock_guard lock(mutex_);
    seekTo_ = std::max(time, 0.0);
    frames_.clear();
    audio_.clear();
    changed_.notify_all();
}

void VideoDecoder::Reopen(double time) {
    std::lock_guard lock(mutex_);
    reopenAt_ = std::max(time, 0.0);
    // The reopen carries its own position, so an earlier seek is void. One posted after this call
    // is served after the reopen.
    seekTo_.reset();
    frames_.clear();
    audio_.clear();
    if (input_) input_->Cancel();
    changed_.notify_all();
}

// Never blocks: it copies what is there, up to `frames`, and returns that count, 0 when the buffer
// is empty.
std::int64_t VideoDecoder::ReadAudio(float* stereo, std::int64_t frames) {
    std::lock_guard lock(mutex_);
    const auto n = std::min<std::int64_t>(frames, std::int64_t(audio_.size() / kMixChannels));
    std::copy_n(audio_.begin(), n * kMixChannels, stereo);
    // The worker never waits for sound to be taken: no wake-up.
    audio_.erase(audio_.begin(), audio_.begin() + n * kMixChannels);
    return n;
}

// True only when all `frames` are buffered. It also wakes on the end, failure, shutdown or a
// stall, and then returns false if the sound falls short.
bool VideoDecoder::WaitForAudio(std::int64_t frames, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    auto buffered = [&] { return std::int64_t(audio_.size() / kMixChannels); };
    if (!info_.hasAudio) return false;
    // The worker decodes past a full picture queue until the sound is there.
    audioWanted_ = frames;
    changed_.notify_all();
    const bool came = changed_.wait_for(lock, timeout, [&] {
        return buffered() >= frames || fileEnded_ || quit_ || state_ == State::Failed ||
               (input_ && input_->stalled());
    });
    audioWanted_ = 0;
    return came && buffered() >= frames;
}

std::int64_t VideoDecoder::audioBuffered() const {
    std::lock_guard lock(mutex_);
    return std::int64_t(audio_.size() / kMixChannels);
}

// Runs on the worker without the lock, which it takes only at the end to publish the new info and
// input together. The first opening and each reopen both come here, so the old codecs are dropped
// first.
bool VideoDecoder::OpenInput(std::string& error) {
    auto input = VideoInput::Open(path_, options_.faults, error);
    if (!input) return false;
    AVFormatContext* format = input->format();
    video_.reset();
    sound_.reset();
    for (AVMediaType type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
        const AVCodec* decoder = nullptr;
        const int stream = Ff().av_find_best_stream(format, type, -1, -1, &decoder, 0);
        // A missing track is no error yet: only the lack of a video track fails the open, below.
        if (stream < 0 || !decoder) continue;
        auto codec = std::make_unique<Codec>();
        codec->stream = stream;
        codec->timeBase = format->streams[stream]->time_base;
        codec->context = Ff().avcodec_alloc_context3(decoder);
        Ff().avcodec_parameters_to_context(codec->context, format->streams[stream]->codecpar);
        // Has to be set before avcodec_open2, which starts the decoding threads.
        if (type == AVMEDIA_TYPE_VIDEO) codec->context->thread_count = options_.threads;
        // The track is passed over, and the Codec frees its context as it goes out of scope.
        if (Ff().avcodec_open2(codec->context, decoder, nullptr) < 0) continue;
        (type == AVMEDIA_TYPE_VIDEO ? video_ : sound_) = std::move(codec);
    }
    if (!video_) {
        error = "video \"" + path_ + "\" has no video track that decodes";
        return false;
    }
    // Sound in any layout, sample format or rate becomes interleaved stereo floats at the mixer's
    // rate. If that cannot be set up, the video plays without sound.
    if (sound_) {
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (Ff().swr_alloc_set_opts2(&sound_->resampler, &stereo, AV_SAMPLE_FMT_FLT, kMixRate,
                                     &sound_->context->ch_layout, sound_->context->sample_fmt,
                                     sound_->context->sample_rate, 0, nullptr) < 0 ||
            Ff().swr_init(sound_->resampler) < 0) {
            sound_.reset();
        }
    }
    AVStream* stream = format->streams[video_->stream];
    VideoInfo info;
    info.width = video_->context->width;
    info.height = video_->context->height;
    const AVRational rate = Ff().av_guess_frame_rate(format, stream, nullptr);
    // Falls back to 25 frames a second when the rate is unknown, which also keeps the frame
    // duration, 1 / frameRate, finite.
    info.frameRate = rate.num > 0 ? av_q2d(rate) : 25;
    info.duration = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
    info.hasAudio = sound_ != nullptr;
    std::lock_guard lock(mutex_);
    info_ = info;
    input_ = std::move(input);
    return true;
}

// The worker's main function. The lock is held except while opening, seeking or decoding; those
// steps take mutex_ themselves, and it is not recursive, so it must be released before each of
// them.
void VideoDecoder::Work() {
    std::string error;
    const bool opened = OpenInput(error);
    std::unique_lock lock(mutex_);
    state_ = opened ? State::Ready : State::Failed;
    error_ = error;
    changed_.notify_all();
    if (!opened) return;
    while (!quit_) {
        if (reopenAt_ || seekTo_) {
            // Frames of the packet decoded while the request came are stale.
            frames_.clear();
            audio_.clear();
        }
        if (reopenAt_) {
            const double time = *reopenAt_;
            lock.unlock();
            std::string reason;
            const bool again = OpenInput(reason);
            // A newly opened file stands at its beginning, so the requested time still has to be
            // sought.
            if (again) DoSeek(time);
            lock.lock();
            reopenAt_.reset();
            fileEnded_ = false;
            // A failed reopen is final: the state becomes Failed and the worker ends.
            if (!again) {
                state_ = State::Failed;
                error_ = reason;
                input_.reset();
                changed_.notify_all();
                return;
            }
            changed_.notify_all();
            continue;
        }
        if (seekTo_) {
            const double time = *seekTo_;
            // The end reached before no longer holds, and while it stays set the loop would not
            // decode.
            fileEnded_ = false;
            lock.unlock();
            DoSeek(time);
            lock.lock();
            seekTo_.reset();
            changed_.notify_all();
            continue;
        }
        // Sound a caller waits for may lie beyond a full picture queue. Decoding goes on then,
        // letting the queue exceed kQueueFrames for a while.
        const bool soundWanted = std::int64_t(audio_.size() / kMixChannels) < audioWanted_;
        if (fileEnded_ || (frames_.size() >= kQueueFrames && !soundWanted)) {
            // Woken by requests, by room in the queue or by shutdown; the loop then checks
            // everything again, so a spurious wake-up does no harm.
            changed_.wait(lock);
            continue;
        }
        lock.unlock();
        DecodePacket();
        lock.lock();
    }
}

void VideoDecoder::DoSeek(double time) {
    AVFormatContext* format = input_->format();
    // Files need not start at 0. Callers count from the start of the video, so the offset is added
    // here and taken off again in Receive: with a start of 1.5 s, seeking to 2 s asks FFmpeg for
    // 3.5 s, or 3500000 in AV_TIME_BASE units.
    const double start =
        format->start_time != AV_NOPTS_VALUE ? double(format->start_time) / AV_TIME_BASE : 0.0;
    const auto target = std::int64_t((time + start) * AV_TIME_BASE);
    // Lands on a key frame at or before the target, as decoding cannot start between key frames.
    // What lies between the two is decoded and then dropped by way of dropBefore_.
    Ff().av_seek_frame(format, -1, target, AVSEEK_FLAG_BACKWARD);
    // Without the flush the decoders would mix frames from before the jump into the new position;
    // it also lets them take packets again after the end was signalled.
    for (Codec* codec : {video_.get(), sound_.get()})
        if (codec) Ff().avcodec_flush_buffers(codec->context);
    if (sound_) Ff().swr_init(sound_->resampler);  // drops what it held from before
    std::lock_guard lock(mutex_);
    dropBefore_ = time;
}

void VideoDecoder::DecodePacket() {
    AVPacket* packet = Ff().av_packet_alloc();
    const int code = input_->ReadPacket(packet);
    // An interrupted read is not the end of the file: fileEnded_ stays unset and Work looks at its
    // requests again.
    if (code == AVERROR_EXIT) {
        Ff().av_packet_free(&packet);
        return;
    }
    if (code < 0) {
        // The end (or a file cut short): what the decoders hold comes out.
        for (Codec* codec : {video_.get(), sound_.get()}) {
            if (!codec) continue;
            // A null packet tells the decoder that no more input comes, so it releases the frames
            // it held back for reordering.
            Ff().avcodec_send_packet(codec->context, nullptr);
            Receive(*codec);
        }
        Ff().av_packet_free(&packet);
        std::lock_guard lock(mutex_);
        // Set only after the decoders are drained, so ended() cannot turn true while last pictures
        // are still on their way.
        fileEnded_ = true;
        changed_.notify_all();
        return;
    }
    // Packets of other streams, such as subtitles or a second sound track, match neither codec and
    // are dropped.
    for (Codec* codec : {video_.get(), sound_.get()}) {
        if (codec && packet->stream_index == codec->stream &&
            Ff().avcodec_send_packet(codec->context, packet) >= 0)
            Receive(*codec);
    }
    Ff().av_packet_free(&packet);
}

void VideoDecoder::Receive(Codec& codec) {
    AVFormatContext* format = input_->format();
    const double start =
        format->start_time != AV_NOPTS_VALUE ? double(format->start_time) / AV_TIME_BASE : 0.0;
    // One packet can yield no frame or several, so frames are taken until the decoder has none
    // left.
    while (Ff().avcodec_receive_frame(codec.context, codec.frame) >= 0) {
        const std::int64_t pts = codec.frame->best_effort_timestamp;
        const double time = pts == AV_NOPTS_VALUE ? 0 : pts * av_q2d(codec.timeBase) - start;
        if (&codec == video_.get()) {
            PushPicture(codec.frame, time);
        } else {
            double skip = 0;  // seconds of this frame before a seek's target
            {
                std::lock_guard lock(mutex_);
                // For a seek to 2.0 s, a sound frame starting at 1.99 s has its first 0.01 s cut;
                // one starting at or after the target is kept whole.
                skip = std::max(dropBefore_ - time, 0.0);
            }
            PushSound(codec.frame, skip);
        }
        Ff().av_frame_unref(codec.frame);
    }
}

// Turns a decoded frame into a picture with the bottom row first, as RGBA or as three separate
// planes, and queues it. The lock is held only in short stretches, not during conversion.
void VideoDecoder::PushPicture(AVFrame* frame, double time) {
    VideoFrame picture;
    picture.time = time;
    picture.width = frame->width;
    picture.height = frame->height;
    {
        std::lock_guard lock(mutex_);
        picture.duration = 1.0 / info_.frameRate;
        // Drops a picture that ends by the target. At 25 frames a second and a target of 2.0, the
        // one at 1.96 goes, while one at 1.98 lasts until 2.02 and stays.
        if (time + picture.duration <= dropBefore_ + kTimeSlack) return;  // before a seek's target
    }
    Codec& codec = *video_;
    const int w = frame->width, h = frame->height;
    const auto source = AVPixelFormat(frame->format);
    {
        // Memory of frames already shown, so the main thread never frees a picture.
        std::lock_guard lock(mutex_);
        for (int p = 0; p < (options_.yuv420 ? 3 : 1) && !spare_.empty(); ++p) {
            picture.pixels[std::size_t(p)] = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    if (!options_.yuv420) {
        // Written bottom row first: a negative stride from the last row.
        picture.pixels[0].resize(std::size_t(w) * std::size_t(h));
        codec.scaler = Ff().sws_getCachedContext(codec.scaler, w, h, source, w, h, AV_PIX_FMT_RGBA,
                                                 SWS_BICUBIC, nullptr, nullptr, nullptr);
        // For a 4 by 3 picture writing starts at pixel (3 − 1) * 4 = 8, and each row steps back 16
        // bytes.
        std::uint8_t* rows[4] = {reinterpret_cast<std::uint8_t*>(
            picture.pixels[0].data() + std::size_t(h - 1) * std::size_t(w))};
        int strides[4] = {-w * 4};
        Ff().sws_scale(codec.scaler, frame->data, frame->linesize, 0, h, rows, strides);
    } else {
        picture.planar = true;
        const std::uint8_t* const* data = frame->data;
        const int* lines = frame->linesize;
        if (source != AV_PIX_FMT_YUV420P) {
            codec.scaler =
                Ff().sws_getCachedContext(codec.scaler, w, h, source, w, h, AV_PIX_FMT_YUV420P,
                                          SWS_BICUBIC, nullptr, nullptr, nullptr);
            if (!codec.converted) codec.converted = Ff().av_frame_alloc();
            // The converted frame keeps its buffer while the size stays the same. On a change it
            // is released first, and the format and size must be set before av_frame_get_buffer
            // can allocate.
            if (codec.converted->width != w || codec.converted->height != h) {
                Ff().av_frame_unref(codec.converted);
                codec.converted->format = AV_PIX_FMT_YUV420P;
                codec.converted->width = w;
                codec.converted->height = h;
                Ff().av_frame_get_buffer(codec.converted, 0);
            }
            Ff().sws_scale(codec.scaler, frame->data, frame->linesize, 0, h, codec.converted->data,
                           codec.converted->linesize);
            data = codec.converted->data;
            lines = codec.converted->linesize;
        }
        for (int p = 0; p < 3; ++p) {
            const int pw = VideoFrame::PlaneWidth(w, p), ph = VideoFrame::PlaneHeight(h, p);
            auto& pixels = picture.pixels[std::size_t(p)];
            pixels.resize(std::size_t(pw) * std::size_t(ph));
            for (int y = 0; y < ph; ++y) {
                // Source rows can be padded, so each step uses the line size rather than the
                // plane's width.
                const std::uint8_t* in = data[p] + std::ptrdiff_t(y) * lines[p];
                Color32* out = pixels.data() + std::size_t(ph - 1 - y) * std::size_t(pw);
                // Each sample is repeated in the three colour channels with full alpha, giving one
                // Color32 per sample.
                for (int x = 0; x < pw; ++x) out[x] = Color32(in[x], in[x], in[x], 255);
            }
        }
    }
    std::lock_guard lock(mutex_);
    frames_.push_back(std::move(picture));
    changed_.notify_all();
}

// Resamples one sound frame and appends it to audio_ without its first skipSeconds.
void VideoDecoder::PushSound(AVFrame* frame, double skipSeconds) {
    SwrContext* resampler = sound_->resampler;
    // An upper bound that includes samples the resampler still holds; `made` is the real count.
    const int room = Ff().swr_get_out_samples(resampler, frame->nb_samples);
    std::vector<float> out(std::size_t(std::max(room, 0)) * kMixChannels);
    auto* into = reinterpret_cast<std::uint8_t*>(out.data());
    const int made =
        Ff().swr_convert(resampler, &into, room,
                         const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    // Counted in output frames: at a mix rate of 48000, 0.01 s is 480.
    const auto skip = std::llround(skipSeconds * kMixRate);
    // Covers a frame wholly before the target, an empty result and a failed conversion, whose
    // count is negative.
    if (made <= skip) return;
    std::lock_guard lock(mutex_);
    audio_.insert(audio_.end(), out.begin() + std::ptrdiff_t(skip) * kMixChannels,
                  out.begin() + std::ptrdiff_t(made) * kMixChannels);
    changed_.notify_all();
}

}  // namespace engine
