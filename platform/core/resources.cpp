/*
 * Keeps templates by name and turns them into object trees in the current world. Load hands out a
 * shared template, and the Instantiate overloads differ only in the parent and placement they pass
 * to Build, which makes, places and fills the root. A failed Load can go straight into
 * Instantiate, which logs and returns nullptr.
 */
#include "platform/core/resources.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace engine {
namespace {

// In a buffer kept from clone to clone; the name is copied into the clone before any other is made.
std::string_view CloneName(const std::string& templateName) {
    static std::string name;
    const std::size_t slash = templateName.find_last_of('/');
    // "levels/level-1" gives "level-1(Clone)"; a name without a slash is used whole.
    name.assign(templateName, slash == std::string::npos ? 0 : slash + 1);
    name += "(Clone)";
    return name;
}

GameObject* Build(const TemplateRef& original, Transform* parent, glm::vec3 position, glm::quat rotation,
                  bool worldPlacement) {
    if (!original) {
        Log::Error("templates: nothing is made from an empty template (an unknown resource name)");
        return nullptr;
    }
    World& world = World::Current();
    // Lasts until Build returns, so the root and all that the builder makes are created within it.
    World::BuildScope scope(world);
    GameObject& root = world.CreateObject(CloneName(original->name), parent);
    Transform& t = root.transform();
    // The root already has its parent here, so the same numbers mean a place in the world or one
    // relative to the parent.
    if (worldPlacement) {
        t.SetPosition(position);
        t.SetRotation(rotation);
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
    }
    t.SetLocalScale(original->scale);
    // Runs last, so the builder finds the root named, placed and scaled. A template without a
    // builder gives a bare root.
    if (original->build) original->build(root);
    return &root;
}

}  // namespace

void ResourceRegistry::Register(Template description) {
    // Copied first, because description is moved from in the next statement. Registering a name
    // again replaces its entry, while TemplateRefs already handed out keep the old template alive.
    std::string name = description.name;
    templates_[std::move(name)] = std::make_shared<const Template>(std::move(description));
}

bool ResourceRegistry::Has(std::string_view name) const { return templates_.find(name) != templates_.end(); }

TemplateRef ResourceRegistry::Load(std::string_view name) const {
    const auto found = templates_.find(name);
    if (found != templates_.end()) return found->second;
    Log::Error("templates: no template named \"", name, "\"");
    return nullptr;
}

TemplateRef Resources::Load(std::string_view name) { return World::Current().resources().Load(name); }

GameObject* Instantiate(const TemplateRef& original) {
    // Checked before the template's placement is read; Build then reports the empty template.
    if (!original) return Build(original, nullptr, {}, {}, true);
    return Build(original, nullptr, original->position, original->rotation, true);
}

GameObject* Instantiate(const TemplateRef& original, glm::vec3 position, glm::quat rotation) {
    return Build(original, nullptr, position, rotation, true);
}

GameObject* Instantiate(const TemplateRef& original, glm::vec3 position, glm::quat rotation, Transform& parent) {
    return Build(original, &parent, position, rotation, true);
}

GameObject* Instantiate(const TemplateRef& original, Transform& parent) {
    if (!original) return Build(original, &parent, {}, {}, false);
    return Build(original, &parent, original->position, original->rotation, false);
}

}  // namespace engine
