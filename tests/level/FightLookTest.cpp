// What the drawing learns of a fight in the real Level1: a sword blow on a woken zombie marks its
// wound and the moment of the blow, a bog's drain marks no blow, a kill and a blow the hero takes
// shake the view, the bog's green edge shows while it drains the hero, and only the last level's
// win earns the ending.
#include "Level1Fixture.hpp"
#include "enemies/EnemyHealth.hpp"
#include "frontend/EndingScreen.hpp"
#include "platform/render/FightMarks.hpp"
#include "platform/ui/Image.hpp"
#include "player/HealthBar.hpp"

namespace {
// Finds the mark whose feet lie within a millimetre of the given point, or null if there is none.
// The pointer leads into the current list of marks, so the tests look it up again after running
// frames, with the enemy's position at that time.
const WoundMark* WoundAt(const Vector3& feet) {
    for (const WoundMark& w : FightMarks::Current().wounds)
        if (glm::length(w.feet - feet) < 1e-3f) return &w;
    return nullptr;
}
}  // namespace

TEST_F(Level1Test, ASwordBlowMarksTheWoundAndItsMomentWhileABogsDrainMarksNoBlow) {
    Frames(1);
    Enemy& enemy = *engine->scene()->FindByPath("Enemies")->GetComponentsInChildren<Enemy>(true).front();
    // An object under an inactive parent stays inactive, so the enemy's group is switched on as
    // well as the enemy.
    enemy.gameObject().transform().parent()->gameObject().SetActive(true);
    enemy.gameObject().SetActive(true);
    Frames(2);
    EnemyHealth& health = *enemy.GetComponent<EnemyHealth>();
    const float full = health.Hitpoint;
    EXPECT_EQ(WoundAt(enemy.transform().position()), nullptr) << "no bar before the first blow";

    health.TakeDamageRA(0.5f);
    Frames(1);
    const WoundMark* drained = WoundAt(enemy.transform().position());
    ASSERT_NE(drained, nullptr);
    // A negative time means never struck: the drain gives the zombie a mark but no moment of a
    // blow.
    EXPECT_LT(drained->struckAt, 0) << "a bog's drain is no blow";

    health.TakeDamagebyPlayer(25);
    // Taken before the frame runs; the mark gets its time in that next frame, hence the 1/60 s
    // added below.
    const double blowAt = Time::time();
    Frames(1);
    const WoundMark* struck = WoundAt(enemy.transform().position());
    ASSERT_NE(struck, nullptr);
    // The share of health left after the 0.5 drained and the 25 struck: with a full health of 100
    // it would be 0.745.
    EXPECT_NEAR(struck->health, (full - 25.5f) / full, 1e-4f);
    EXPECT_NEAR(struck->struckAt, blowAt + 1.0 / 60, 1e-3);
    EXPECT_TRUE(struck->bar);
    EXPECT_GT(struck->height, 1.0f);

    // Read after the first blow, so that only the kill can account for a later shake.
    const double before = FightMarks::Current().shakeAt;
    // A blow of the full health kills for certain, as some is already gone.
    health.TakeDamagebyPlayer(full);
    Frames(1);
    EXPECT_GT(FightMarks::Current().shakeAt, before) << "a kill shakes the view";
    const WoundMark* dead = WoundAt(enemy.transform().position());
    ASSERT_NE(dead, nullptr) << "the killing blow still flashes";
    EXPECT_FALSE(dead->bar);
}

TEST_F(Level1Test, ABlowTakenShakesTheViewAndTheBogsDrainTintsTheScreensEdgeGreen) {
    Frames(1);
    HealthBar& bar = *Obj("Player").GetComponent<HealthBar>();
    const double quiet = FightMarks::Current().shakeAt;
    bar.TakeDamageRA(0.4f);
    Frames(1);
    EXPECT_EQ(FightMarks::Current().shakeAt, quiet) << "a bog's drain does not shake";
    ASSERT_TRUE(Shown("Canvas/PoisonEdge"));
    const float tint = Obj("Canvas/PoisonEdge/Left").GetComponent<Image>()->shadowColor.a;
    EXPECT_GT(tint, 0);
    Seconds(0.5f);
    // The green edge goes with this animator flag; clearing it by hand ends the drain, and half a
    // second is enough for the fade.
    hero->anim->SetBool("StartRADeath", false);
    Seconds(0.5f);
    EXPECT_FALSE(Shown("Canvas/PoisonEdge")) << "it fades once the drain stops";

    bar.TakeDamageByEnemy(10);
    Frames(1);
    EXPECT_GT(FightMarks::Current().shakeAt, quiet);
}

TEST_F(Level1Test, OnlyTheLastLevelsWinEarnsTheEnding) {
    // The flag is static and outlives the level, so it is cleared before the test and again at its
    // end.
    EndingScreen::Due = false;
    Frames(1);
    girl->Winning();
    Hero::winning = true;
    Frames(2);
    EXPECT_FALSE(EndingScreen::Due);

    ASSERT_TRUE(engine->LoadSceneNow("Level10"));
    Frames(1);
    // The girl is looked up anew, since the fixture's pointer was taken in the level that has just
    // been replaced.
    Obj("GirlCage/Girl").GetComponent<GirlScript>()->Winning();
    Hero::winning = true;
    Frames(2);
    EXPECT_TRUE(EndingScreen::Due);
    EndingScreen::Due = false;
}

TEST_F(Level1Test, TheBladesPlacesAreKeptThroughASwingAndTheBlockIsToldWhileHeld) {
    Seconds(0.5f);  // a press sooner after the start is a combo
    EXPECT_TRUE(FightMarks::Current().swing.empty());
    hero->Attack1_Click();
    // Six frames are about a tenth of a second, far enough into the attack for several samples and
    // well before it ends.
    Frames(6);
    ASSERT_TRUE(hero->anim->IsInState("attack1"));
    const std::vector<BladeSample>& swing = FightMarks::Current().swing;
    // Two samples at least, or the first and last compared below would be the same one.
    ASSERT_GE(swing.size(), 2u);
    EXPECT_NEAR(glm::length(swing.back().tip - swing.back().base), 1.04f, 0.05f) << "guard to tip";
    EXPECT_NE(swing.front().tip, swing.back().tip) << "the blade moved";
    Seconds(1.5f);
    EXPECT_TRUE(FightMarks::Current().swing.empty()) << "gone once the swing ends";

    hero->anim->SetBool("attackblock", true);
    // The animator needs some frames to pass into the block, and as many again to leave it.
    Frames(10);
    ASSERT_TRUE(hero->anim->IsInState("Block"));
    EXPECT_TRUE(FightMarks::Current().guard.up);
    hero->anim->SetBool("attackblock", false);
    Frames(10);
    EXPECT_FALSE(FightMarks::Current().guard.up);
}

TEST_F(Level1Test, AZombieThatWakesInABogStillWearsItsBarOnceStruck) {
    Enemy& enemy = *engine->scene()->FindByPath("Enemies")->GetComponentsInChildren<Enemy>(true).back();
    // Set before the zombie is switched on, so that it is already in the bog when its first frame
    // runs.
    enemy.RArea = true;
    enemy.gameObject().transform().parent()->gameObject().SetActive(true);
    enemy.gameObject().SetActive(true);
    Frames(2);
    enemy.GetComponent<EnemyHealth>()->TakeDamagebyPlayer(25);
    Frames(1);
    const WoundMark* struck = WoundAt(enemy.transform().position());
    ASSERT_NE(struck, nullptr);
    EXPECT_TRUE(struck->bar);
    // Health is a share of the full amount, so anything below 1 shows that the blow counted.
    EXPECT_LT(struck->health, 1);
}
