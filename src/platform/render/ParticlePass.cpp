#include "platform/render/ParticlePass.hpp"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Shaders.hpp"

bool ParticlePass::Init(bool gles, std::string& error) {
    program_ = ShaderProgram::Build(shaders::kParticleVertex, shaders::kParticleFragment, gles, error);
    if (!program_.valid()) return false;
    vao_ = MakeVertexArray();
    corners_ = MakeBuffer();
    instances_ = MakeBuffer();
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(sizeof(glm::vec4)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

void ParticlePass::Draw(const FrameContents& frame, const CameraView& view) {
    scratch_.clear();
    for (size_t i = 0; i < frame.particles.size(); ++i) {
        if (!view.cullingMask.Contains(frame.particleLayers[i])) continue;
        const ParticleSystem& ps = *frame.particles[i];
        for (const ParticleSystem::Particle& p : ps.particles()) {
            // Each particle fades and shrinks a little as it ages.
            const float life = ps.lifetime > 0 ? Clamp01(1.0f - p.age / ps.lifetime) : 0.0f;
            scratch_.push_back({{p.position, ps.size * (0.5f + 0.5f * life)},
                                {ps.color.r, ps.color.g, ps.color.b, ps.color.a * life}});
        }
    }
    if (scratch_.empty()) return;
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(program_.Uniform("uCameraRight"), 1, glm::value_ptr(view.right));
    glUniform3fv(program_.Uniform("uCameraUp"), 1, glm::value_ptr(view.up));
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Instance)), scratch_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_.get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(scratch_.size()));
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
