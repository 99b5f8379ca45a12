#pragma once
// Everything one frame draws, gathered in one walk over the scene: shapes with their final
// (posed) matrices, shadows, the light and settings, effects and canvases.
#include <vector>

#include "platform/render/MeshCache.hpp"

class Light;
class RenderSettings;
class ParticleSystem;
class Rig;

// One shape to draw.
struct DrawItem {
    MeshKey mesh;
    glm::mat4 model;
    Color color;
    int layer = 0;
    float radius = 1;  // of a sphere round it, centred on the model's origin
    glm::vec2 surface{0, 0};  // its texture layer (Surface), and 1 where its foot is shaded
};

// A soft round shadow: where its centre lies above the ground, and its radii on X and Z.
struct ShadowItem {
    Vector3 centre;
    float radiusX = 0.5f, radiusZ = 0.5f;
    float groundY = 0;  // the height it lies at
    int layer = 0;
};

// A fighter struck this frame, as its skin shows it: leaning back from the blow (`back` at the top
// of its height, nothing at its feet) and, while `flash`, whitened.
struct StruckItem {
    Vector3 feet;
    float reach = 0.75f;  // how far round its feet its body lies
    float height = 2;
    Vector3 back;
    bool flash = false;
    int layer = 0;
};

struct FrameContents {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    // Solid shapes eased see-through while they hide the hero: they show only their nearest
    // surface, so their own back faces and inner parts do not read through each other.
    std::vector<DrawItem> faded;
    std::vector<ShadowItem> shadows;
    // The jointed characters whose bodies are drawn as skins (CharacterPass).
    std::vector<const Rig*> rigs;
    std::vector<StruckItem> struck;
    std::vector<const ParticleSystem*> particles;
    std::vector<int> particleLayers;
    const Light* light = nullptr;
    // The one point light (the first glow, a lantern): black when there is none.
    Vector3 lampPosition{0, 0, 0};
    Vector3 lampColor{0, 0, 0};
    float lampReach = 1;
    const RenderSettings* settings = nullptr;
};
