#include "client/ui/widgets/UITypeWriter.h"

#include "client/ui/UIEVENT.h"
#include "client/ui/UIMod.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace client {

void UITypeWriter::Play() {
    _Timer = 0;
    _LastTextCount = 0;
    _Active = true;
    _Rebuild = true;
    Invalidate();
}

void UITypeWriter::OnEnable() {
    engine::MeshEffect::OnEnable();
    if (playOnEnable) Play();
}

void UITypeWriter::OnStart() {
    if (playOnStart) Play();
}

void UITypeWriter::ModifyMesh(engine::VertexHelper& vh) {
    _hasMesh = true;
    const size_t n = vh.currentVertCount();
    if (_Rebuild || _Vtx.empty()) {
        _Rebuild = false;
        _Vtx.clear();
        // Outside the mesh counts as different, so the ends qualify.
        auto differs = [&vh, n](size_t b, long other) {
            if (other < 0 || size_t(other) >= n) return true;
            return !(vh.GetVertex(b).position == vh.GetVertex(size_t(other)).position);
        };
        for (size_t b = 0; b < n; ++b) {
            if (differs(b, long(b) + 1) && differs(b, long(b) - 2)) _Vtx.push_back(int(b));
        }
    }
    const size_t shown = size_t(_LastTextCount) * 4;
    for (size_t i = 0; i < _Vtx.size(); ++i) {
        if (size_t(_Vtx[i]) >= n) continue;
        engine::UIVertex v = vh.GetVertex(size_t(_Vtx[i]));
        v.color.a = i < shown ? 255 : 0;
        vh.SetVertex(size_t(_Vtx[i]), v);
    }
}

void UITypeWriter::OnUpdate() {
    if (!_hasMesh || !_Active) return;
    _Timer += engine::Time::deltaTime();
    if (_Timer < delay) return;
    const int n = int((_Timer - delay) * float(charsPerSecond));
    if (n <= _LastTextCount) return;
    if (onText) onText(n);
    _LastTextCount = n;
    Invalidate();
    if (size_t(n) * 4 >= _Vtx.size()) Finish();
}

void UITypeWriter::Finish() {
    if (!_Active || !_hasMesh) return;
    const int glyphs = int(_Vtx.size() / 4);
    _LastTextCount = glyphs;
    _Active = false;
    _Timer = delay + float(charsPerSecond == 0 ? 0 : glyphs / charsPerSecond) + 1;
    Invalidate();
    if (!uiMod) uiMod = GetComponentInParent<UIMod>();
    if (uiMod) uiMod->OnEvent(UIEVENT::UITYPEWRITER_FINNISH, controlID, UIEventValue());
}

}  // namespace client
