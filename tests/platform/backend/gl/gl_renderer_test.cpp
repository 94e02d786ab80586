#include "platform/backend/gl/gl_renderer.hpp"

#include <gtest/gtest.h>

#include "platform/render/procedural_mesh.hpp"
#include "tests/platform/backend/gl/gl_context.hpp"
#include "tests/platform/backend/gl/test_scene.hpp"

namespace engine::test {
namespace {

constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kGreen{0.3f, 0.8f, 0.3f, 1.0f};

std::shared_ptr<const Mesh> Shared(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

class TinyScene : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        camera = &AddCamera(world, {0, 7, -9}, {0, 0.5f, 0}, {120, 160});
        AddLight(world, {50, 30, 0});
        AddRenderer(world, Shared(ProceduralMesh::Plane({20, 20})), MakeMaterial(kGreen), {0, 0, 0});
        box = &AddRenderer(world, Shared(ProceduralMesh::Box({2, 2, 2})), MakeMaterial(kRed), {0, 1, 0});
    }

    glm::vec4 Seen(glm::vec3 world) const {
        return PixelAt(*camera->targetTexture, glm::vec2(camera->WorldToScreenPoint(world)));
    }

    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
};

TEST_F(TinyScene, RedBoxInTheMiddleOfAGreenPlane) {
    Draw();
    DumpPicture(*camera->targetTexture, "tiny_scene");
    const glm::vec4 middle = Seen({0, 1, 0});
    EXPECT_GT(middle.r, 0.5f);
    EXPECT_LT(middle.g, 0.35f);
    EXPECT_LT(middle.b, 0.35f);
    for (const glm::vec3 ground : {glm::vec3(-6, 0, -4), glm::vec3(6, 0, -4), glm::vec3(0, 0, 6)}) {
        const glm::vec4 seen = Seen(ground);
        EXPECT_GT(seen.g, seen.r + 0.15f) << ground.x << ", " << ground.z;
        EXPECT_GT(seen.g, seen.b + 0.15f) << ground.x << ", " << ground.z;
    }
}

}  // namespace
}  // namespace engine::test
