/*
 * Plays one named animation on a skeleton and draws the result as a mesh with a small square at
 * each bone. Initialize ties the pose to the current data and looks up the wanted animation, and
 * Advance moves the time on; with valid data both go on to Pose, which evaluates the bones and
 * rebuilds the mesh. The mesh object is refilled in place, never replaced, because the MeshFilter
 * is given its bare pointer.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/assets/Material.h"
#include "engine/core/Node.h"
#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Console.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

namespace {

// Half the side of the quad drawn for each bone, in skeleton units.
constexpr float kBoneHalfSize = 0.08f;

}  // namespace

SkeletonAnimation::SkeletonAnimation() : mesh_(std::make_unique<Mesh>("Skeleton")) {
    SkipFrameCalls();  // the animation phase moves it on
}

SkeletonAnimation::~SkeletonAnimation() = default;

// Setting a known name restarts it from zero, even if it is already playing. An unknown one is
// reported and leaves the running animation untouched.
void SkeletonAnimation::SetAnimationName(const std::string& name) {
    if (name.empty()) {
        animationName_.clear();
        current_ = nullptr;
        time_ = 0;
        Pose();
        return;
    }
    if (!valid()) {
        animationName_ = name;  // checked and played once initialised
        return;
    }
    const SkeletonAnimationData* found = data_->FindAnimation(name);
    if (!found) {
        ReportUnknown(name);
        return;
    }
    animationName_ = name;
    current_ = found;
    time_ = 0;
    complete_ = false;
    Pose();
}

void SkeletonAnimation::Initialize(bool overwrite) {
    // posedData_ remembers which data the pose was built from, so a swapped asset forces a rebuild
    // even without overwrite.
    if (initialized_ && !overwrite && posedData_ == data_.get()) return;
    current_ = nullptr;
    time_ = 0;
    complete_ = false;
    posedData_ = data_.get();
    if (!data_) {
        pose_ = SkeletonPose();
        initialized_ = false;
        RebuildMesh();
        return;
    }
    pose_.Reset(*data_);
    initialized_ = true;
    // Picks up a name that was set before the data arrived. An unknown one is cleared, so the next
    // Initialize does not report it again.
    if (!animationName_.empty()) {
        current_ = data_->FindAnimation(animationName_);
        if (!current_) {
            ReportUnknown(animationName_);
            animationName_.clear();
        }
    }
    Pose();
}

Bone* SkeletonAnimation::FindBone(std::string_view name) {
    // An object that was never active has not initialised itself yet.
    if (!initialized_ && data_) Initialize(false);
    return valid() ? pose_.FindBone(name) : nullptr;
}

Vector3 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
    return node()->TransformPoint({bone.worldX, bone.worldY, 0});
}

const std::string& SkeletonAnimation::firstAtlasMaterialName() const {
    static const std::string none;
    return data_ && !data_->atlasMaterials().empty() ? data_->atlasMaterials().front() : none;
}

MeshRenderer* SkeletonAnimation::meshRenderer() const {
    return sceneObject() ? sceneObject()->GetComponent<MeshRenderer>() : nullptr;
}

void SkeletonAnimation::Advance(float seconds) {
    // A document that went away leaves nothing to pose.
    if (posedData_ && !data_) Initialize(true);
    if (!valid()) return;
    bool completed = false;
    if (current_ && !complete_) {
        time_ += seconds * timeScale;
        const float d = current_->duration;
        if (loop) {
            // With a duration of 2, moving from 1.5 by 1 gives 2.5, which wraps to 0.5. A negative
            // timeScale runs backwards: 0.5 less 1 gives -0.5, which fmod leaves negative, so 2 is
            // added to reach 1.5.
            time_ = d > 0 ? std::fmod(time_, d) : 0;
            if (time_ < 0) time_ += d;
        } else if (time_ >= d) {
            time_ = d;
            complete_ = completed = true;
        } else if (time_ < 0) {
            time_ = 0;
        }
    }
    Pose();
    // Raised last, so listeners find the final pose already in the mesh. complete_ then holds the
    // time still, so one play-through raises it once, and a looping one does not raise it.
    if (completed) onComplete_.Raise(animationName_);
}

void SkeletonAnimation::Pose() {
    if (!valid()) return;
    pose_.Play(current_, time_);
    pose_.UpdateWorldTransform(scaleX, scaleY);
    RebuildMesh();
}

void SkeletonAnimation::RebuildMesh() {
    std::vector<Vector3> vertices;
    std::vector<Color32> colours;
    std::vector<int> triangles;
    for (const Bone& b : pose_.bones()) {
        // Each bone adds four vertices, so the second starts at base 4 and its triangles are 4, 6,
        // 5 and 4, 7, 6. A bone at (1, 2) gets corners from (0.92, 1.92) to (1.08, 2.08).
        const int base = int(vertices.size());
        const float h = kBoneHalfSize;
        for (const auto& [x, y] : {std::pair{-h, -h}, {h, -h}, {h, h}, {-h, h}}) {
            vertices.push_back({b.worldX + x, b.worldY + y, 0});
            colours.push_back(skeletonColor);
        }
        for (int i : {0, 2, 1, 0, 3, 2}) triangles.push_back(base + i);
    }
    mesh_->Clear();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetColors(std::move(colours));
    mesh_->SetTriangles(std::move(triangles));
    MeshRenderer* renderer = meshRenderer();
    if (!renderer) return;
    // The atlas material, or what an override puts in its place.
    Material* drawn = atlasMaterial.get();
    for (const auto& [original, replacement] : customMaterialOverride) {
        if (original.get() == drawn && replacement) drawn = replacement.get();
    }
    // With neither an atlas material nor a replacement, the renderer keeps the material it has.
    if (drawn) renderer->SetSharedMaterial(drawn);
}

void SkeletonAnimation::OnCreate() {
    SceneObject* o = sceneObject();
    MeshFilter* filter = o->GetComponent<MeshFilter>();
    if (!filter) filter = o->AddComponent<MeshFilter>();
    filter->SetSharedMesh(mesh_.get());
    // The renderer has to exist before Initialize, which reaches RebuildMesh and sets the material
    // on it.
    if (!o->GetComponent<MeshRenderer>()) o->AddComponent<MeshRenderer>();
    Initialize(false);
}

void SkeletonAnimation::ReportUnknown(const std::string& name) const {
    Console::Error("SkeletonAnimation: no animation \"" + name + "\" on \"" +
                   std::string(sceneObject() ? sceneObject()->name() : "") + "\"");
}

void SkeletonAnimation::OnEnable() {
    if (Player* p = Player::Current()) p->System<SkeletonSystem>().Add(this);
}

void SkeletonAnimation::OnDisable() {
    if (Player* p = Player::Current()) p->System<SkeletonSystem>().Remove(this);
}

}  // namespace engine
