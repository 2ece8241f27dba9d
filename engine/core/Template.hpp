#pragma once
// Templates are recipes: a plain record of tuning values plus a build function that makes a fresh
// object tree from them. Scene::Instantiate builds a copy; the copy carries the values as they are at
// that moment, so whoever holds a template may change its values for later copies.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Template {
public:
    explicit Template(std::string name) : m_name(std::move(name)) {}
    virtual ~Template() = default;
    const std::string& Name() const { return m_name; }
    // Adds components and children to `root` (a new, not yet created object named after the template).
    virtual void Build(GameObject& root) const = 0;

private:
    std::string m_name;
};

template <class Values>
class Recipe final : public Template {
public:
    using BuildFn = std::function<void(GameObject& root, const Values& values)>;
    Recipe(std::string name, Values v, BuildFn build)
        : Template(std::move(name)), values(std::move(v)), m_build(std::move(build)) {}
    Values values;
    void Build(GameObject& root) const override { m_build(root, values); }

private:
    BuildFn m_build;
};

template <class Values>
std::shared_ptr<Recipe<Values>> MakeRecipe(std::string name, Values values,
                                           typename Recipe<Values>::BuildFn build) {
    return std::make_shared<Recipe<Values>>(std::move(name), std::move(values), std::move(build));
}

}  // namespace engine
