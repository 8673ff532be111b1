#pragma once

#include "engine/ui/MeshEffect.h"

namespace client {

// Letter spacing by the text's own line breaks: every character of a line
// moves by Spacing per character before it (left), around the line's middle
// (centre) or towards its end (right). Needs a Text on the same object.
class UITextSpacing : public engine::MeshEffect {
  public:
    std::string_view TypeName() const override { return "UITextSpacing"; }

    struct Line {
        int StartVertexIndex = 0;
        int EndVertexIndex = 0;
        int VertexCount = 0;
    };

    float Spacing = 1;

    void ModifyMesh(engine::VertexHelper& vh) override;
};

}  // namespace client
