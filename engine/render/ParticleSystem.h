#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// One particle: where it is (world or local to the system's node, as the
// system simulates), how it moves, its life and its random seed.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 0;
    float remainingLifetime = 0;
    float startSize = 1;
    Color startColor = Color::white;
    std::uint32_t randomSeed = 0;
};

enum class ParticleShape { Point, Sphere };
enum class ParticleSpace { Local, World };

// Emits particles at emissionRate per second from a point or from inside a
// sphere, moving at startSpeed away from the emitter (straight up the node's
// z axis from a point), pulled by gravityModifier times -9.81 on y, living
// startLifetime seconds, at most maxParticles alive. Simulated in OnUpdate
// by the frame's scaled time; drawn as camera-facing quads of startSize.
class ParticleSystem : public RendererComponent {
  public:
    std::string_view TypeName() const override { return "ParticleSystem"; }

    int maxParticles = 1000;
    Color startColor = Color::white;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float emissionRate = 10;
    float gravityModifier = 0;
    ParticleShape shape = ParticleShape::Point;
    float radius = 1;  // of the sphere emitter
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool playOnAwake = true;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Drops every particle and the emission carried over.
    void Clear();
    // Restarts the generator: the same seed gives the same particles.
    void SetRandomSeed(std::uint32_t seed) { random_.InitState(seed); }

    // Emits count particles now (within maxParticles).
    void Emit(int count);
    // Moves the simulation on by seconds.
    void Simulate(float seconds);

    int particleCount() const { return int(particles_.size()); }
    // Copies at most the buffer's size; returns the count copied.
    int GetParticles(std::span<Particle> buffer) const;
    // Replaces the live particles with the first count of buffer (within maxParticles).
    void SetParticles(std::span<const Particle> buffer);

    Aabb bounds() const override;
    void Render(const Camera& camera, Renderer& renderer) override;

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    Vector3 ToWorld(const Vector3& p) const;

    std::vector<Particle> particles_;
    Random random_;
    float emissionCarry_ = 0;
    bool playing_ = false;
};

}  // namespace engine
