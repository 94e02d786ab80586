/*
 * Turns colours into hexadecimal codes and back, and sets colours on materials. The overloads that
 * take a renderer work on its current material through the material overloads, and their Copy
 * forms then give the renderer the duplicate.
 */
#include "tavin_utils/material_utils.hpp"

#include <cmath>

#include "platform/core/color.hpp"

namespace TavinUtils::MaterialManagament {

std::string MaterialUtils::GetCode(glm::vec4 color) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string code;
    // For example, 0.5 * 255 = 127.5 rounds to 128, which is 8 * 16 + 0 and gives "80". Channels
    // outside 0-1 are clamped, so 2.0 gives "FF".
    for (int i = 0; i < 4; ++i) {
        // nearbyint rounds halves to the even neighbour.
        const int v = static_cast<int>(std::fmin(255.0f, std::fmax(0.0f, std::nearbyint(color[i] * 255.0f))));
        code += kHex[v / 16];
        code += kHex[v % 16];
    }
    return code;
}

glm::vec4 MaterialUtils::GetColor(std::string_view code) {
    glm::vec4 color;
    engine::TryParseHtmlColor("#" + std::string(code), color);
    return color;
}

// colorPower counts for a named property alone and scales all four channels, alpha included: (1,
// 0.5, 0, 1) at power 2 becomes (2, 1, 0, 2). The main colour is set unscaled.
void MaterialUtils::SetColor(engine::Material& mat, glm::vec4 color, Name shaderVariableName, float colorPower) {
    if (shaderVariableName)
        mat.SetColor(*shaderVariableName, color * colorPower);
    else
        mat.color = color;
}

void MaterialUtils::SetColor(engine::MeshRenderer& rend, glm::vec4 color, Name shaderVariableName, float colorPower) {
    SetColor(rend.material(), color, shaderVariableName, colorPower);
}

void MaterialUtils::SetIntensity(engine::MeshRenderer& rend, glm::vec4 color, float colorPower) {
    SetColor(rend, color, "_EmissionColor", colorPower);
}

// Copying a copy appends the suffix again.
std::shared_ptr<engine::Material> MaterialUtils::Copy(const engine::Material& mat) {
    return mat.Copy(mat.name + "-generated-");
}

void MaterialUtils::Copy(engine::MeshRenderer& rend) { rend.SetMaterial(Copy(rend.material())); }

std::shared_ptr<engine::Material> MaterialUtils::Copy(const engine::Material& mat, glm::vec4 color,
                                                      Name shaderVariableName, float colorPower) {
    auto copy = Copy(mat);
    SetColor(*copy, color, shaderVariableName, colorPower);
    return copy;
}

void MaterialUtils::Copy(engine::MeshRenderer& rend, glm::vec4 color, Name shaderVariableName, float colorPower) {
    rend.SetMaterial(Copy(rend.material(), color, shaderVariableName, colorPower));
}

}  // namespace TavinUtils::MaterialManagament
