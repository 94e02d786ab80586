/*
 * Checks the material, post-process and resource helpers through their effect on real engine
 * objects. Colour codes are tested on plain values, while the renderer, camera and asset tests
 * each build their own World and read the result back from its objects. The resource helpers are
 * handed no world, so a World must be alive and hold the registered assets before they are called.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_assets.hpp"
#include "tavin_utils/material_utils.hpp"
#include "tavin_utils/post_process_utils.hpp"
#include "tavin_utils/resource_utils.hpp"

using TavinUtils::MaterialManagament::MaterialUtils;
using TavinUtils::PostProcess::PostProcessUtils;
using TavinUtils::ResourceManagament::ResourceUtils;

namespace {

// The tolerance is far below one 8-bit colour step (1/255, about 0.0039), so a channel that is off
// by a single step still fails.
void ExpectColor(glm::vec4 expected, glm::vec4 actual) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], actual[i], 1e-4f) << "channel " << i;
}

TEST(MaterialUtils, ColourCodes) {
    EXPECT_EQ("FF0000FF", MaterialUtils::GetCode({1, 0, 0, 1}));
    EXPECT_EQ("00000000", MaterialUtils::GetCode({0, 0, 0, 0}));
    // Channels are clamped before conversion: 2.5 becomes FF and -1 becomes 00.
    EXPECT_EQ("FF00FFFF", MaterialUtils::GetCode({2.5f, -1, 1, 1}));
    // 0.5 * 255 = 127.5 goes to the even neighbour.
    EXPECT_EQ("80", MaterialUtils::GetCode({0.5f, 0, 0, 0}).substr(0, 2));
    // 126.5 goes down to 126 (7E). Rounding halves up would give 7F, yet would still pass the
    // 127.5 case, so this line is what pins the rule.
    EXPECT_EQ("7E", MaterialUtils::GetCode({126.5f / 255.0f, 0, 0, 0}).substr(0, 2));

    // Without alpha digits a code is opaque, and a three-digit code doubles each digit, so 0F0
    // reads as 00FF00. Text that isn't hex yields all zeros.
    const struct {
        const char* code;
        glm::vec4 color;
    } parsed[] = {{"FF0000FF", {1, 0, 0, 1}}, {"FF0000", {1, 0, 0, 1}}, {"0F0", {0, 1, 0, 1}},
                  {"0000FF80", {0, 0, 1, 128 / 255.0f}}, {"nothex", {0, 0, 0, 0}}, {"", {0, 0, 0, 0}}};
    for (const auto& c : parsed) {
        SCOPED_TRACE(c.code);
        ExpectColor(c.color, MaterialUtils::GetColor(c.code));
    }
}

TEST(MaterialUtils, SetColorUsesPowerOnlyForNamedProperties) {
    engine::Material mat("Body", "lit");
    // With no property name the power of 2 is ignored and the main colour stays at 0.5.
    MaterialUtils::SetColor(mat, {0.5f, 0.5f, 0.5f, 1}, std::nullopt, 2);
    ExpectColor({0.5f, 0.5f, 0.5f, 1}, mat.color);
    // The power multiplies alpha too and nothing is clamped: 0.5 * 2 = 1, and alpha 1 * 2 = 2.
    MaterialUtils::SetColor(mat, {0.5f, 0.5f, 0.5f, 1}, "_EmissionColor", 2);
    ExpectColor({1, 1, 1, 2}, mat.GetColor("_EmissionColor"));
}

TEST(MaterialUtils, CopiesAreNamedAndLeaveTheSourceAlone) {
    engine::Material body("Body", "lit", {1, 1, 1, 1});
    const auto copy = MaterialUtils::Copy(body);
    EXPECT_EQ("Body-generated-", copy->name);
    EXPECT_EQ("Body-generated--generated-", MaterialUtils::Copy(*copy)->name);
    const auto red = MaterialUtils::Copy(body, {1, 0, 0, 1});
    ExpectColor({1, 0, 0, 1}, red->color);
    ExpectColor({1, 1, 1, 1}, body.color);
}

TEST(MaterialUtils, RendererGetsItsOwnMaterial) {
    engine::World world;
    auto shared = std::make_shared<engine::Material>("Shared", "lit", glm::vec4(1));
    auto& a = world.CreateObject("a").AddComponent<engine::MeshRenderer>();
    auto& b = world.CreateObject("b").AddComponent<engine::MeshRenderer>();
    a.sharedMaterial = b.sharedMaterial = shared;
    // 0.25 * 4 = 1 and alpha becomes 4, written to a material of a's own; writing to the shared
    // one would change b as well.
    MaterialUtils::SetIntensity(a, {0.25f, 0.25f, 0.25f, 1}, 4);
    ExpectColor({1, 1, 1, 4}, a.material().GetColor("_EmissionColor"));
    EXPECT_FALSE(shared->HasColor("_EmissionColor"));
    // The result is dropped because this overload also puts the copy on the renderer.
    MaterialUtils::Copy(b, {0, 1, 0, 1});
    ExpectColor({0, 1, 0, 1}, b.material().color);
    ExpectColor({1, 1, 1, 1}, shared->color);
}

TEST(PostProcessUtils, SetsValuesWithinTheirBoundsAndSkipsMissingEffects) {
    engine::World world;
    auto& cameraObject = world.CreateObject("camera");
    auto& cam = cameraObject.AddComponent<engine::Camera>();
    auto& ppv = cameraObject.AddComponent<engine::PostProcessVolume>();
    ppv.depthOfField.emplace();
    // Given a camera, the helper finds the volume on the same object.
    PostProcessUtils::SetDepthOfField(cam, 4);
    EXPECT_FLOAT_EQ(4, ppv.depthOfField->focusDistance.value());
    PostProcessUtils::SetDepthOfField(ppv, -3);
    EXPECT_FLOAT_EQ(ppv.depthOfField->focusDistance.min(), ppv.depthOfField->focusDistance.value());
    PostProcessUtils::SetVignette(cam, 0.5f);  // no vignette in this profile
    EXPECT_FALSE(ppv.vignette.has_value());
    ppv.vignette.emplace();
    PostProcessUtils::SetVignette(ppv, 3);
    EXPECT_FLOAT_EQ(1, ppv.vignette->intensity.value());
}

TEST(ResourceUtils, JoinsPathsAsGiven) {
    engine::World world;
    // Both slash spellings are registered, so the name returned shows exactly which path was
    // looked up.
    for (const char* name : {"levels/_bonus/level-2", "levels/level-3", "particles/GunHit", "particles//GunHit"})
        world.resources().Register({name, {}, {1, 0, 0, 0}, glm::vec3(1), {}});
    EXPECT_EQ("levels/_bonus/level-2", ResourceUtils::LoadLevel("level-2", true)->name);
    EXPECT_EQ("levels/level-3", ResourceUtils::LoadLevel("level-3")->name);
    EXPECT_EQ("particles/GunHit", ResourceUtils::LoadObjectTemplate("particles", "GunHit")->name);
    EXPECT_EQ("particles//GunHit", ResourceUtils::LoadObjectTemplate("particles/", "GunHit")->name);

    auto red = std::make_shared<engine::Material>("Red", "lit");
    world.Get<engine::RenderAssets>().RegisterMaterial("materials/Red", red);
    // Compares pointers: the registered material itself comes back, not a copy.
    EXPECT_EQ(red, ResourceUtils::LoadMaterial("Red"));
    EXPECT_EQ(nullptr, ResourceUtils::LoadSprite("ui", "nothing"));
}

}  // namespace
