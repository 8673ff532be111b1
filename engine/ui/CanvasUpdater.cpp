/*
 * Keeps lists of canvases, graphics and layout controllers and works through them in two frame
 * phases. At frame begin the canvases are fitted to the screen; in the canvas rebuild phase
 * changed controllers are queued, dirty layout roots are laid out, then graphics are rebuilt. That
 * order matters, because layout settles the rectangles that graphics are compared with. The lists
 * hold Refs, so entries for destroyed objects can be recognised and skipped or dropped.
 */
#include "engine/ui/CanvasUpdater.h"

#include <algorithm>

#include "engine/core/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectNode.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void RemoveAll(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}

// Components that are not Behaviours have no enabled state here, so they count as live until
// destruction is requested.
bool Live(const Component* c) {
    const auto* b = dynamic_cast<const Behaviour*>(c);
    return !c->destroyRequested() && (!b || b->isActiveAndEnabled());
}

bool HasLayoutGroup(const SceneObject* o) {
    for (const auto& c : o->components()) {
        auto* controller = dynamic_cast<ILayoutController*>(c.get());
        if (controller && !controller->isSelfController() && Live(c.get())) return true;
    }
    return false;
}

template <class F>
void PostOrder(SceneObject* o, F&& f) {
    if (!o->activeInHierarchy()) return;
    for (size_t i = 0; i < o->childCount(); ++i) PostOrder(o->GetChild(i), f);
    f(o);
}

template <class F>
void PreOrder(SceneObject* o, F&& f) {
    if (!o->activeInHierarchy()) return;
    f(o);
    for (size_t i = 0; i < o->childCount(); ++i) PreOrder(o->GetChild(i), f);
}

// Sizes are gathered children first, since a parent's needs can depend on theirs, then applied
// parents first, since a child is arranged inside the size its parent gave it.
void LayoutAxis(SceneObject* root, Axis axis) {
    const bool h = axis == Axis::Horizontal;
    PostOrder(root, [h](SceneObject* o) {
        // Held as Refs in case a calculation adds or destroys components; a lost one casts to null
        // and is skipped.
        std::vector<Ref<Component>> snapshot;
        for (const auto& c : o->components()) snapshot.emplace_back(c.get());
        for (const auto& ref : snapshot) {
            auto* e = dynamic_cast<ILayoutElement*>(ref.get());
            if (!e || !Live(ref.get())) continue;
            h ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
        }
    });
    PreOrder(root, [h](SceneObject* o) {
        std::vector<ILayoutController*> self, others;
        for (const auto& c : o->components()) {
            auto* lc = dynamic_cast<ILayoutController*>(c.get());
            if (!lc || !Live(c.get())) continue;
            (lc->isSelfController() ? self : others).push_back(lc);
        }
        // Self controllers run first, so the others work with the size the object has given
        // itself.
        for (auto* lc : self) h ? lc->SetLayoutHorizontal() : lc->SetLayoutVertical();
        for (auto* lc : others) h ? lc->SetLayoutHorizontal() : lc->SetLayoutVertical();
    });
}

}  // namespace

CanvasUpdater::CanvasUpdater(Player& player)
    : beginFrame_(player.AddHook(FramePhase::BeginFrame, [this] { FitCanvases(); })),
      canvasRebuild_(player.AddHook(FramePhase::CanvasRebuild, [this] { Rebuild(); })) {}

CanvasUpdater* CanvasUpdater::Current() {
    Player* p = Player::Current();
    return p ? &p->System<CanvasUpdater>() : nullptr;
}

void CanvasUpdater::Add(Canvas* canvas) {
    AddOnce(canvases_, canvas);
}
void CanvasUpdater::Remove(Canvas* canvas) {
    RemoveAll(canvases_, canvas);
}
void CanvasUpdater::Add(Graphic* graphic) {
    AddOnce(graphics_, graphic);
}
void CanvasUpdater::Remove(Graphic* graphic) {
    RemoveAll(graphics_, graphic);
}

void CanvasUpdater::AddLayoutController(Behaviour* controller) {
    for (const auto& w : controllers_) {
        if (w.controller.get() == controller) return;
    }
    // The empty signature matches no real one, which has at least two numbers, so the controller
    // counts as changed until a layout run fills it in.
    controllers_.push_back({Ref<Behaviour>(controller), {}});
    if (auto* rect = controller->sceneObject()->nodeAs<RectNode>()) MarkLayoutForRebuild(rect);
}

void CanvasUpdater::RemoveLayoutController(Behaviour* controller) {
    std::erase_if(controllers_, [controller](const Watched& w) {
        return !w.controller || w.controller.get() == controller;
    });
    if (auto* rect = controller->sceneObject()->nodeAs<RectNode>()) MarkLayoutForRebuild(rect);
}

void CanvasUpdater::MarkLayoutForRebuild(RectNode* rect) {
    // Marks made during a layout run are dropped, since layout itself changes sizes and could
    // otherwise queue a new run every frame.
    if (!rect || !rect->sceneObject() || rebuilding_) return;
    // The root is the highest rectangle reached through parents with layout groups.
    SceneObject* root = rect->sceneObject();
    while (root->parent() && root->parent()->nodeAs<RectNode>() && HasLayoutGroup(root->parent())) {
        root = root->parent();
    }
    AddOnce(dirtyLayoutRoots_, root->nodeAs<RectNode>());
}

// Only makes sure the graphic is listed; RebuildGraphics decides whether it is rebuilt.
void CanvasUpdater::MarkGraphicForRebuild(Graphic* graphic) {
    AddOnce(graphics_, graphic);
}

void CanvasUpdater::FitCanvases() {
    for (const auto& c : std::vector<Ref<Canvas>>(canvases_)) {
        if (c) c->Fit();
    }
}

void CanvasUpdater::Rebuild() {
    if (rebuilding_) return;
    QueueChangedControllers();
    RebuildLayouts();
    RebuildGraphics();
}

void CanvasUpdater::RebuildLayoutImmediate(RectNode* rect) {
    if (!rect || !rect->sceneObject()) return;
    // Widths are settled before heights are worked out, so a height may depend on a width, as with
    // wrapped text.
    LayoutAxis(rect->sceneObject(), Axis::Horizontal);
    LayoutAxis(rect->sceneObject(), Axis::Vertical);
}

// Holds the rectangle's own size, then the id and size of each active child with a RectNode, in
// order. Adding, removing, swapping or resizing such a child changes it: a 200 x 50 row with child
// 7 at 80 x 50 gives {200, 50, 7, 80, 50}.
std::vector<float> CanvasUpdater::SignatureOf(const RectNode& rect) {
    const Vector2 size = rect.size();
    std::vector<float> sig{size.x, size.y};
    const SceneObject* o = rect.sceneObject();
    for (size_t i = 0; i < o->childCount(); ++i) {
        const SceneObject* child = o->GetChild(i);
        const auto* cr = child->nodeAs<RectNode>();
        if (!cr || !child->activeSelf()) continue;
        const Vector2 cs = cr->size();
        sig.insert(sig.end(), {float(child->GetInstanceID()), cs.x, cs.y});
    }
    return sig;
}

void CanvasUpdater::QueueChangedControllers() {
    std::erase_if(controllers_, [](const Watched& w) { return !w.controller; });
    for (auto& w : controllers_) {
        auto* rect = w.controller->sceneObject()->nodeAs<RectNode>();
        if (!rect) continue;
        auto sig = SignatureOf(*rect);
        if (sig != w.signature) MarkLayoutForRebuild(rect);
    }
}

void CanvasUpdater::RebuildLayouts() {
    rebuilding_ = true;
    auto roots = std::move(dirtyLayoutRoots_);
    dirtyLayoutRoots_.clear();
    // Parents first, so a nested root is laid out inside its final parent.
    std::vector<std::pair<size_t, RectNode*>> ordered;
    for (const auto& r : roots) {
        if (!r || !r->sceneObject()->activeInHierarchy()) continue;
        size_t depth = 0;
        for (const SceneObject* o = r->sceneObject(); o->parent(); o = o->parent()) ++depth;
        ordered.emplace_back(depth, r.get());
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, rect] : ordered) RebuildLayoutImmediate(rect);
    // Signatures are retaken for every remaining controller once all roots are done, so sizes that
    // layout itself changed do not look like new changes next frame.
    for (auto& w : controllers_) {
        if (!w.controller) continue;
        if (auto* rect = w.controller->sceneObject()->nodeAs<RectNode>()) {
            w.signature = SignatureOf(*rect);
        }
    }
    rebuilding_ = false;
}

void CanvasUpdater::RebuildGraphics() {
    std::erase_if(graphics_, [](const Ref<Graphic>& g) { return !g; });
    for (const auto& g : std::vector<Ref<Graphic>>(graphics_)) {
        if (!g || !g->isActiveAndEnabled()) continue;
        const RectNode* r = g->rectNode();
        // A layout run can resize a graphic without marking it, so its rectangle is also compared
        // with the one it was last built for.
        const bool resized = r && !(r->rect() == g->builtRect());
        if (g->verticesDirty() || resized) g->Rebuild();
    }
}

// Runs the rebuild at once; canvases are not refitted, and without a current player nothing
// happens.
void ForceUpdateCanvases() {
    if (CanvasUpdater* u = CanvasUpdater::Current()) u->Rebuild();
}

}  // namespace engine
