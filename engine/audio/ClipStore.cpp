/*
 * Supplies clip samples in the mix format, decoded whole or as a stream. Whole keeps its results
 * in recent_, latest use first, with index_ pointing into that list and used_ holding the sum of
 * their bytes; Trim keeps the three in step. Stream opens a new decoder per call and caches
 * nothing. Clips that fail are remembered in failed_.
 */
#include "engine/audio/ClipStore.h"

#include "engine/audio/MixFormat.h"
#include "engine/platform/Console.h"

namespace engine {

std::int64_t ClipStore::StatedFrames(const AudioClip& clip) {
    return MixFramesFor(clip.samples(), clip.frequency());
}

void ClipStore::ReportFailure(AudioClip& clip, const std::string& reason) {
    const ObjectLife* key = clip.life().get();
    // One warning per clip, however often it is played; Trim forgets clips that are gone.
    if (failed_.contains(key)) return;
    failed_.emplace(key, Ref<AudioClip>(&clip));
    Console::Warning("AudioClip \"" + clip.name() + "\" does not decode: " + reason +
                     "; it plays as silence of its length");
}

std::shared_ptr<const DecodedClip> ClipStore::Decode(AudioClip& clip) {
    // The silent result has the stated length, so a source playing it still runs for as long as
    // the clip states.
    auto silence = [&](const std::string& reason) {
        ReportFailure(clip, reason);
        auto decoded = std::make_shared<DecodedClip>();
        decoded->frames = StatedFrames(clip);
        decoded->silent = true;
        return decoded;
    };
    std::string error;
    auto decoder = AudioDecoder::Open(clip, error);
    if (!decoder) return silence(error);
    MixStream stream(std::move(decoder));
    auto decoded = std::make_shared<DecodedClip>();
    if (!stream.ReadAll(decoded->samples)) return silence(stream.error());
    // samples holds interleaved floats: 1600 of them in stereo are 800 frames.
    decoded->frames = std::int64_t(decoded->samples.size() / kMixChannels);
    return decoded;
}

std::shared_ptr<const DecodedClip> ClipStore::Whole(AudioClip& clip) {
    const ObjectLife* key = clip.life().get();
    if (auto found = index_.find(key); found != index_.end()) {
        // splice moves the node without invalidating iterators, so index_ stays right.
        recent_.splice(recent_.begin(), recent_, found->second);
        return found->second->decoded;
    }
    auto decoded = Decode(clip);
    recent_.push_front(Entry{Ref<AudioClip>(&clip), decoded});
    index_[key] = recent_.begin();
    used_ += decoded->bytes();
    Trim();
    return decoded;
}

std::unique_ptr<MixStream> ClipStore::Stream(AudioClip& clip) {
    // A clip known to fail is not opened again.
    if (failed_.contains(clip.life().get())) return nullptr;
    std::string error;
    auto decoder = AudioDecoder::Open(clip, error);
    if (!decoder) {
        ReportFailure(clip, error);
        return nullptr;
    }
    return std::make_unique<MixStream>(std::move(decoder));
}

void ClipStore::SetBudget(std::size_t bytes) {
    budget_ = bytes;
    Trim();
}

// Drops the least recently used entries over the budget, and those whose clip
// is gone; a playing source keeps its own share of the samples meanwhile.
void ClipStore::Trim() {
    // Entries of gone clips go first, as this may free enough bytes to spare the live ones.
    for (auto it = recent_.begin(); it != recent_.end();) {
        if (it->clip) {
            ++it;
            continue;
        }
        used_ -= it->decoded->bytes();
        index_.erase(it->clip.slot());
        it = recent_.erase(it);
    }
    // At least one entry stays, so a clip larger than the whole budget is still cached after Whole
    // puts it in front.
    while (used_ > budget_ && recent_.size() > 1) {
        Entry& last = recent_.back();
        used_ -= last.decoded->bytes();
        index_.erase(last.clip.slot());
        recent_.pop_back();
    }
    std::erase_if(failed_, [](const auto& entry) { return !entry.second; });
}

}  // namespace engine
