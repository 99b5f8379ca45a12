#pragma once
// A real engine with the physics world and an empty scene, stepped one physics step per frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

struct PhysicsHarness {
    Engine engine;
    PhysicsWorld& world;
    Scene* scene = nullptr;

    PhysicsHarness() : world(engine.AddSubsystem<PhysicsWorld>()) {
        Log::SetEchoToStderr(false);
        Log::Clear();
        Physics::queriesHitTriggers = true;
        scene = &engine.SetScene(std::make_unique<Scene>("Test"));
    }
    ~PhysicsHarness() { Physics::queriesHitTriggers = true; }

    // Frames of 0.02 s: one physics step each at the normal fixed step.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }
    GameObject& Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        GameObject& go = scene->CreateObject(name, parent);
        go.transform().SetPosition(position);
        return go;
    }
    // A static box of the level, `size` across.
    BoxCollider& StaticBox(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
        GameObject& go = Object(name, position);
        go.layer = layer;
        auto& box = go.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    // A floating body (no gravity) with a sphere collider.
    Rigidbody& FloatingBall(const std::string& name, const Vector3& position, float radius = 0.5f, float mass = 1) {
        GameObject& go = Object(name, position);
        auto& rb = go.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.mass = mass;
        go.AddComponent<SphereCollider>().radius = radius;
        return rb;
    }
};

// Writes down every trigger call it receives, with the other collider's object name.
class TriggerLog : public Behaviour {
public:
    std::vector<std::string> events;
    float stayTime = 0;  // frame time summed over stay calls
    void OnTriggerEnter(Collider& c) override { events.push_back("enter " + c.name()); }
    void OnTriggerStay(Collider& c) override {
        events.push_back("stay " + c.name());
        stayTime += Time::deltaTime();
    }
    void OnTriggerExit(Collider& c) override { events.push_back("exit " + c.name()); }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
};
