#pragma once

#include <vector>

namespace engine {

class Player;
class RendererComponent;

// The enabled renderers on active objects of one Player
// (player.System<RendererList>()), in enabling order.
class RendererList {
  public:
    explicit RendererList(Player&) {}
    ~RendererList();
    RendererList(const RendererList&) = delete;
    RendererList& operator=(const RendererList&) = delete;

    const std::vector<RendererComponent*>& renderers() const { return renderers_; }
    void Add(RendererComponent* r);
    void Remove(RendererComponent* r);

  private:
    std::vector<RendererComponent*> renderers_;
};

}  // namespace engine
