/*
 * Registers the UI component types one call at a time; a new one needs its own line here to join
 * them. Image and Text are listed, but not their shared base, Graphic.
 */
#include "platform/ui/Register.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"

void RegisterUiComponents() {
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Slider>();
    ComponentRegistry::Register<Toggle>();
}
