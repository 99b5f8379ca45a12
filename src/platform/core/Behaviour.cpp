/*
 * Passes sequences to the scene's shared runner with the behaviour that owns them, and refuses new
 * ones while that behaviour is destroyed or its object inactive.
 */
#include "platform/core/Behaviour.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

void Behaviour::StartSequence(Sequence seq) {
    if (!gameObject().activeInHierarchy() || isDestroyed()) {
        Log::Writef("A timed sequence cannot start on the inactive object '{}'", gameObject().name);
        return;
    }
    gameObject().scene().sequences().Start(*this, std::move(seq));
}

void Behaviour::StopAllSequences() { gameObject().scene().sequences().StopAll(*this); }
