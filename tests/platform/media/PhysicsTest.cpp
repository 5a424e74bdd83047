/*
 * Checks ray casts against boxes and the rays that a camera makes from viewport and screen points.
 * Boxes are placed through their transforms, and rays start at the origin or the camera and mostly
 * run along +z, so expected distances can be worked out from positions and half extents. The
 * camera test joins the two halves by projecting a box to the screen and casting back through that
 * point.
 */
#include "platform/core/Transform.h"
#include "platform/media/BoxCollider.h"
#include "platform/media/Camera.h"
#include "platform/media/Physics.h"
#include "platform/ui/Screen.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

using PhysicsTest = Testing::WorldTest;

// Makes an object with a collider of default size, so that at scale one the box reaches half a
// unit from its position on each axis.
BoxCollider& Box(std::string name, Vector3 position, Vector3 scale = Vector3::one) {
    GameObject& object = GameObject::Create(std::move(name));
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    return object.AddComponent<BoxCollider>();
}

// The nearest box is ruled out in turn by layer mask, default mask, disabled collider and inactive
// object. Each time the ray must go on to "far" and not report a miss.
TEST_F(PhysicsTest, RayHitsTheNearestEnabledBoxOnTheMaskedLayers) {
    Box("far", Vector3(0, 0, 10));
    BoxCollider& near = Box("near", Vector3(0, 0, 5));
    Box("behind", Vector3(0, 0, -5));
    // Closer to the origin than "near" but three units off the ray, so picking by distance alone
    // would choose wrongly.
    Box("aside", Vector3(3, 0, 2));
    const Ray ray(Vector3::zero, Vector3::forward);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, &near);
    // The front face of a unit box at 5: 5 - 0.5. The normal points back towards the ray's start.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.point, Vector3(0, 0, 4.5f));
    EXPECT_EQ(hit.normal, Vector3::back);
    EXPECT_EQ(hit.transform()->gameObject().name(), "near");

    EXPECT_FALSE(Physics::Raycast(ray, 4.0f));  // out of reach

    near.gameObject().SetLayer(8);
    // The mask has every bit set but bit 8, which leaves out just the layer the box was moved to.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Mathf::Infinity, ~(1 << 8)));
    EXPECT_EQ(hit.transform()->gameObject().name(), "far");
    near.gameObject().SetLayer(2);  // "Ignore Raycast" is left out by default
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.transform()->gameObject().name(), "far");
    near.gameObject().SetLayer(0);
    near.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.transform()->gameObject().name(), "far");
    near.SetEnabled(true);
    near.gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.transform()->gameObject().name(), "far");
}

TEST_F(PhysicsTest, BoxesFollowPositionScaleRotationAndCentre) {
    struct Case {
        Vector3 position;
        Vector3 scale;
        Vector3 euler;
        Vector3 center;
        Vector3 size;
        bool hits;
        float distance;
    };
    // The ray runs along +z from the origin. In the first row scale 4 puts the face at 10 - 2 = 8.
    // An offset of 1.5 in x misses a half width of 0.5 but hits one of 2, whether that comes from
    // scale or size. A centre at -2 moves the box to 8 and its face to 7.5. Turned by 45 degrees,
    // the box meets the ray with an edge, half a diagonal (0.7071) before its centre.
    const Case cases[] = {
        {{0, 0, 10}, {4, 4, 4}, {}, {}, {1, 1, 1}, true, 8},
        {{1.5f, 0, 10}, {1, 1, 1}, {}, {}, {1, 1, 1}, false, 0},
        {{1.5f, 0, 10}, {4, 1, 1}, {}, {}, {1, 1, 1}, true, 9.5f},
        {{0, 0, 10}, {1, 1, 1}, {}, {0, 0, -2}, {1, 1, 1}, true, 7.5f},
        {{1.5f, 0, 10}, {1, 1, 1}, {0, 0, 0}, {}, {4, 1, 1}, true, 9.5f},
        {{1.5f, 0, 10}, {1, 1, 1}, {0, 90, 0}, {}, {4, 1, 1}, false, 0},  // turned, the long side points
                                                                          // along z
        {{0, 0, 10}, {1, 1, 1}, {0, 45, 0}, {}, {1, 1, 1}, true, 10 - 0.70710677f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.position.x << " " << c.scale.x << " " << c.euler.y);
        BoxCollider& box = Box("box", c.position, c.scale);
        box.transform().SetLocalEulerAngles(c.euler);
        box.center = c.center;
        box.size = c.size;
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(Ray(Vector3::zero, Vector3::forward), hit), c.hits);
        if (c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
        // Removed at once, or this box would still stand in the way of the next case's ray.
        world().DestroyImmediate(box.gameObject());
    }
}

TEST_F(PhysicsTest, CameraRaysThroughScreenPoints) {
    UI::Screen::SetResolution(1000, 500);
    GameObject& object = GameObject::Create("camera");
    Camera& camera = object.AddComponent<Camera>();
    EXPECT_FLOAT_EQ(camera.aspect(), 2);

    const Ray centre = camera.ViewportPointToRay(Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(centre.direction, Vector3::forward);
    // Rays start on the near plane, not at the camera's own position.
    EXPECT_EQ(centre.origin, Vector3(0, 0, camera.nearClipPlane));

    // The top edge of a 90 degree view leaves at 45 degrees upwards.
    camera.fieldOfView = 90;
    // Screen y grows upwards: 500 of 500 is the top edge and 250 the middle.
    const Ray top = camera.ScreenPointToRay(Vector3(500, 500, 0));
    EXPECT_EQ(top.direction, Vector3(0, 1, 1).normalized());

    // A card at the right of the screen is hit through its screen point.
    Box("card", Vector3(4, 0, 4));
    // At depth 4 a 90 degree view reaches 4 up and, with aspect 2, 8 sideways. An x of 4 is
    // therefore half way from the middle to the right edge: 500 + 250 = 750.
    const Vector3 screen = camera.WorldToScreenPoint(Vector3(4, 0, 4));
    EXPECT_NEAR(screen.x, 750, 1e-2f);
    EXPECT_NEAR(screen.y, 250, 1e-2f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay(screen), hit));
    EXPECT_EQ(hit.transform()->gameObject().name(), "card");

    camera.orthographic = true;
    // The size is half the view's height, so the right edge lies at 2 * 2 (aspect) = 4.
    // Orthographic rays are parallel: the origin shifts and the direction stays.
    camera.orthographicSize = 2;
    const Ray side = camera.ViewportPointToRay(Vector3(1, 0.5f, 0));
    EXPECT_EQ(side.direction, Vector3::forward);
    EXPECT_NEAR(side.origin.x, 4, 1e-5f);
}

}  // namespace
}  // namespace Engine
