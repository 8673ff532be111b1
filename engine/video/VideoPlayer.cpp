/*
 * Drives a decoder, a sound track and up to three textures from one playback clock. Open creates
 * the decoder and the track; OnUpdate then works out the time wanted, takes the frame due and
 * moves the clock no further than the frame shown allows. Seek, Reopen and Close set holdClock_,
 * which keeps the clock still until a frame covers it. playRequested_ is the wish to play, and
 * playing_ follows once the decoder is ready.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/platform/Console.h"
#include "engine/video/VideoAudioTrack.h"

namespace engine {

namespace {
// How long the simulated clock waits for the worker: the file's headers, a
// frame. A frame that does not come in that time is a stall.
constexpr auto kPacedOpen = std::chrono::seconds(10);
constexpr auto kPacedFrame = std::chrono::seconds(2);
constexpr double kSlack = 1e-6;
}  // namespace

VideoPlayer::~VideoPlayer() {
    Close();
}

bool VideoPlayer::paced() const {
    const Player* player = Player::Current();
    return player && player->options().clock == ClockMode::Simulated;
}

bool VideoPlayer::Open(const std::string& path, VideoPlayerOptions options) {
    Close();
    path_ = path;
    options_ = std::move(options);
    if (path.empty()) {
        Console::Error("VideoPlayer: no file to open");
        return false;
    }
    // Made even when no faults are asked for, because opens() reads its count from this object.
    if (!options_.faults) options_.faults = std::make_shared<VideoFaults>(VideoFaultPlan{});
    decoder_ = std::make_shared<VideoDecoder>(
        path, VideoDecoderOptions{options_.yuv420, options_.threads, options_.faults});
    sound_ = std::make_shared<VideoAudioTrack>(decoder_, paced());
    sound_->SetVolume(volume_);
    sound_->SetRate(rate_);
    if (Player* player = Player::Current()) player->System<AudioMixer>().AddInput(sound_);
    if (options_.autoStart) Play();
    return true;
}

void VideoPlayer::Close() {
    sound_.reset();  // leaves the mix
    decoder_.reset();
    shown_.reset();
    for (auto& texture : textures_) texture.reset();
    playRequested_ = playing_ = finished_ = reported_ = false;
    holdClock_ = true;
    clock_ = 0;
}

void VideoPlayer::SetPlaying(bool playing) {
    playing_ = playing;
    if (sound_) sound_->SetPlaying(playing);
}

// Only records the wish; OnUpdate starts playback once the decoder is ready. After the end it goes
// back to the start first.
void VideoPlayer::Play() {
    if (!decoder_) return;
    if (finished_) Seek(0);
    finished_ = false;
    playRequested_ = true;
}

void VideoPlayer::Pause() {
    playRequested_ = false;
    SetPlaying(false);
}

void VideoPlayer::Stop() {
    Pause();
    // The seek holds the clock, so the next updates still bring up the first frame although
    // playback is paused.
    Seek(0);
}

void VideoPlayer::Seek(std::int64_t ms) {
    if (!decoder_) return;
    clock_ = std::max<double>(double(ms) / 1000.0, 0);
    decoder_->Seek(clock_);
    if (sound_) sound_->Clear();
    finished_ = false;
    holdClock_ = true;
}

void VideoPlayer::Reopen() {
    if (!decoder_) return;
    // Goes on from the start of the frame shown, as the clock may be further into it; without a
    // frame the clock itself is used.
    clock_ = shown_ ? shown_->time : clock_;
    decoder_->Reopen(clock_);
    if (sound_) sound_->Clear();
    holdClock_ = true;
}

void VideoPlayer::SetRate(double rate) {
    // NaN and infinite rates become 1, negative ones 0.
    rate_ = std::isfinite(rate) ? std::max(rate, 0.0) : 1.0;
    if (sound_) sound_->SetRate(rate_);
}

void VideoPlayer::SetVolume(float volume) {
    // NaN is caught first because clamp would let it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (sound_) sound_->SetVolume(volume_);
}

bool VideoPlayer::isPrepared() const {
    return decoder_ && decoder_->state() == VideoDecoder::State::Ready;
}
bool VideoPlayer::failed() const {
    return decoder_ && decoder_->state() == VideoDecoder::State::Failed;
}
std::string VideoPlayer::error() const {
    return decoder_ ? decoder_->error() : std::string();
}
bool VideoPlayer::stalled() const {
    return decoder_ && decoder_->stalled();
}
std::int64_t VideoPlayer::currentTimeMs() const {
    return shown_ ? std::llround(shown_->time * 1000) : 0;
}
std::int64_t VideoPlayer::durationMs() const {
    return decoder_ ? std::llround(decoder_->info().duration * 1000) : 0;
}
int VideoPlayer::width() const {
    return decoder_ ? decoder_->info().width : 0;
}
int VideoPlayer::height() const {
    return decoder_ ? decoder_->info().height : 0;
}

Texture* VideoPlayer::texture(int plane) const {
    return plane >= 0 && plane < 3 ? textures_[std::size_t(plane)].get() : nullptr;
}

void VideoPlayer::OnDisable() {
    // playRequested_ stays set, unlike in Pause, so playback resumes by itself at the next update.
    SetPlaying(false);
}

std::string VideoPlayer::ShownBytes() const {
    if (!shown_) return {};
    VideoFrame copy;
    copy.width = shown_->width;
    copy.height = shown_->height;
    copy.planar = shown_->planar;
    // Show moved the pixels out of shown_, so they are copied back from the textures.
    for (int p = 0; p < (copy.planar ? 3 : 1); ++p)
        copy.pixels[std::size_t(p)] = textures_[std::size_t(p)]->pixels();
    return TopDownBytes(copy);
}

// The worker made the pixels ready: they move into the textures uncopied.
void VideoPlayer::Show(VideoFrame frame) {
    const int planes = frame.planar ? 3 : 1;
    for (int p = 0; p < planes; ++p) {
        const int w = frame.planar ? VideoFrame::PlaneWidth(frame.width, p) : frame.width;
        const int h = frame.planar ? VideoFrame::PlaneHeight(frame.height, p) : frame.height;
        auto& texture = textures_[std::size_t(p)];
        // A texture is kept while the size stays the same, so pointers to it change only with the
        // picture's size or after Close.
        if (!texture || texture->width() != w || texture->height() != h)
            texture = std::make_unique<Texture>(path_ + "#" + std::to_string(p), w, h);
        // The exchange returns the previous frame's pixels, which go back to the decoder for
        // reuse.
        auto old = texture->ExchangePixels(std::move(frame.pixels[std::size_t(p)]));
        if (!old.empty()) decoder_->Recycle(std::move(old));
    }
    shown_ = std::move(frame);
}

void VideoPlayer::OnUpdate() {
    if (!decoder_) return;
    const bool sim = paced();
    // The wait also ends on failure or timeout, so the state is read again below.
    if (sim && decoder_->state() == VideoDecoder::State::Opening) decoder_->WaitFor(0, kPacedOpen);
    if (decoder_->state() == VideoDecoder::State::Failed) {
        // Logged once; Close clears the flag for the next file.
        if (!reported_) Console::Error("VideoPlayer: " + decoder_->error());
        reported_ = true;
        SetPlaying(false);
        shown_.reset();
        return;
    }
    if (decoder_->state() != VideoDecoder::State::Ready) return;
    if (playRequested_ && !playing_) SetPlaying(true);
    // A paused player still shows the frame at its clock (after a seek).
    if (!playing_ && !holdClock_) return;

    // At clock 1.00 with a delta of 0.02 and rate 2 the target is 1.04; a held clock gives 1.00.
    const double target = holdClock_ ? clock_ : clock_ + Time::unscaledDeltaTimeAsDouble() * rate_;
    if (sim) decoder_->WaitFor(target, kPacedFrame);
    if (auto frame = decoder_->TakeDue(target)) Show(std::move(*frame));
    // A frame at 1.00 lasting 0.04 covers 1.00 up to 1.04. Both bounds lie kSlack earlier, so a
    // target rounded to just under 1.04 already belongs to the next frame.
    const bool covered = shown_ && target < shown_->time + shown_->duration - kSlack &&
                         target >= shown_->time - kSlack;
    if (covered) {
        clock_ = target;
        holdClock_ = false;
        return;
    }
    if (decoder_->ended()) {
        // A paused player sought past the end neither loops nor finishes.
        if (!playing_) return;
        if (options_.loop) {
            // playing_ is left set, so the loop goes on from 0 without a new Play.
            Seek(0);
            return;
        }
        SetPlaying(false);
        playRequested_ = false;
        finished_ = true;
        return;
    }
    // No frame for the clock yet: the time stops at the frame shown (or at the
    // time sought, until its frame comes).
    if (holdClock_) return;
    // With a frame at 1.00 lasting 0.04, a target of 1.50 leaves the clock at 1.04.
    if (shown_) clock_ = std::max(shown_->time, std::min(target, shown_->time + shown_->duration));
}

}  // namespace engine
