#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class LoopListView;

// An item object of a recycling list: which data index it shows and which
// template it was made from (its pool).
class ListViewItem : public Behaviour {
  public:
    std::string_view TypeName() const override { return "ListViewItem"; }

    int itemIndex() const { return itemIndex_; }
    const std::string& templateName() const { return templateName_; }
    LoopListView* listView() const { return list_; }

  private:
    friend class LoopListView;
    int itemIndex_ = -1;
    std::string templateName_;
    LoopListView* list_ = nullptr;
};

}  // namespace engine
