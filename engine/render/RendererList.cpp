#include "engine/render/RendererList.h"

#include <algorithm>

#include "engine/render/RendererComponent.h"

namespace engine {

RendererList::~RendererList() {
    // Renderers that outlive their Player's systems must not reach back.
    for (RendererComponent* r : renderers_) r->list_ = nullptr;
}

void RendererList::Add(RendererComponent* r) {
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end())
        renderers_.push_back(r);
}

void RendererList::Remove(RendererComponent* r) {
    std::erase(renderers_, r);
}

}  // namespace engine
