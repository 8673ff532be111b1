#pragma once

#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/Ref.h"

namespace engine {

class Player;
class Canvas;
class Graphic;
class Behaviour;
class RectNode;

// The UI's part of the frame, one per Player (player.System<CanvasUpdater>()):
// fits the root canvases at the start of the frame, and in the canvas rebuild
// phase runs layout on dirty layout roots, then rebuilds dirty meshes.
class CanvasUpdater {
  public:
    explicit CanvasUpdater(Player& player);
    CanvasUpdater(const CanvasUpdater&) = delete;
    CanvasUpdater& operator=(const CanvasUpdater&) = delete;

    // The current Player's, or null without a Player.
    static CanvasUpdater* Current();

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(Graphic* graphic);
    void Remove(Graphic* graphic);
    // Layout groups and size fitters: watched for changes of their own size
    // and of their children, which the scene graph does not report.
    void AddLayoutController(Behaviour* controller);
    void RemoveLayoutController(Behaviour* controller);

    // Queues the layout root above rect for the next rebuild.
    void MarkLayoutForRebuild(RectNode* rect);
    void MarkGraphicForRebuild(Graphic* graphic);

    void FitCanvases();
    // Layout, then meshes; what the frame runs and what ForceUpdateCanvases runs.
    void Rebuild();
    // Lays out the subtree under rect now, whatever is dirty.
    static void RebuildLayoutImmediate(RectNode* rect);

    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

  private:
    struct Watched {
        Ref<Behaviour> controller;
        std::vector<float> signature;
    };
    void QueueChangedControllers();
    void RebuildLayouts();
    void RebuildGraphics();
    static std::vector<float> SignatureOf(const RectNode& rect);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Graphic>> graphics_;
    std::vector<Watched> controllers_;
    std::vector<Ref<RectNode>> dirtyLayoutRoots_;
    bool rebuilding_ = false;
    Subscription beginFrame_;
    Subscription canvasRebuild_;
};

// Runs the canvas rebuild now (layout, then meshes), as scripts ask for it
// when they need sizes before the end of the frame.
void ForceUpdateCanvases();

}  // namespace engine
