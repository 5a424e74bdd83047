#pragma once

#include "platform/math/Vector3.h"

namespace Brennic::External {

// Quadratic and cubic Bezier curves over 3D points: the point at a parameter t and the first
// derivative there. Points clamp t to [0, 1]; derivatives take t as it is. Keeps no state.
class Bezier {
public:
    Bezier() = delete;

    static Engine::Vector3 GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                    const Engine::Vector3& p2, float t);
    static Engine::Vector3 GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                              const Engine::Vector3& p2, float t);
    static Engine::Vector3 GetPoint(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                    const Engine::Vector3& p2, const Engine::Vector3& p3, float t);
    static Engine::Vector3 GetFirstDerivative(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                              const Engine::Vector3& p2, const Engine::Vector3& p3, float t);
};

}  // namespace Brennic::External
