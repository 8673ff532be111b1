/*
 * Reads a skeleton document into bones, animations and atlas names, and samples the resulting
 * timelines. FromText checks the bones first, resolves their parents by name, and reorders them so
 * that a parent precedes its children. Animations come after that, because their timelines store
 * the reordered bone indices. Any failure returns null and discards what was read so far, so
 * callers get a whole skeleton or none.
 */
#include "engine/assets/SkeletonData.h"

#include <algorithm>
#include <unordered_map>

#include "engine/assets/JsonPayload.h"

namespace engine {

namespace jp = json_payload;
using nlohmann::json;

namespace {

// Accepts a pair or one number: [2, 3] scales x by 2 and y by 3, while 2 scales both axes by 2.
// Without the member the scale keeps its default of 1.
bool ReadScale(const json& bone, SkeletonBoneData& out) {
    const auto it = bone.find("scale");
    if (it == bone.end()) return true;
    if (it->is_array()) {
        if (it->size() != 2) return false;
        return jp::Number((*it)[0], out.scaleX) && jp::Number((*it)[1], out.scaleY);
    }
    if (!jp::Number(*it, out.scaleX)) return false;
    out.scaleY = out.scaleX;
    return true;
}

std::optional<BoneProperty> PropertyNamed(std::string_view name) {
    if (name == "x") return BoneProperty::X;
    if (name == "y") return BoneProperty::Y;
    if (name == "rotation") return BoneProperty::Rotation;
    return std::nullopt;
}

}  // namespace

// Holds the first value before the first key and the last value after the last one. Between keys
// it interpolates: with keys (0, 10) and (2, 30), time 0.5 is a quarter of the way and gives 15.
// The keys must be sorted by time, as FromText leaves them.
float SkeletonTimeline::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above ensure that it exists and has a
    // key before it, so stepping back by one is valid.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const SkeletonKey& k) { return t < k.time; });
    const SkeletonKey& b = *next;
    const SkeletonKey& a = *(next - 1);
    const float span = b.time - a.time;
    return span <= 0 ? b.value : a.value + (b.value - a.value) * ((time - a.time) / span);
}

std::unique_ptr<SkeletonData> SkeletonData::FromPayload(std::string name,
                                                        std::span<const std::uint8_t> payload,
                                                        std::string& error) {
    return FromText(std::move(name),
                    std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()),
                    error);
}

std::unique_ptr<SkeletonData> SkeletonData::FromText(std::string name, std::string_view text,
                                                     std::string& error) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto root = jp::Parse(std::span(bytes, text.size()), error);
    if (!root) return nullptr;
    // Sets the reason and yields a typed null, so each check can report and leave in one
    // statement.
    const auto fail = [&error](std::string reason) {
        error = std::move(reason);
        return std::unique_ptr<SkeletonData>();
    };
    auto data = std::make_unique<SkeletonData>(std::move(name));
    if (!root->is_object()) return fail("a skeleton is a JSON object");

    // Bones in document order first, parents resolved by name.
    const auto bonesIt = root->find("bones");
    if (bonesIt == root->end() || !bonesIt->is_array() || bonesIt->empty()) {
        return fail("a skeleton needs a non-empty \"bones\" array");
    }
    // These lists and the indices in byName follow document order; newIndex below translates them
    // to the final order.
    std::vector<SkeletonBoneData> doc;
    std::vector<std::string> parentNames;
    std::unordered_map<std::string, int> byName;
    for (const json& b : *bonesIt) {
        SkeletonBoneData bone;
        std::string parent;
        // Accepted bones are all pushed to doc, so its size is the zero-based position of the bone
        // being read.
        if (!b.is_object() || !jp::String(b, "name", bone.name) || bone.name.empty()) {
            return fail("bone " + std::to_string(doc.size()) + " has no name");
        }
        if (!jp::String(b, "parent", parent) || !jp::Number(b, "x", bone.x) ||
            !jp::Number(b, "y", bone.y) || !jp::Number(b, "rotation", bone.rotation) ||
            !ReadScale(b, bone)) {
            return fail("bone \"" + bone.name + "\" has a member that is not a number");
        }
        // Runs before the push, so the stored number is the index this bone is about to get. Names
        // must be unique because parents and animation keys refer to bones by name.
        if (!byName.emplace(bone.name, int(doc.size())).second) {
            return fail("duplicate bone name \"" + bone.name + "\"");
        }
        doc.push_back(std::move(bone));
        parentNames.push_back(std::move(parent));
    }
    // A second pass, once all names are known, lets a child stand before its parent in the
    // document. An empty parent name leaves -1, a root.
    std::vector<int> parentOf(doc.size(), -1);
    for (size_t i = 0; i < doc.size(); ++i) {
        if (parentNames[i].empty()) continue;
        const auto it = byName.find(parentNames[i]);
        if (it == byName.end()) {
            return fail("bone \"" + doc[i].name + "\" has an unknown parent \"" + parentNames[i] +
                        "\"");
        }
        parentOf[i] = it->second;
    }
    // Parents first: walk up from each bone to the first placed ancestor.
    enum State : char { Unseen, Walking, Placed };
    // Each walk ends with its whole chain Placed, so meeting a Walking bone means the current walk
    // has come back to itself: a cycle.
    std::vector<State> state(doc.size(), Unseen);
    std::vector<int> newIndex(doc.size(), -1);
    std::vector<int> chain;
    // The chain is gathered from child to ancestor and placed in reverse. If the document lists
    // hand, arm, root, each the child of the next, the first walk collects all three and places
    // root at 0, arm at 1 and hand at 2. The later walks then stop at once, since their bones are
    // Placed.
    for (size_t i = 0; i < doc.size(); ++i) {
        chain.clear();
        for (int b = int(i); b >= 0 && state[size_t(b)] != Placed; b = parentOf[size_t(b)]) {
            if (state[size_t(b)] == Walking) {
                return fail("bone \"" + doc[size_t(b)].name + "\" is its own ancestor");
            }
            state[size_t(b)] = Walking;
            chain.push_back(b);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            SkeletonBoneData bone = doc[size_t(*it)];
            const int p = parentOf[size_t(*it)];
            // The parent was placed either earlier in this loop or by a previous walk, so its new
            // index is already set.
            bone.parent = p < 0 ? -1 : newIndex[size_t(p)];
            newIndex[size_t(*it)] = int(data->bones_.size());
            state[size_t(*it)] = Placed;
            data->bones_.push_back(std::move(bone));
        }
    }

    const auto animsIt = root->find("animations");
    if (animsIt != root->end()) {
        if (!animsIt->is_array()) return fail("\"animations\" is not an array");
        for (const json& a : *animsIt) {
            SkeletonAnimationData anim;
            if (!a.is_object() || !jp::String(a, "name", anim.name) || anim.name.empty()) {
                return fail("an animation has no name");
            }
            if (!jp::Number(a, "duration", anim.duration) || anim.duration < 0) {
                return fail("animation \"" + anim.name + "\" has a bad duration");
            }
            // The animation being read joins the list only at the end of the loop body, so this
            // compares it with earlier ones alone.
            if (data->FindAnimation(anim.name)) {
                return fail("duplicate animation name \"" + anim.name + "\"");
            }
            const auto keysIt = a.find("keys");
            if (keysIt != a.end()) {
                if (!keysIt->is_object()) {
                    return fail("animation \"" + anim.name + "\" keys are not an object");
                }
                for (const auto& [boneName, props] : keysIt->items()) {
                    const auto b = byName.find(boneName);
                    if (b == byName.end()) {
                        return fail("animation \"" + anim.name + "\" keys a missing bone \"" +
                                    boneName + "\"");
                    }
                    if (!props.is_object()) {
                        return fail("animation \"" + anim.name + "\" bone \"" + boneName +
                                    "\" keys are not an object");
                    }
                    for (const auto& [propName, keys] : props.items()) {
                        const auto property = PropertyNamed(propName);
                        if (!property || !keys.is_array()) {
                            return fail("animation \"" + anim.name + "\" bone \"" + boneName +
                                        "\" has a bad key list \"" + propName + "\"");
                        }
                        // byName gives the document position, while the timeline needs the index
                        // into bones_.
                        SkeletonTimeline timeline{newIndex[size_t(b->second)], *property, {}};
                        for (const json& k : keys) {
                            SkeletonKey key;
                            if (!k.is_array() || k.size() != 2 || !jp::Number(k[0], key.time) ||
                                !jp::Number(k[1], key.value)) {
                                return fail("animation \"" + anim.name + "\" bone \"" + boneName +
                                            "\" has a key that is not [time, value]");
                            }
                            timeline.keys.push_back(key);
                        }
                        // Keys may come in any order. The stable sort keeps keys of equal time as
                        // written, which makes a jump possible: with [0, 0], [1, 0], [1, 5], [2,
                        // 5] the value is 0 just before time 1 and 5 from there on.
                        std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                                         [](const SkeletonKey& x, const SkeletonKey& y) {
                                             return x.time < y.time;
                                         });
                        // An empty list is dropped, so no timeline exists whose Sample would give
                        // 0 in place of the rest value.
                        if (!timeline.keys.empty()) anim.timelines.push_back(std::move(timeline));
                    }
                }
            }
            data->animations_.push_back(std::move(anim));
        }
    }

    const auto atlasIt = root->find("atlases");
    if (atlasIt != root->end()) {
        if (!atlasIt->is_array()) return fail("\"atlases\" is not an array");
        for (const json& m : *atlasIt) {
            if (!m.is_string()) return fail("an atlas material name is not a string");
            data->atlases_.push_back(m.get<std::string>());
        }
    }
    return data;
}

// The result indexes bones(), parents first, and matches SkeletonTimeline::bone; it is not the
// position in the document.
int SkeletonData::FindBoneIndex(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return int(i);
    }
    return -1;
}

// The pointer refers into this object's own list, so it must not outlive the SkeletonData.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

}  // namespace engine
