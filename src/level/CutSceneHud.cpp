/*
 * Checks the cut-scene cameras each frame and acts only when the answer changes, so Hide and Show
 * alternate and each Show undoes what the Hide before it recorded.
 */
#include "level/CutSceneHud.hpp"

#include <algorithm>

void CutSceneHud::LateUpdate() {
    const bool cut = std::any_of(CutSceneCameras.begin(), CutSceneCameras.end(),
                                 [](const Ref<Camera>& c) { return c && c->enabled(); });
    if (cut == cutting_) return;
    cutting_ = cut;
    if (cut) Hide();
    else Show();
}

void CutSceneHud::Hide() {
    for (Ref<GameObject>& piece : Hud)
        if (piece && piece->activeSelf()) {
            // Pieces already off are not recorded, so Show leaves off what something else had
            // hidden.
            taken_.push_back(piece);
            piece->SetActive(false);
        }
    for (Ref<GameObject>& piece : Veiled)
        if (piece)
            for (Graphic* g : piece->GetComponentsInChildren<Graphic>(true)) {
                veiled_.emplace_back(g, g->color.a);
                g->color.a = 0;
            }
}

void CutSceneHud::Show() {
    for (Ref<GameObject>& piece : taken_)
        if (piece) piece->SetActive(true);
    taken_.clear();
    for (auto& [g, alpha] : veiled_)
        if (g) g->color.a = alpha;
    veiled_.clear();
}
