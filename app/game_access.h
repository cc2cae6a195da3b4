// What the runner and the console read and change on engine and kit
// components: the shown text, fills, sliders, input fields, health, contacts.
// Each returns nothing (or false with `error`) when the object has no such part.
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"

namespace rc {

class GameObject;
class Button;

std::optional<std::string> shownText(const GameObject& o);
std::optional<float> fillAmount(const GameObject& o);
/// The colour of the image on `o`, else of its mesh renderer.
std::optional<Color> shownColor(const GameObject& o);
/// Whether the audio source on `o` is playing.
std::optional<bool> audioPlaying(const GameObject& o);
bool setSliderValue(GameObject& o, float value, std::string& error);
/// The input field's text, or the text element's when there is no input field.
bool typeInto(GameObject& o, const std::string& text, std::string& error);
/// The character-kit controller's current health.
std::optional<float> currentHealth(const GameObject& o);
/// Sets the kit controller's health to `value` (fractions kept), clamped to
/// 0..maximum; at 0 or less the kit marks the character dead.
bool setCurrentHealth(GameObject& o, double value, std::string& error);
/// Forces the contact between the two objects' colliders to begin (or end) on the
/// next physics step.
bool forceContact(GameObject& a, GameObject& trigger, bool begin, std::string& error);

}  // namespace rc
