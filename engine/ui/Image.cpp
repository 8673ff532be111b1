/*
 * Turns a sprite and a few fill settings into vertices. Setters store a value and mark the graphic
 * dirty; OnPopulateMesh later picks a builder by type and writes quads or a triangle fan into the
 * VertexHelper. The builders work in normalised 0..1 coordinates and map them onto both the
 * rectangle and the sprite's uvs, so cutting a shape cuts the picture equally instead of squashing
 * it. Preferred and native sizes divide sprite pixels by pixelsPerUnit, as the sliced borders do.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

namespace engine {

namespace {

// uv rectangle as (xMin, yMin, xMax, yMax).
Vector2 Lerp2(const Vector4& box, const Vector2& t) {
    // Serves positions as well as uvs: in box (0, 0, 200, 100), t (0.25, 1) gives (50, 100).
    return {box.x + (box.z - box.x) * t.x, box.y + (box.w - box.y) * t.y};
}

// A quad over the normalised part t0..t1 of r, with matching uvs from box.
std::array<UIVertex, 4> Quad(const Rect& r, const Vector4& uv, Vector2 t0, Vector2 t1, Color32 c) {
    const Vector4 rb{r.xMin(), r.yMin(), r.xMax(), r.yMax()};
    auto at = [&](float tx, float ty) {
        return UIVertex::At(Lerp2(rb, {tx, ty}), c, Lerp2(uv, {tx, ty}));
    };
    // Corners run top-left, top-right, bottom-right, bottom-left.
    return {at(t0.x, t1.y), at(t1.x, t1.y), at(t1.x, t0.y), at(t0.x, t0.y)};
}

// Where a ray from c (inside or on the unit square) at angle a leaves it.
Vector2 SquareExit(const Vector2& c, float degrees) {
    const Vector2 d{std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
    float t = Mathf::Infinity;
    // Each axis gives the distance to the side the ray heads for, and the nearest side wins. From
    // (0.5, 0.5) at 45 degrees both are about 0.707, giving (1, 1). Near-zero components are
    // skipped: cos(90) is not exactly 0 in floats, and from corner (0, 0) a tiny negative x would
    // give distance 0 and return the corner itself.
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}

}  // namespace

void Image::Changed() {
    SetVerticesDirty();
}

void Image::SetSprite(Sprite* sprite) {
    // Setting the same sprite again costs nothing; a different one can change texture, mesh and
    // preferred size, hence the full dirty mark.
    if (sprite_.get() == sprite) return;
    sprite_ = sprite;
    SetAllDirty();
}
void Image::SetType(Type type) {
    type_ = type;
    // Sliced and tiled images prefer their borders' size, the others the sprite's.
    SetLayoutDirty();
    Changed();
}
void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    Changed();
}
void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
    Changed();
}
void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    Changed();
}
void Image::SetFillClockwise(bool value) {
    fillClockwise_ = value;
    Changed();
}
void Image::SetFillCenter(bool value) {
    fillCenter_ = value;
    Changed();
}
void Image::SetPreserveAspect(bool value) {
    preserveAspect_ = value;
    Changed();
}

float Image::pixelsPerUnit() const {
    const float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    // With a sprite at 200 and a canvas at 100 this is 2, so 64 sprite pixels cover 32 units.
    // Without a sprite or canvas, 100 stands in.
    return spritePpu / reference;
}

Texture* Image::mainTexture() const {
    return sprite_ ? sprite_->texture() : nullptr;
}

float Image::preferredWidth() const {
    if (!sprite_) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled) {
        // Left plus right border, the narrowest width at which AddSliced need not shrink them.
        // Borders of 10 and 10 pixels at 2 pixels per unit give 10.
        return (sprite_->border().x + sprite_->border().z) / pixelsPerUnit();
    }
    return sprite_->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!sprite_) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled) {
        return (sprite_->border().y + sprite_->border().w) / pixelsPerUnit();
    }
    return sprite_->rect().height / pixelsPerUnit();
}

void Image::SetNativeSize() {
    RectNode* r = rectNode();
    if (!sprite_ || !r) return;
    const float ppu = pixelsPerUnit();
    // Bringing the anchors together takes the parent's size out of RectNode::size(), so the size
    // delta below becomes the whole size.
    r->SetAnchorMax(r->anchorMin());
    r->SetSizeDelta({sprite_->rect().width / ppu, sprite_->rect().height / ppu});
    SetAllDirty();
}

// Shrinks the rectangle to the sprite's aspect when asked, sharing out the spare room by the
// pivot. A square sprite in a 200 by 100 rectangle gets width 100, and with pivot x 0.5 moves
// right by 50. Zero heights return early because both aspects divide by height.
Rect Image::DrawingRect() const {
    Rect r = rectNode() ? rectNode()->rect() : Rect();
    if (!preserveAspect_ || !sprite_ || sprite_->rect().height <= 0 || r.height <= 0) return r;
    const float spriteAspect = sprite_->rect().width / sprite_->rect().height;
    const Vector2 pivot = rectNode()->pivot();
    if (r.width / r.height > spriteAspect) {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    // Also guards AddSliced, which uses sprite_ without a null check.
    const bool bordered = sprite_ && sprite_->border().sqrMagnitude() > 0;
    switch (type_) {
        case Type::Simple:
            AddSimple(vh, DrawingRect());
            break;
        case Type::Sliced:
        case Type::Tiled:
            // Tiled shares the nine-cell path, so its cells stretch too. Both take the full
            // rectangle, so preserveAspect affects only Simple and Filled.
            bordered ? AddSliced(vh, rectNode()->rect()) : AddSimple(vh, rectNode()->rect());
            break;
        case Type::Filled:
            AddFilled(vh, DrawingRect());
            break;
    }
}

void Image::AddSimple(VertexHelper& vh, const Rect& r) const {
    const Vector4 uv = sprite_ ? sprite_->outerUV() : Vector4(0, 0, 1, 1);
    vh.AddUIVertexQuad(Quad(r, uv, {0, 0}, {1, 1}, color()));
}

void Image::AddSliced(VertexHelper& vh, const Rect& r) const {
    const Vector4 outer = sprite_->outerUV();
    const Vector4 b = sprite_->border();  // left, bottom, right, top in pixels
    const float ppu = pixelsPerUnit();
    Vector4 edge{b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
    // Borders wider than the rectangle shrink together.
    if (edge.x + edge.z > r.width && edge.x + edge.z > 0) {
        // With width 30 and edges 20 and 40, s is 0.5 and the edges become 10 and 20. They then
        // meet, leaving a middle column of no width.
        const float s = r.width / (edge.x + edge.z);
        edge.x *= s;
        edge.z *= s;
    }
    if (edge.y + edge.w > r.height && edge.y + edge.w > 0) {
        const float s = r.height / (edge.y + edge.w);
        edge.y *= s;
        edge.w *= s;
    }
    const Rect& sr = sprite_->rect();
    const float xs[4] = {r.xMin(), r.xMin() + edge.x, r.xMax() - edge.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + edge.y, r.yMax() - edge.w, r.yMax()};
    // The uv cuts come from unshrunk pixel borders: 16 pixels of a 64-pixel-wide sprite cut at a
    // quarter of the uv span. A shrunk border therefore still shows its whole picture, only
    // smaller.
    const float us[4] = {outer.x, outer.x + (outer.z - outer.x) * b.x / sr.width,
                         outer.z - (outer.z - outer.x) * b.z / sr.width, outer.z};
    const float vs[4] = {outer.y, outer.y + (outer.w - outer.y) * b.y / sr.height,
                         outer.w - (outer.w - outer.y) * b.w / sr.height, outer.w};
    const Color32 c = color();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // Drops empty cells, such as the column of a zero border or a middle squeezed out
            // above.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            const Rect cell = Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]);
            vh.AddUIVertexQuad(Quad(cell, {us[x], vs[y], us[x + 1], vs[y + 1]}, {0, 0}, {1, 1}, c));
        }
    }
}

void Image::AddFilled(VertexHelper& vh, const Rect& r) const {
    if (fillAmount_ <= 0) return;
    const Vector4 uv = sprite_ ? sprite_->outerUV() : Vector4(0, 0, 1, 1);
    const float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
        const bool fromRight = fillOrigin_ == 1;
        vh.AddUIVertexQuad(
            Quad(r, uv, {fromRight ? 1 - f : 0, 0}, {fromRight ? 1 : f, 1}, color()));
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        const bool fromTop = fillOrigin_ == 1;
        vh.AddUIVertexQuad(Quad(r, uv, {0, fromTop ? 1 - f : 0}, {1, fromTop ? 1 : f}, color()));
        return;
    }
    AddRadial(vh, r);
}

// Builds a fan from the centre through the start point, the square's corners passed on the way,
// and the end point. For Radial360 from the bottom, clockwise at 0.5, the boundary is (0.5, 0),
// (0, 0), (0, 1), (0.5, 1): three triangles covering the left half.
void Image::AddRadial(VertexHelper& vh, const Rect& r) const {
    // Centre and start direction in the unit square, then a fan to the edge.
    Vector2 centre{0.5f, 0.5f};
    float start = 0;
    float range = 360;
    // Masking keeps the table index within 0..3 for any stored origin.
    const int o = fillOrigin_ & 3;
    const float sweepSign = fillClockwise_ ? -1.0f : 1.0f;
    // Lowest angle of the square as seen from the centre, for corners and edges alike.
    static constexpr float low[4] = {0, -90, 180, 90};
    if (fillMethod_ == FillMethod::Radial90 || fillMethod_ == FillMethod::Radial180) {
        static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const bool quarter = fillMethod_ == FillMethod::Radial90;
        centre = quarter ? corners[o] : edges[o];
        range = quarter ? 90 : 180;
        // A clockwise sweep starts at the high end of the range and runs down. Radial90 at origin
        // 0 goes from 90 to 0 degrees, or the other way when counter-clockwise.
        start = fillClockwise_ ? low[o] + range : low[o];
    } else {
        static constexpr float pointing[4] = {-90, 180, 90, 0};
        start = pointing[o];
    }
    const float sweep = range * fillAmount_;

    std::vector<Vector2> boundary{SquareExit(centre, start)};
    std::vector<std::pair<float, Vector2>> inside;
    for (Vector2 c : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        const Vector2 d = c - centre;
        // The centre can itself be a corner (Radial90), and then has no direction to measure.
        if (d.sqrMagnitude() < 1e-10f) continue;
        const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start in the sweep's direction, wrapped to 0..360, so one
        // comparison and one sort serve both directions.
        const float along = Mathf::Repeat((angle - start) * sweepSign, 360);
        // Corners at either end of the sweep are left out, since SquareExit already supplies those
        // points and repeats would add empty triangles.
        if (along > 1e-4f && along < sweep - 1e-4f) inside.emplace_back(along, c);
    }
    std::sort(inside.begin(), inside.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [along, c] : inside) boundary.push_back(c);
    boundary.push_back(SquareExit(centre, start + sweepSign * sweep));

    const Vector4 uv = sprite_ ? sprite_->outerUV() : Vector4(0, 0, 1, 1);
    const Vector4 rb{r.xMin(), r.yMin(), r.xMax(), r.yMax()};
    const Color32 c = color();
    auto vert = [&](const Vector2& t) { return UIVertex::At(Lerp2(rb, t), c, Lerp2(uv, t)); };
    // The helper may already hold vertices, so indices count from here.
    const int base = int(vh.currentVertCount());
    vh.AddVert(vert(centre));
    for (const Vector2& p : boundary) vh.AddVert(vert(p));
    for (int i = 0; i + 1 < int(boundary.size()); ++i) {
        vh.AddTriangle(base, base + 1 + i, base + 2 + i);
    }
}

}  // namespace engine
