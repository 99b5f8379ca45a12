#pragma once
// Draws the jointed characters as skins: one instanced draw per kind of character and level of
// detail (more only when a crowd outgrows the driver's uniform block), posed on the GPU. Each
// drawn character is a row of vec4s in a uniform block: its palette, then for each joint its skin
// follows the turn and move from the skin's pose to the joint's place now. The rows are worked out once
// a frame (Prepare); each view sends those it sees, nearest first.
// A character's variant comes from a stream of the drawing's own, seeded by its name, so the
// game's random draws never change.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/CameraView.hpp"
#include "platform/render/CharacterKind.hpp"
#include "platform/render/FrameContents.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/SkinGpuMesh.hpp"
#include "platform/render/WorldPass.hpp"

class CharacterPass {
public:
    using Stats = WorldPass::Stats;

    bool Init(bool gles, std::string& error);
    // Poses this frame's characters, making the skin of each kind the first time it is seen.
    void Prepare(const FrameContents& frame);
    // The characters this view sees, in the draw states of the solid shapes.
    void Draw(const FrameContents& frame, const CameraView& view);
    // Kinds of character made so far.
    size_t kinds() const { return kinds_.size(); }
    // The variant a character of this name wears, out of `count`.
    static int VariantOf(const std::string& name, int count);
    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    struct Kind {
        CharacterKind drawing;
        std::unique_ptr<SkinGpuMesh> fine, coarse;
    };
    struct Posed {
        const Kind* kind;
        size_t row;  // where its row starts in rows_
        Vector3 centre;
        float size;  // how many times its rig's own size it is drawn
        int layer;
    };
    struct Seen {
        const Posed* posed;
        const SkinGpuMesh* mesh;
        float depth;
    };
    Kind& KindFor(uint64_t key, const BodyNodes& body, const CharacterLook* look);
    void Pose(const FrameContents& frame, const Transform& root, const BodyNodes& body, const Kind& kind, int variant);
    // The blow this frame shows on the character standing at `feet`, if any.
    static const StruckItem* StruckAt(const FrameContents& frame, const Vector3& feet, int layer);
    // Draws seen_[first, end), all on one skin, as few draws as the block allows.
    void DrawRun(size_t first, size_t end);

    ShaderProgram program_;
    struct Uniforms {
        GLint viewProjection, cameraPosition, lightDirection, lightColor, ambient, fogColor, fog, rowSize;
    } uniforms_{};
    GlBuffer poses_;
    size_t blockRows_ = 0;  // vec4s the uniform block holds
    std::map<uint64_t, Kind> kinds_;
    BodyNodes body_;
    std::vector<glm::mat4> world_;   // scratch: each body node's world matrix
    std::vector<glm::vec4> rows_;    // this frame's rows, each its kind's row size
    std::vector<Posed> posed_;
    std::vector<Seen> seen_;
    std::vector<glm::vec4> upload_;
    Stats stats_;
};
