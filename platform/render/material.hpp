// How a surface is drawn: a shader by name, a main colour and named colour properties such as "_EmissionColor".
// Renderers share a material through std::shared_ptr, so changing it changes every user; Copy makes a private one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    std::string name;
    std::string shader = "lit";  ///< "lit", "unlit", "ui", ...
    glm::vec4 color{1.0f};
    int renderQueue = kOpaqueQueue;  ///< lower queues draw first; from kTransparentQueue on, blended back to front

    Material() = default;
    Material(std::string name, std::string shader, glm::vec4 color = glm::vec4(1.0f));

    bool IsTransparent() const { return renderQueue >= kTransparentQueue; }
    void SetTransparent(bool transparent) { renderQueue = transparent ? kTransparentQueue : kOpaqueQueue; }

    bool HasColor(std::string_view property) const;
    // The colour of a named property; a property never set logs a warning and reads as (0, 0, 0, 0).
    glm::vec4 GetColor(std::string_view property) const;
    void SetColor(std::string_view property, glm::vec4 value);
    const std::map<std::string, glm::vec4, std::less<>>& Colors() const { return colors_; }

    // A new material with the same values under another name; this one is left as it is.
    std::shared_ptr<Material> Copy(std::string newName) const;

private:
    std::map<std::string, glm::vec4, std::less<>> colors_;
};

}  // namespace engine
