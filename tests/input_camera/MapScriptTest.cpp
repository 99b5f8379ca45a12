// Mini-map marks: over what they mark near the hero, drawn in to 43 units and lifted to the
// height of their kind far from him.
#include "input_camera/MapScript.hpp"
#include "player/LevelFixture.hpp"

namespace {
struct MarkCase {
    const char* what;
    const char* name;  // the mark's object name tells its kind
    Vector3 markedAt;  // where the marked object stands; the centre of reach is the origin
    Vector3 expected;  // where the mark ends up
};

// Marks 20 units of switch distance from a fixed centre; each marked object is turned and
// scaled, so only world positions give the right answer, and its mark starts 7 above it.
const MarkCase kCases[] = {
    {"a far enemy is drawn in to 43 and lifted to 43", "EnemyTarget", {0, 0, 100}, {0, 43, 43}},
    {"a far girl beyond the rim: 43 along the whole offset, at 55", "GirlTarget", {60, 5, 80}, {25.7678f, 55, 34.3571f}},
    {"a far pickup inside the rim keeps its true offset, at 42", "Health", {30, 0, -10}, {30, 42, -10}},
    {"another name follows the drawn-in offset in all three axes", "Marker", {0, 80, 60}, {0, 34.4f, 25.8f}},
    {"another name inside the rim sits on its object", "Marker", {25, 3, 0}, {25, 3, 0}},
    {"exactly the switch distance away counts as near", "EnemyTarget", {20, 0, 0}, {20, 7, 0}},
    {"near, a mark keeps its own height", "GirlTarget", {5, 0, -8}, {5, 7, -8}},
};

nlohmann::json Marked(int i, const char* name, const Vector3& at) {
    nlohmann::json mark = {{"name", name}, {"position", {0, 3.5, 0}},
                           {"components", {{{"type", "MapScript"}, {"PlayerTrans", "Centre"}, {"SwitchDistance", 20}}}}};
    return {{"name", "Marked" + std::to_string(i)}, {"position", {at.x, at.y, at.z}}, {"rotation", {0, 37, 0}},
            {"scale", {2, 2, 2}}, {"children", {mark}}};
}

LevelOptions MarkLevel() {
    LevelOptions o;
    o.extraObjects.push_back({{"name", "Centre"}});
    int i = 0;
    for (const MarkCase& c : kCases) o.extraObjects.push_back(Marked(i++, c.name, c.markedAt));
    return o;
}

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST(MapScript, NearMarksSitOverTheirObjectsFarOnesAreDrawnInAndLiftedByKind) {
    LevelFixture level(MarkLevel());
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].what);
        ExpectNear(level.Find("Marked" + std::to_string(i) + "/" + kCases[i].name).transform().position(),
                   kCases[i].expected);
    }
}

TEST(MapScript, AMarkThatWasOnceFarKeepsItsKindsHeightWhenNearAndFollowsEveryFrame) {
    LevelFixture level(MarkLevel());
    GameObject& enemy = level.Find("Marked0");  // far at first: its mark was lifted to 43
    Transform& mark = level.Find("Marked0/EnemyTarget").transform();
    enemy.transform().SetPosition({5, 0, 5});
    level.Frames(1);
    ExpectNear(mark.position(), {5, 43, 5});
    // No hysteresis: one frame out past the switch distance and it is drawn in again.
    enemy.transform().SetPosition({0, 0, -50});
    level.Frames(1);
    ExpectNear(mark.position(), {0, 43, -43});
    EXPECT_EQ(level.Find("Marked0/EnemyTarget").GetComponent<MapScript>()->Offset, Vector3(0, 0, -50));
}
