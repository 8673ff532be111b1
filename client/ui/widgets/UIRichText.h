#pragma once

#include <string>

#include "client/ui/widgets/OrvRichText.h"

namespace client {

// Rich text whose font comes from the module's resources by key.
class UIRichText : public OrvRichText {
  public:
    std::string_view TypeName() const override { return "UIRichText"; }
    std::string fontIndex = "1";

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    void LoadFont(bool logMissing);
};

}  // namespace client
