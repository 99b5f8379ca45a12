#pragma once
// Draws one primitive shape in one colour at its object's transform.
#include "platform/core/Reflect.hpp"
#include "platform/core/Registry.hpp"
#include "platform/render/PrimitiveType.hpp"

class MeshRenderer : public Component {
public:
    PrimitiveType primitive = PrimitiveType::Box;
    // Extents in local units before the transform's scale (diameter and full height for round shapes).
    Vector3 size{1, 1, 1};
    // Alpha below 1 draws it see-through, after the solid shapes.
    Color color{0.8f, 0.8f, 0.8f, 1};
    // A soft round shadow on the ground below it (a Rig casts one for the whole character).
    bool castShadow = false;
    // How much of the colour's alpha shows, set each frame while the shape stands between the
    // play camera and the hero (OccluderFade); not a scene field.
    float fade = 1;

    // Joins the list the frame draws from on enable, leaves it on disable.
    void OnEnable() override { Registry<MeshRenderer>::Join(*this); }
    void OnDisable() override { Registry<MeshRenderer>::Leave(*this); }

    QM_COMPONENT(MeshRenderer, fields(primitive, size, color, castShadow))
};
