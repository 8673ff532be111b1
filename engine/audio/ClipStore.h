#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/MixStream.h"
#include "engine/core/Ref.h"

namespace engine {

// A clip decoded whole in the mix format, or the silence standing for it.
struct DecodedClip {
    std::vector<float> samples;  // interleaved stereo; empty when silent
    std::int64_t frames = 0;
    bool silent = false;
    std::size_t bytes() const { return samples.size() * sizeof(float); }
};

// Where sources get their samples: short clips decoded whole once and kept
// within a memory budget (least recently used dropped first), long ones as
// streams. A clip that does not decode is reported once and plays as silence
// of the length its header states.
class ClipStore {
  public:
    static constexpr double kWholeSeconds = 10;
    static constexpr std::size_t kDefaultBudget = std::size_t(64) << 20;

    explicit ClipStore(std::size_t budget = kDefaultBudget) : budget_(budget) {}

    static bool DecodesWhole(const AudioClip& clip) { return clip.length() <= kWholeSeconds; }
    // The clip's stated length in frames of the mix rate.
    static std::int64_t StatedFrames(const AudioClip& clip);

    std::shared_ptr<const DecodedClip> Whole(AudioClip& clip);
    // Null when the stream cannot start (reported; play the stated silence).
    std::unique_ptr<MixStream> Stream(AudioClip& clip);
    void ReportFailure(AudioClip& clip, const std::string& reason);

    void SetBudget(std::size_t bytes);
    std::size_t budget() const { return budget_; }
    std::size_t bytesUsed() const { return used_; }
    bool IsCached(const AudioClip& clip) const { return index_.contains(clip.life().get()); }

  private:
    struct Entry {
        Ref<AudioClip> clip;
        std::shared_ptr<const DecodedClip> decoded;
    };
    std::shared_ptr<const DecodedClip> Decode(AudioClip& clip);
    void Trim();

    std::size_t budget_;
    std::size_t used_ = 0;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<const ObjectLife*, std::list<Entry>::iterator> index_;
    std::unordered_map<const ObjectLife*, Ref<AudioClip>> failed_;
};

}  // namespace engine
