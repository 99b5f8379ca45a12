/*
 * Each frame the particles in flight, the hit flashes and the scene's glows become instances of
 * one four-corner quad, gathered in two lists that are joined and drawn by a single instanced
 * call. Draw refills both lists from the frame's particle systems, then lets AddGlows append the
 * glows; both build their lights through AddLight. Init has to succeed before the first Draw,
 * which relies on its program, vertex array and buffers.
 */
#include "platform/render/ParticlePass.hpp"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Glow.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Shaders.hpp"

bool ParticlePass::Init(bool gles, std::string& error) {
    program_ = ShaderProgram::Build(shaders::kParticleVertex, shaders::kParticleFragment, gles, error);
    if (!program_.valid()) return false;
    vao_ = MakeVertexArray();
    corners_ = MakeBuffer();
    instances_ = MakeBuffer();
    // Corner order suits the four-vertex triangle strip in Draw: two along the bottom, then two
    // along the top.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glEnableVertexAttribArray(1);
    // The pointers record the buffer bound at this moment, so instances_ must be bound first.
    // Offsets and stride follow the field order of Instance; change them together.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), nullptr);
    // A divisor of 1 steps the attribute once per quad, while the corners step per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(sizeof(glm::vec4)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(2 * sizeof(glm::vec4)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
    return true;
}

void ParticlePass::AddLight(const Vector3& centre, float width, const Color& color, float strength) {
    // Three layers of the round sprite read as a light that falls off smoothly from its core.
    constexpr float kWidths[] = {1.0f, 0.45f, 0.16f};
    constexpr float kStrengths[] = {0.3f, 0.45f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const float core = static_cast<float>(i) / 2.0f;  // the core runs toward white
        const glm::vec3 c = glm::mix(glm::vec3(color.r, color.g, color.b), glm::vec3(1), core * 0.35f);
        // Each layer is clamped on its own: strength 1.6 gives 0.48, 0.72 and a core held at 1.
        adding_.push_back({{centre, width * kWidths[i]}, {c, Clamp01(strength * kStrengths[i])}, 0});
    }
}

void ParticlePass::AddGlows(const FrameContents& frame, const CameraView& view) {
    const Scene* scene = Engine::CurrentScene();
    if (!scene) return;
    const RenderSettings* fog = frame.settings && frame.settings->fog && view.fog ? frame.settings : nullptr;
    const float t = static_cast<float>(Time::unscaledTime());
    Registry<Glow>::ForEachIn(*scene, [&](const Glow& g) {
        if (!view.cullingMask.Contains(g.gameObject().layer)) return;
        const Vector3 at = g.transform().position();
        // The fog swallows a far glow as it does the shapes round it.
        float veil = 0;
        // Without a positive fog range the veil stays 0, which also avoids dividing by zero. With
        // fog from 20 to 60, a glow 30 away loses a quarter of its strength.
        if (fog && fog->fogEnd > fog->fogStart)
            veil = Clamp01((glm::length(at - view.position) - fog->fogStart) / (fog->fogEnd - fog->fogStart));
        // The bracket swings between 0 and 1, so the light stays between 1 - flicker and 1 for a
        // flicker in that range. Adding at.x puts glows at different x out of step.
        const float waver = 1 - g.flicker * (0.5f + 0.3f * std::sin(t * 9.1f + at.x) + 0.2f * std::sin(t * 23.7f));
        AddLight(at, g.size, g.color, g.intensity * waver * (1 - veil));
    });
}

void ParticlePass::Draw(const FrameContents& frame, const CameraView& view) {
    covering_.clear();
    adding_.clear();
    for (size_t i = 0; i < frame.particles.size(); ++i) {
        if (!view.cullingMask.Contains(frame.particleLayers[i])) continue;
        const ParticleSystem& ps = *frame.particles[i];
        std::vector<Instance>& out = ps.additive ? adding_ : covering_;
        for (const ParticleSystem::Particle& p : ps.particles()) {
            // Each particle fades and shrinks a little as it ages.
            const float life = ps.lifetime > 0 ? Clamp01(1.0f - p.age / ps.lifetime) : 0.0f;
            // Halfway through its life a particle has 75 % of its width and half its alpha.
            out.push_back({{p.position, ps.size * (0.5f + 0.5f * life)},
                           {ps.color.r, ps.color.g, ps.color.b, ps.color.a * life},
                           ps.additive ? 0.0f : 1.0f});
        }
        // The flash swells quickly and dies.
        const float f = ps.flashProgress();
        // The flash joins the adding list even when its particles cover. Its core stays at full
        // strength until f passes 0.375, where 1.6 * (1 - f) drops below 1.
        if (ps.flash > 0 && f < 1) AddLight(ps.flashOrigin(), ps.flash * (0.6f + 0.4f * f), ps.color, 1.6f * (1 - f));
    }
    AddGlows(frame, view);
    if (covering_.empty() && adding_.empty()) return;
    // Instances blend in buffer order, so the covering ones must come first or they would dim the
    // light.
    all_.assign(covering_.begin(), covering_.end());
    all_.insert(all_.end(), adding_.begin(), adding_.end());
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(program_.Uniform("uCameraRight"), 1, glm::value_ptr(view.right));
    glUniform3fv(program_.Uniform("uCameraUp"), 1, glm::value_ptr(view.up));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // The source is added unscaled, so its alpha only decides how much of the background is held
    // back; that lets covering and adding quads share one blend state.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads are still tested against the depth already drawn, but write none, so they cannot cut
    // holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all_.size() * sizeof(Instance)), all_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(all_.size()));
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    // Depth writes must come back on, since glClear skips the depth buffer while they are masked.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
