#pragma once
// Tells the drawing what a fight looks like, once a frame after the rules: which woken enemies the
// hero has hit, how much health they keep and when the last blow landed; the bogs' surfaces; where
// the blade swept in a swing and whether the hero holds his block; a
// shake of the view at a blow the hero takes or at a kill; and the green edge of the screen while
// a bog drains the hero; and, at the last level's win, that the ending is due. It reads the
// rules' state and changes none of it.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"

class Enemy;
class EnemyHealth;
class HealthBar;
class Hero;

class FightLook : public Behaviour {
public:
    static constexpr float kBlowAtLeast = 4;       // hit points one frame of a bog never drains
    static constexpr float kHeroBlowAtLeast = 2.5f;
    static constexpr float kPoisonFade = 4;        // how fast the green edge comes and goes, per second
    static constexpr const char* kLastLevel = "Level10";  // its win earns the ending

    Ref<GameObject> PoisonEdge;  // the green edge of the screen: hairlines whose soft shadows are the tint

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    QM_COMPONENT(FightLook, fields(PoisonEdge))

private:
    struct Foe {
        Ref<Enemy> enemy;
        Ref<EnemyHealth> health;
        float full = 0;      // its hit points before the first blow
        float last = 0;      // its hit points at the last frame
        bool wasDead = false;
        double struckAt = -1e9;
        float height = 2, radius = 0.4f;
    };
    std::vector<Foe> foes_;
    Ref<HealthBar> heroHealth_;
    Ref<Hero> hero_;
    float heroLast_ = 0;
    bool won_ = false;
    float poison_ = 0;  // how strongly the green edge shows, 0..1
    struct EdgePiece {
        Ref<Image> image;
        float line = 0, glow = 0;  // its own and its shadow's full opacity
    };
    std::vector<EdgePiece> edgePieces_;

    void Follow(Foe& foe, const Vector3& heroAt);
    void Poison();
    void Swing();
};
