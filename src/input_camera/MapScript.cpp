#include "input_camera/MapScript.hpp"

void MapScript::Start() { ActualTrasaction = &transform(); }

void MapScript::LateUpdate() {
    const Vector3 hero = PlayerTrans->position();
    const Vector3 marked = ActualTrasaction->parent()->position();
    if (Distance(hero, marked) > SwitchDistance) {
        Offset = marked - hero;
        const float length = glm::length(Offset);
        Vector3 at = hero + (length > kRimRadius ? Offset * (kRimRadius / length) : Offset);
        // The kind is told by the marker's name; any other name keeps the drawn-in height too.
        const std::string& kind = gameObject().name;
        if (kind == "EnemyTarget") at.y = kEnemyHeight;
        else if (kind == "GirlTarget") at.y = kGirlHeight;
        else if (kind == "Health") at.y = kHealthHeight;
        ActualTrasaction->SetPosition(at);
        return;
    }
    // Near: over the object, at whatever height the marker has (its own, or its kind's once far).
    ActualTrasaction->SetPosition({marked.x, ActualTrasaction->position().y, marked.z});
}
