/*
 * Loads scenes from JSON text and checks what comes out: the components' fields, the draw list and
 * a button that calls an operation on another object by name. The first test follows one menu from
 * text through drawing to a tap, locked and then unlocked. The second feeds in components with one
 * bad value each and expects no scene and an error that names the field. Component types must be
 * registered before loading, as the text refers to them by name.
 */
#include <gtest/gtest.h>

#include "UiHarness.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/ui/Register.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace {
class Menu : public Behaviour {
public:
    std::string chosen;
    void SelectLevel(const std::string& level) { chosen = level; }
    // Listing SelectLevel under ops is what lets the button's "operation" string reach it; chosen
    // then records the argument it was called with.
    QM_COMPONENT(Menu, ops(SelectLevel))
};

const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}, {"type": "Menu"}],
   "children": [
     {"name": "Card", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-200, -200]},
        {"type": "Image", "color": "#1B1F27E6", "shape": "rounded", "cornerRadius": 32}],
      "children": [
        {"name": "Level3", "components": [
           {"type": "RectTransform", "sizeDelta": [240, 240]},
           {"type": "Image", "shape": "circle"},
           {"type": "Button", "interactable": false, "target": "Canvas", "component": "Menu",
            "operation": "SelectLevel", "argument": "Level3"}],
         "children": [
           {"name": "Caption", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Text", "text": "3", "fontSize": 64, "alignment": "MiddleCenter", "outline": true}]}]}]}]}]})";
}  // namespace

TEST(UiSceneFiles, LoadControlsTheirLooksAndTheirButtonBinding) {
    RegisterUiComponents();
    ComponentRegistry::Register<Menu>();
    UiHarness h(1280, 720);
    std::string error;
    auto scene = SceneLoader::FromText("Levels", kScene, "Levels.json", error);
    ASSERT_TRUE(scene) << error;
    // The loaded scene is moved into the engine, so from here on it is used through s and the
    // local pointer is spent.
    Scene& s = h.engine.SetScene(std::move(scene));

    GameObject& level = *s.FindByPath("Canvas/Card/Level3");
    Button& button = *level.GetComponent<Button>();
    EXPECT_EQ(level.GetComponent<Image>()->shape, ImageShape::Circle);
    EXPECT_EQ(s.FindByPath("Canvas/Card/Level3/Caption")->GetComponent<Text>()->fontSize, 64);

    // The renderer's view: back to front, the card at 90 % opacity, the locked button dimmed.
    const auto items = UiDrawList::Collect(s);
    // The three are the card's image, the button's image and the caption's text, parents before
    // children; the indices below rely on that order.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, s.FindByPath("Canvas/Card")->GetComponent<Image>());
    EXPECT_NEAR(items[0].color.a, 0xE6 / 255.0f, 1e-3f);
    // The card is 1920 - 200 = 1720 units wide, and at a scale of 2/3 that is about 1146.7 pixels.
    EXPECT_NEAR(items[0].rect.width, 1280 - 200 * 2.0f / 3.0f, 1e-2f);
    EXPECT_EQ(items[1].color, button.disabledColor);
    EXPECT_FLOAT_EQ(items[2].pixelsPerUnit, 2.0f / 3.0f);

    // Locked, it ignores a tap; unlocked (as the level lock does on creation), it clicks.
    h.Touch(0, TouchPhase::Began, {640, 360});
    h.Touch(0, TouchPhase::Ended, {640, 360});
    EXPECT_EQ(s.FindByPath("Canvas")->GetComponent<Menu>()->chosen, "");
    button.interactable = true;
    h.Touch(0, TouchPhase::Began, {640, 360});
    // Read while the finger is down, since the pressed colour shows just for the hold; the
    // operation's result is checked after release.
    EXPECT_EQ(UiDrawList::Collect(s)[1].color, button.pressedColor);
    h.Touch(0, TouchPhase::Ended, {640, 360});
    EXPECT_EQ(s.FindByPath("Canvas")->GetComponent<Menu>()->chosen, "Level3");
}

TEST(UiSceneFiles, AnUnknownShapeOrAlignmentIsALoadErrorNamingTheField) {
    // Called in both tests so that each can run alone, which means registering twice in one
    // process has to work.
    RegisterUiComponents();
    struct Case {
        const char* component;
        const char* field;
    };
    // The first two hold a word the field does not know. The third is well formed but targets an
    // object that does not exist, and must fail at load, not at the first click.
    const Case cases[] = {
        {R"({"type": "Image", "shape": "hexagon"})", "shape"},
        {R"({"type": "Text", "alignment": "Centre"})", "alignment"},
        {R"({"type": "Button", "target": "Nowhere", "operation": "Pause"})", "target"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, )") +
                                 c.component + "]}]}";
        std::string error;
        EXPECT_EQ(SceneLoader::FromText("Bad", text, "Bad.json", error), nullptr) << c.component;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}
