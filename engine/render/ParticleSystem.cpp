/*
 * Simulates particles on the CPU and draws each as a quad turned to the camera. An update ages,
 * moves and removes particles, then turns the emission rate into whole particles for Emit.
 * Positions are kept in the simulation space, and ToWorld converts them when drawing or measuring.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::OnCreate() {
    playing_ = playOnAwake;
}

void ParticleSystem::OnUpdate() {
    // A stopped system keeps running until its last particle has died.
    if (playing_ || !particles_.empty()) Simulate(Time::deltaTime());
}

void ParticleSystem::Clear() {
    particles_.clear();
    emissionCarry_ = 0;
}

void ParticleSystem::Emit(int count) {
    // With a maximum of 10 and 8 alive, Emit(5) adds 2. Room turns negative if the maximum was
    // lowered below the living count, and the loop then does nothing.
    const int room = std::max(maxParticles, 0) - particleCount();
    count = std::min(count, room);
    const bool world = simulationSpace == ParticleSpace::World && node();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.randomSeed = random_.NextUInt();
        Vector3 direction(0, 0, 1);
        Vector3 offset;
        if (shape == ParticleShape::Sphere) {
            // A uniform direction, then a depth inside the sphere.
            const float z = random_.Range(-1, 1);
            const float a = random_.Range(0, 6.2831853f);
            // The radius of the sphere's circle at height z; the max keeps rounding from giving a
            // negative root.
            const float s = std::sqrt(std::max(0.0f, 1 - z * z));
            direction = {s * std::cos(a), s * std::sin(a), z};
            // The cube root spreads particles evenly by volume: half the radius encloses an eighth
            // of it, and 0.125 maps to 0.5.
            offset = direction * (std::abs(radius) * std::cbrt(random_.value()));
        }
        p.position = offset;
        p.velocity = direction * startSpeed;
        if (world) {
            // Converted once at birth, so later movement of the node leaves these particles
            // behind.
            p.position = node()->TransformPoint(offset);
            p.velocity = node()->TransformDirection(p.velocity);
        }
        p.startLifetime = p.remainingLifetime = startLifetime;
        p.startSize = startSize;
        p.startColor = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) return;
    const Vector3 gravity(0, -9.81f * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.remainingLifetime -= seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // The dead go before emission, so their room is free within the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (!playing_ || emissionRate <= 0) return;
    emissionCarry_ += emissionRate * seconds;
    const int due = int(std::floor(emissionCarry_));
    // The fraction waits for the next step: 10 a second over 0.25 seconds is 2.5, which emits 2
    // and carries 0.5.
    emissionCarry_ -= float(due);
    Emit(due);
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const {
    const size_t n = std::min(buffer.size(), particles_.size());
    std::copy_n(particles_.begin(), n, buffer.begin());
    return int(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> buffer) {
    // Particles beyond the maximum are dropped from the end of the buffer.
    const size_t n = std::min(buffer.size(), size_t(std::max(maxParticles, 0)));
    particles_.assign(buffer.begin(), buffer.begin() + long(n));
}

Vector3 ParticleSystem::ToWorld(const Vector3& p) const {
    return simulationSpace == ParticleSpace::World || !node() ? p : node()->TransformPoint(p);
}

Aabb ParticleSystem::bounds() const {
    Aabb box;
    for (const Particle& p : particles_) {
        const Vector3 c = ToWorld(p.position);
        const Vector3 h(p.startSize / 2, p.startSize / 2, p.startSize / 2);
        box.Add(c - h);
        box.Add(c + h);
    }
    return box;
}

void ParticleSystem::Render(const Camera& camera, Renderer& renderer) {
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const Particle& p : particles_) {
        BillboardQuad(camera, ToWorld(p.position), p.startSize, p.startSize, Color32(p.startColor),
                      vertices, indices);
    }
    Submit(camera, renderer, vertices, indices);
}

}  // namespace engine
