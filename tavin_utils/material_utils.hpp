// Colour codes and material colours for presentation code.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace TavinUtils::MaterialManagament {

class MaterialUtils {
public:
    using Name = std::optional<std::string_view>;  ///< a shader colour property; none = the main colour

    // Eight upper-case hexadecimal digits, RRGGBBAA.
    static std::string GetCode(glm::vec4 color);
    // Parses "#" + code; a code that does not parse gives all channels 0.
    static glm::vec4 GetColor(std::string_view code);

    static void SetColor(engine::Material& mat, glm::vec4 color, Name shaderVariableName = std::nullopt,
                         float colorPower = 1.0f);
    static void SetColor(engine::MeshRenderer& rend, glm::vec4 color, Name shaderVariableName = std::nullopt,
                         float colorPower = 1.0f);
    static void SetIntensity(engine::MeshRenderer& rend, glm::vec4 color, float colorPower);

    // A new material named after the source with "-generated-" appended.
    static std::shared_ptr<engine::Material> Copy(const engine::Material& mat);
    static void Copy(engine::MeshRenderer& rend);
    static std::shared_ptr<engine::Material> Copy(const engine::Material& mat, glm::vec4 color,
                                                  Name shaderVariableName = std::nullopt, float colorPower = 1.0f);
    static void Copy(engine::MeshRenderer& rend, glm::vec4 color, Name shaderVariableName = std::nullopt,
                     float colorPower = 1.0f);
};

}  // namespace TavinUtils::MaterialManagament
