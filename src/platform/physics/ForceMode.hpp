#pragma once
// How AddForce changes a body's velocity v (mass m, physics step dt).
enum class ForceMode {
    Force,           // acts over one physics step: dv = F dt / m
    Impulse,         // momentum at once: dv = J / m
    VelocityChange,  // dv = the value, whatever the mass
    Acceleration,    // acts over one physics step: dv = a dt
};
