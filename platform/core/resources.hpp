// Templates: named builders of object trees that the game clones by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

struct Template {
    std::string name;  ///< resource name, e.g. "levels/level-1"; clones are named after its last segment
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    // Fills the clone's root (already named and placed) with components and children.
    std::function<void(GameObject& root)> build;
};

// An empty TemplateRef is what loading an unknown name gives.
using TemplateRef = std::shared_ptr<const Template>;

class ResourceRegistry {
public:
    void Register(Template description);
    bool Has(std::string_view name) const;
    // Logs a clear error and returns an empty template for a name nobody registered.
    TemplateRef Load(std::string_view name) const;

private:
    std::map<std::string, TemplateRef, std::less<>> templates_;
};

class Resources {
public:
    static TemplateRef Load(std::string_view name);
};

// Clones are named "<last segment of the template name>(Clone)". An empty template logs an error
// and gives nullptr.
GameObject* Instantiate(const TemplateRef& original);
GameObject* Instantiate(const TemplateRef& original, glm::vec3 position, glm::quat rotation);
GameObject* Instantiate(const TemplateRef& original, glm::vec3 position, glm::quat rotation, Transform& parent);
// Under a parent, at the template's own placement relative to it.
GameObject* Instantiate(const TemplateRef& original, Transform& parent);

}  // namespace engine
