#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/MeshEffect.h"

namespace client {

class UIMod;
class UIText;

// Reveals a text's glyphs one by one (blanks skipped) at charsPerSecond after
// delay; sends UITYPEWRITER_FINNISH when everything shows.
class UITypeWriter : public engine::MeshEffect {
  public:
    std::string_view TypeName() const override { return "UITypeWriter"; }

    engine::Ref<UIMod> uiMod;
    int controlID = 0;
    bool playOnStart = false;
    bool playOnEnable = false;
    int charsPerSecond = 10;
    float delay = 0;
    // Called with the number of glyphs revealed so far.
    std::function<void(int)> onText;

    void Play();
    void Finish();
    bool active() const { return _Active; }
    // Vertex indices of the visible glyphs, four per glyph.
    const std::vector<int>& visibleVertices() const { return _Vtx; }

    void ModifyMesh(engine::VertexHelper& vh) override;

  protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    bool _hasMesh = false;
    float _Timer = 0;
    bool _Active = false;
    int _LastTextCount = 0;
    std::vector<int> _Vtx;
    bool _Rebuild = false;
};

}  // namespace client
