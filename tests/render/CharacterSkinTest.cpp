// The characters' skins: shapes melted into one closed surface bound to their joints, thinned
// without tearing, baked to a file and read back, dressed by the looks file, and drawn in place of
// the rig's own shapes.
#include <gtest/gtest.h>

#include <set>
#include <glm/gtc/matrix_transform.hpp>

#include "GlHarness.hpp"
#include "MeshChecks.hpp"
#include "platform/app/Application.hpp"
#include "platform/render/BodySkin.hpp"
#include "platform/render/CharacterKindFile.hpp"
#include "platform/render/CharacterLook.hpp"
#include "platform/render/CharacterPass.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Rig.hpp"
#include "platform/render/SceneCollector.hpp"
#include "platform/render/SkinSimplify.hpp"

namespace {
// Copies the vertices in order, one for one, so the skin's triangle indices stay valid. Bones,
// colours and normals are dropped because the mesh checks need only the shape.
MeshData Positions(const SkinMesh& skin) {
    MeshData m;
    for (const SkinVertex& v : skin.vertices) m.positions.push_back(v.position);
    m.indices = skin.indices;
    return m;
}

// The bind only translates, so the shape stands upright around `at`, and `size` is its full
// extent: a height of 0.4 at y 2 tops out at 2.2. Flags such as blended and seenFar keep their
// defaults until the caller changes them.
BodyPart Part(PrimitiveType type, const Vector3& at, const Vector3& size, int bone, int colour) {
    BodyPart p;
    p.type = type;
    p.bind = glm::translate(glm::mat4(1), at);
    p.size = size;
    p.bone = bone;
    p.colour = colour;
    return p;
}

// An upper arm (joint 0, colour 0) and a forearm (joint 1, colour 1) meeting at an elbow at y 0,
// and a small crisp knob (joint 2) on the forearm's end.
std::vector<BodyPart> Arm() {
    // The upper arm spans y -0.02 to 0.32 and the forearm -0.31 to 0.01, so they overlap by 0.03
    // around the elbow and can melt into one surface.
    std::vector<BodyPart> parts = {Part(PrimitiveType::Capsule, {0, 0.15f, 0}, {0.12f, 0.34f, 0.12f}, 0, 0),
                                   Part(PrimitiveType::Capsule, {0, -0.15f, 0}, {0.1f, 0.32f, 0.1f}, 1, 1),
                                   Part(PrimitiveType::Box, {0, -0.33f, 0.05f}, {0.03f, 0.03f, 0.03f}, 2, 2)};
    // Melt leaves out a part that is not blended; AddCrisp has to add it afterwards.
    parts[2].blended = false;
    return parts;
}

// The volume is signed, so a skin with its triangles wound inside out fails a comparison with a
// positive volume even when its size is right.
float Volume(const SkinMesh& skin) { return mesh_checks::SignedVolume(Positions(skin)); }
}  // namespace

TEST(BodySkin, ADistanceIsNegativeInsideAShapeNearZeroOnItAndPositiveOutside) {
    const Vector3 size{0.2f, 0.4f, 0.3f};
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                               PrimitiveType::Cone}) {
        SCOPED_TRACE(PrimitiveName(type));
        const BodyPart p = Part(type, {1, 2, 3}, size, 0, 0);
        // The bound is loose because the cone is only half as wide at mid-height as at its base,
        // which leaves its centre much nearer to the surface than a box's.
        EXPECT_LT(BodySkin::Distance(p, {1, 2, 3}), -0.02f);
        EXPECT_NEAR(BodySkin::Distance(p, {1, 2.2f, 3}), 0.0f, 0.02f);  // the top (a cone's apex)
        EXPECT_NEAR(BodySkin::Distance(p, {1, 2.3f, 3}), 0.1f, 0.03f);
        // The point is 0.5 from the centre along x and the half width is 0.1, which leaves about
        // 0.4.
        EXPECT_GT(BodySkin::Distance(p, {1.5f, 2, 3}), 0.3f);
    }
}

TEST(BodySkin, MeltedShapesMakeOneClosedOutwardSkinBoundAcrossTheirJoint) {
    const std::vector<BodyPart> parts = Arm();
    const SkinMesh skin = BodySkin::Melt(parts, 0.03f, 0.045f);
    ASSERT_GT(skin.triangleCount(), 100u);
    // An edge without a partner would be a hole or a tear in the surface.
    EXPECT_EQ(mesh_checks::UnmatchedEdges(Positions(skin)), 0);
    // About the two capsules' volume, less the little they share at the elbow.
    EXPECT_NEAR(Volume(skin), 0.0054f, 0.0008f);
    // Counts the vertices within 0.02 of the elbow's height that name two different joints and
    // give the second a mix above 0.2. Without them the arm would crease there instead of bending.
    int shared = 0;
    for (const SkinVertex& v : skin.vertices) {
        // Each end follows its own joint alone and wears its own colour; the elbow bends between them.
        if (v.position.y > 0.2f) {
            // A mix of 0 gives everything to the first slot, so the second slot's joint and colour
            // do not matter and are not checked. At this height the forearm's top, at y 0.01, is
            // too far away to have a share.
            EXPECT_TRUE(v.bones[0] == 0 && v.boneMix == 0 && v.colours[0] == 0 && v.colourMix == 0);
        }
        if (v.position.y < -0.2f) {
            EXPECT_TRUE(v.bones[0] == 1 && v.boneMix == 0 && v.colours[0] == 1 && v.colourMix == 0);
        }
        shared += std::abs(v.position.y) < 0.02f && v.bones[0] != v.bones[1] && v.boneMix > 0.2f;
        // The arm runs along the y axis, so a vertex's offset from that axis, with y left out,
        // points outward.
        EXPECT_GT(glm::dot(v.normal, Vector3(v.position.x, 0, v.position.z)), 0) << "normals point out";
    }
    EXPECT_GT(shared, 8);
    // The knob is left out of the melt and added as its own shape, on its own joint.
    SkinMesh withKnob = skin;
    // AddCrisp appends to the mesh it is given, so it works on a copy and `skin` stays the plain
    // melt to compare with.
    BodySkin::AddCrisp(parts, 0, false, withKnob);
    // A box has six faces of two triangles each. The two capsules are blended and add nothing
    // here.
    EXPECT_EQ(withKnob.triangleCount(), skin.triangleCount() + 12);
    EXPECT_EQ(withKnob.vertices.back().bones[0], 2);
    SkinMesh far = skin;
    std::vector<BodyPart> small = parts;
    small[2].seenFar = false;
    // With the third argument true, a part whose seenFar is off is skipped, so the count stays
    // that of the melt.
    BodySkin::AddCrisp(small, 0, true, far);
    EXPECT_EQ(far.triangleCount(), skin.triangleCount());
}

TEST(SkinSimplify, ThinningKeepsTheSkinClosedItsVolumeAndItsBinding) {
    const SkinMesh skin = BodySkin::Melt(Arm(), 0.02f, 0.045f);
    for (size_t target : {800u, 200u}) {
        SCOPED_TRACE(target);
        const SkinMesh thin = SkinSimplify::To(skin, target);
        EXPECT_LE(thin.triangleCount(), target + 2);
        // Together the two bounds keep the result near its target: 401 to 802 triangles for 800,
        // and 101 to 202 for 200.
        EXPECT_GT(thin.triangleCount(), target / 2);
        EXPECT_EQ(mesh_checks::UnmatchedEdges(Positions(thin)), 0);
        EXPECT_NEAR(Volume(thin), Volume(skin), 0.1f * Volume(skin));
        // Every vertex is one the skin had, with its joints and colours.
        for (const SkinVertex& v : thin.vertices) {
            // The positions are compared exactly, which works only while thinning keeps existing
            // vertices. Moving or averaging them would fail here even if the shape still looked
            // right.
            const bool kept = std::any_of(skin.vertices.begin(), skin.vertices.end(), [&](const SkinVertex& s) {
                return s.position == v.position && s.bones[0] == v.bones[0] && s.colours[0] == v.colours[0];
            });
            ASSERT_TRUE(kept);
        }
    }
}

TEST(CharacterKindFile, ABakedKindReadsBackWholeAndAnyDamageIsRefused) {
    CharacterKind kind;
    // The two bones differ in every field, so a reader that mixed up the records or repeated the
    // first one would show in the checks on bones[1].
    kind.bones = {{0, ~0u, true, glm::mat4(2)}, {1, 2u, false, glm::mat4(3)}};
    kind.palettes = {{{1, 0, 0, 1}, {0, 1, 0, 0}}, {{0, 0, 1, 1}, {0, 1, 0, 0}}};
    kind.lean = {glm::mat4(1), glm::mat4(1)};
    kind.fine = BodySkin::Melt(Arm(), 0.04f, 0.045f);
    kind.coarse = SkinSimplify::To(kind.fine, 100);
    const std::string bytes = CharacterKindFile::Encode(kind);
    const auto back = CharacterKindFile::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bones.size(), 2u);
    EXPECT_EQ(back->bones[1].variants, 2u);
    EXPECT_EQ(back->bones[1].inverseBind, glm::mat4(3));
    EXPECT_EQ(back->palettes, kind.palettes);
    EXPECT_EQ(back->fine.indices, kind.fine.indices);
    EXPECT_EQ(back->coarse.vertices.size(), kind.coarse.vertices.size());
    // One byte too few and one too many are both refused, so the data must fill the file exactly.
    EXPECT_FALSE(CharacterKindFile::Decode(bytes.substr(0, bytes.size() - 1)));
    EXPECT_FALSE(CharacterKindFile::Decode(bytes + "x"));
    // Only the first eight bytes are replaced and the length stays the same, so this refusal comes
    // from the header and not from the size.
    EXPECT_FALSE(CharacterKindFile::Decode("QMSKIN00" + bytes.substr(8)));
}

TEST(CharacterLooks, TheShippedLooksReadAndEveryCastMemberIsDressed) {
    Application::SetAssetsPath(QM_ASSET_DIR);
    const auto text = Application::ReadAllBytes(std::string(QM_ASSET_DIR) + "/looks/characters.json");
    ASSERT_TRUE(text);
    CharacterLooks looks;
    std::string error;
    ASSERT_TRUE(looks.Parse(*text, error)) << error;
    // The name is left empty, so the tag alone has to find the look.
    for (const char* tag : {"Player", "EnemyZombieeMale", "EnemyZombieePolice", "EnemyZombieeGirl", "EnemyBrute", "Girl"})
        EXPECT_TRUE(looks.For(tag, "")) << tag;
    // The brute let loose in the cut-scene is untagged: he is known by his name.
    EXPECT_EQ(looks.For("Untagged", "Losebrute"), looks.For("EnemyBrute", ""));
    for (const char* tag : {"EnemyZombieeMale", "EnemyZombieePolice", "EnemyZombieeGirl", "EnemyBrute"})
        EXPECT_EQ(looks.For(tag, "")->variantCount(), 3) << tag;
}

TEST(CharacterLooks, AFaultyLookIsRefusedWithWhatIsWrongAndWhere) {
    struct Case {
        const char* text;
        // A part of the message that must appear in the error: the look, the value or the rule at
        // fault. The wording around it is free to change.
        const char* says;
    };
    const Case cases[] = {
        {R"({"A": {"extras": [{"primitive": "box"}]}})", "look 'A': an extra shape needs \"on\""},
        {R"({"A": {"extras": [{"on": "Head", "primitive": "blob"}]}})", "unknown primitive 'blob'"},
        {R"({"A": {"recolour": {"Torso": "red"}}})", "Torso"},
        {R"({"A": {"variants": [{"#112233": 4}]}})", "#112233"},
        {R"({"A": {"extras": [{"on": "Head", "variants": [-1]}]}})", "variant numbers from 0"},
        {R"({"A": {"lean": {"Spine": [1, 2]}}})", "Spine"},
        {R"({"A": 3})", "look 'A'"},
        {R"([1])", "an object of looks"},
        {R"({"A": )", "characters.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case parses into a fresh object, so nothing an earlier case left behind can affect
        // the result.
        CharacterLooks looks;
        std::string error;
        EXPECT_FALSE(looks.Parse(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(CharacterPass, AVariantIsFixedByTheCharactersNameAndAWaveWearsThemAll) {
    std::set<int> worn;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "Male" + std::to_string(i);
        // The variant depends on the name and the count alone, so asking again gives the same
        // answer and a character keeps his clothes from frame to frame.
        const int v = CharacterPass::VariantOf(name, 3);
        EXPECT_EQ(v, CharacterPass::VariantOf(name, 3));
        EXPECT_TRUE(v >= 0 && v < 3);
        worn.insert(v);
    }
    // This depends on how these twelve names happen to spread over three variants, so a change to
    // the way VariantOf maps names can fail here while each single result is still in range.
    EXPECT_EQ(worn.size(), 3u);
    EXPECT_EQ(CharacterPass::VariantOf("Male1", 1), 0);
}

TEST(CharacterPass, ARigsBodyIsDrawnAsItsSkinAndWhatIsNotItsBodyStaysAShape) {
    GlHarness h;
    if (!h.canDraw()) GTEST_SKIP() << h.whyNot;
    Application::SetAssetsPath(QM_ASSET_DIR);
    // The camera is level with the torso and looks straight at it. Red on a blue background lets
    // the colour channels tell skin from background.
    h.AddCamera({0, 1, -3}).backgroundColor = {0, 0, 1, 1};
    GameObject& root = h.scene->CreateObject("Puppet");
    root.AddComponent<Rig>();
    GameObject& body = h.scene->CreateObject("Body", &root.transform());
    GameObject& torso = h.scene->CreateObject("Torso", &body.transform());
    torso.transform().SetLocalPosition({0, 1, 0});
    MeshRenderer& shape = torso.AddComponent<MeshRenderer>();
    shape.primitive = PrimitiveType::Capsule;
    shape.size = {0.5f, 1.2f, 0.5f};
    shape.color = {1, 0, 0, 1};
    // A marker for another camera's layer rides the body but is not part of it.
    GameObject& marker = h.scene->CreateObject("Marker", &body.transform());
    // The layer alone keeps the marker out of the skin, since it hangs under the same body as the
    // torso. Its height of 40 identifies it in the collected list and puts it outside the camera's
    // view.
    marker.layer = 5;
    marker.transform().SetLocalPosition({0, 40, 0});
    marker.AddComponent<MeshRenderer>();
    h.scene->Begin();

    FrameContents frame;
    SceneCollector().Collect(*h.scene, frame);
    // The torso must appear only through its rig. If it were in the opaque list as well, it would
    // be drawn twice.
    ASSERT_EQ(frame.rigs.size(), 1u);
    ASSERT_EQ(frame.opaque.size(), 1u);
    EXPECT_EQ(Vector3(frame.opaque[0].model[3]).y, 40);

    h.Frames(1);
    EXPECT_EQ(h.renderer->lastCharacterStats().instances, 1u);
    const auto middle = h.Pixel(160, 120);
    // The red bound is far below full strength because shading darkens the surface.
    EXPECT_GT(middle[0], 60);
    EXPECT_LT(middle[2], 40) << "the skin covers the background where its shape stood";
    // Hidden, the shape takes its part of the skin with it.
    torso.SetActive(false);
    // The change shows only in a newly drawn frame. With the torso gone, the middle pixel returns
    // to the blue background.
    h.Frames(1);
    EXPECT_GT(h.Pixel(160, 120)[2], 200);
}
