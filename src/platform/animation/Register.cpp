/*
 * Hands Animator to ComponentRegistry, so callers need not include Animator.hpp.
 */
#include "platform/animation/Register.hpp"

#include "platform/animation/Animator.hpp"

void RegisterAnimationComponents() { ComponentRegistry::Register<Animator>(); }
