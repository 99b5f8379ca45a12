/*
 * Builds objects from a JSON tree in three passes that the caller runs in this order: BuildObject
 * creates the objects and reads their fields, ResolveAll runs the reference steps queued through
 * Defer meanwhile, and ApplyActiveFlags switches the objects on. An entry with a "prefab" key
 * loads that file, goes back through BuildObject for the file's content, then lays the entry's own
 * changes on top. The first error stays in error_ while false or nullptr travels up the calls.
 * Objects made before the error remain in the scene, so the caller has to drop them.
 */
#include "platform/assets/SceneBuilder.hpp"

#include <fmt/format.h>

#include <set>

#include "platform/app/Application.hpp"
#include "platform/app/JsonFile.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Reflect.hpp"

namespace {
// ApplyCommon accepts "components", "children" and the prefab keys without reading them; the Build
// methods handle those.
const std::set<std::string, std::less<>> kObjectKeys = {"name",  "tag",   "layer",      "active",   "position",
                                                        "rotation", "scale", "components", "children", "prefab",
                                                        "overrides"};
// Keys outside this set are taken as component type names inside an "overrides" entry, so a
// component type sharing one of these names could not be overridden.
const std::set<std::string, std::less<>> kOverrideKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

// prefabDepth_ runs from 0, so eight files may be open inside one another. A prefab that contains
// itself loads eight times, and the ninth reference is refused instead of recursing without end.
constexpr int kMaxPrefabDepth = 8;

// Join("", "Gun") gives "Gun" and Join("Player", "Gun") gives "Player/Gun", so root paths carry no
// leading slash.
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}
}  // namespace

// Returns false so that callers can write "return Fail(...)". A later failure on the way up does
// not replace the first, most precise message.
bool SceneBuilder::Fail(const std::string& objectPath, const std::string& what) {
    if (error_.empty())
        error_ = fmt::format("{}: object '{}': {}", Log::Quote(file_), Log::Quote(objectPath), Log::Quote(what));
    return false;
}

// The file, path and base are copied with the step because the builder has moved on to other
// objects, perhaps other files, by the time the step runs.
void SceneBuilder::Defer(std::function<std::string()> step) {
    steps_.push_back({std::move(step), file_, currentPath_, currentBase_});
}

// "./Gun/Tip" looks for "Gun/Tip" below the current base, while a path without that prefix is
// looked up in the whole scene. The base is null for objects outside a prefab, so there "." and
// "./" paths find nothing.
GameObject* SceneBuilder::FindByPath(const std::string& path) const {
    if (path == ".") return currentBase_;
    if (path.rfind("./", 0) == 0) {
        if (!currentBase_) return nullptr;
        Transform* t = currentBase_->transform().Find(path.substr(2));
        return t ? &t->gameObject() : nullptr;
    }
    return scene_.FindByPath(path);
}

// Call this after the last BuildObject, so that a reference can point at an object built later
// than its holder. A step must not call Defer, since that would grow the vector this loop is
// walking.
bool SceneBuilder::ResolveAll() {
    for (auto& s : steps_) {
        // Restores the base the step was queued with, which FindByPath needs for "./" paths.
        currentBase_ = s.base;
        const std::string err = s.run();
        if (!err.empty()) {
            if (error_.empty()) error_ = fmt::format("{}: object '{}': {}", Log::Quote(s.file), Log::Quote(s.objectPath),
                                                        Log::Quote(err));
            return false;
        }
    }
    steps_.clear();
    return true;
}

// Serves new objects and overrides alike: a key that is absent leaves the object's present value
// alone. All keys are checked first, so an unknown one fails before anything is changed.
bool SceneBuilder::ApplyCommon(GameObject& go, const nlohmann::json& j, const std::string& path, bool isOverride) {
    for (auto& [key, value] : j.items()) {
        if (isOverride ? !kOverrideKeys.count(key) : !kObjectKeys.count(key))
            return Fail(path, fmt::format("unknown key '{}'", key));
    }
    RefResolver& r = *this;
    // Reads one optional key into `dst`, with the codec picked by the type of `dst`; a missing key
    // counts as success.
    auto readInto = [&](const char* key, auto& dst) {
        if (!j.contains(key)) return true;
        std::string err = FieldCodec<std::decay_t<decltype(dst)>>::Read(j[key], dst, r, key);
        return err.empty() ? true : Fail(path, err);
    };
    // A new object already got its name from CreateObject, so only an override reads it here.
    if (j.contains("name") && isOverride && !readInto("name", go.name)) return false;
    if (!readInto("tag", go.tag)) return false;
    if (j.contains("layer")) {
        const auto& l = j["layer"];
        // Stays -1 for a value that is neither a string nor an integer, which the range check
        // below then refuses.
        int layer = -1;
        if (l.is_string()) layer = LayerFromName(l.get<std::string>());
        else if (l.is_number_integer()) layer = l.get<int>();
        if (layer < 0 || layer > 31) return Fail(path, "field 'layer' expects a layer name or 0..31");
        go.layer = layer;
    }
    // Starting from the current values lets an override give only "position" and keep the prefab's
    // rotation and scale. Nothing is set until all three have been read.
    Vector3 p = go.transform().localPosition(), s = go.transform().localScale();
    Quaternion q = go.transform().localRotation();
    if (!readInto("position", p) || !readInto("rotation", q) || !readInto("scale", s)) return false;
    go.transform().SetLocalPosition(p);
    go.transform().SetLocalRotation(q);
    go.transform().SetLocalScale(s);
    // A flag recorded earlier is the default: a prefab root saved with "active": false stays off
    // unless the instance entry says otherwise. A new object defaults to on.
    auto known = pendingActive_.find(&go);
    bool active = known == pendingActive_.end() ? true : known->second;
    if (!readInto("active", active)) return false;
    // The builder keeps new objects inactive until they are complete; remember what was asked.
    if (!pendingActive_.count(&go)) activeOrder_.push_back(&go);
    // An override replaces the flag but not the object's place in activeOrder_, which has to keep
    // parents before children.
    pendingActive_[&go] = active;
    return true;
}

// Used for new components and for overrides, so fields not named in the JSON keep their value.
// Fields read before a failing one stay changed.
bool SceneBuilder::ReadFields(Component& comp, const nlohmann::json& c, const std::string& path) {
    const TypeInfo& type = comp.type();
    for (auto& [key, value] : c.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean()) return Fail(path, fmt::format("{}: field 'enabled' expects true or false", type.name));
            comp.SetEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = type.FindField(key);
        if (!f || f->isStatic) return Fail(path, fmt::format("{} has no field '{}'", type.name, key));
        const std::string err = f->read(comp, value, *this);
        if (!err.empty()) return Fail(path, fmt::format("{}: {}", type.name, err));
    }
    return true;
}

// The component joins the object before its fields are read, because reading writes straight into
// it.
bool SceneBuilder::ReadComponent(GameObject& go, const nlohmann::json& c, const std::string& path) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        return Fail(path, "a component needs a \"type\"");
    const std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = ComponentRegistry::Find(typeName);
    if (!type || !type->create) return Fail(path, fmt::format("unknown component type '{}'", typeName));
    Component& comp = go.AddComponent(*type);
    return ReadFields(comp, c, path);
}

GameObject* SceneBuilder::BuildObject(const nlohmann::json& j, Transform* parent, const std::string& parentPath) {
    if (!j.is_object()) {
        Fail(parentPath.empty() ? "(root)" : parentPath, "an object entry must be a JSON object");
        return nullptr;
    }
    // Comes before the name check because an instance may leave out "name" and take the prefab
    // root's.
    if (j.contains("prefab")) return BuildPrefabInstance(j, parent, parentPath);
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
        Fail(Join(parentPath, "?"), "an object needs a \"name\"");
        return nullptr;
    }
    const std::string name = j["name"].get<std::string>();
    const std::string path = Join(parentPath, name);
    currentPath_ = path;
    GameObject& go = scene_.CreateObject(name, parent);
    // Kept off until ApplyActiveFlags, so that the object does not come alive before its fields
    // and references are filled in.
    go.SetActive(false);
    if (!ApplyCommon(go, j, path, false)) return nullptr;
    if (j.contains("components")) {
        if (!j["components"].is_array()) {
            Fail(path, "\"components\" must be a list");
            return nullptr;
        }
        for (auto& c : j["components"]) {
            currentPath_ = path;
            if (!ReadComponent(go, c, path)) return nullptr;
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            Fail(path, "\"children\" must be a list");
            return nullptr;
        }
        for (auto& child : j["children"])
            if (!BuildObject(child, &go.transform(), path)) return nullptr;
    }
    return &go;
}

// The order matters: the prefab's own tree, then the entry's plain values, its added components,
// its overrides and last its children. Overrides can therefore reach components the entry adds,
// but not children it adds.
GameObject* SceneBuilder::BuildPrefabInstance(const nlohmann::json& j, Transform* parent, const std::string& parentPath) {
    const std::string at = parentPath.empty() ? "(root)" : parentPath;
    if (!j["prefab"].is_string()) {
        Fail(at, "\"prefab\" must be a prefab name");
        return nullptr;
    }
    const std::string prefab = j["prefab"].get<std::string>();
    // A prefab reference is a plain name, as a scene name is, so a scene file reads only prefabs.
    if (!Application::IsPlainAssetName(prefab)) {
        Fail(at, fmt::format("'{}' is not a prefab name", prefab));
        return nullptr;
    }
    if (prefabDepth_ >= kMaxPrefabDepth) {
        Fail(at, fmt::format("prefab '{}' nests too deep (a prefab that contains itself?)", prefab));
        return nullptr;
    }
    const std::string file = PrefabFilePath(prefab);
    nlohmann::json pj;
    std::string readError;
    switch (JsonFile::Load(file, pj, readError, JsonFile::kAsset)) {
        case JsonFile::Read::NoFile: Fail(at, fmt::format("no prefab '{}' ({})", prefab, file)); return nullptr;
        case JsonFile::Read::Refused:
            if (error_.empty()) error_ = readError;
            return nullptr;
        case JsonFile::Read::Done: break;
    }
    // The prefab's own errors name the prefab file; its "./" paths start at the instance root.
    const std::string outerFile = file_;
    GameObject* outerBase = currentBase_;
    file_ = file;
    ++prefabDepth_;
    // Marks where this prefab's steps begin in the queue.
    const size_t firstStep = steps_.size();
    // The prefab's root may itself be a prefab entry, which comes back here one level deeper.
    GameObject* root = BuildObject(pj, parent, parentPath);
    --prefabDepth_;
    file_ = outerFile;
    if (!root) return nullptr;
    // Steps still carrying the outer base belong to this prefab's own objects and get its root.
    // Those of a nested prefab already point at their own root and are left alone. Steps queued
    // further down, by the entry's components and overrides, keep the outer base, so their "./"
    // paths start at the enclosing prefab's root.
    for (size_t i = firstStep; i < steps_.size(); ++i)
        if (steps_[i].base == outerBase) steps_[i].base = root;
    currentBase_ = outerBase;
    const std::string path = Join(parentPath, j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : root->name);
    currentPath_ = path;
    // The keys handled separately are removed from a copy, because ApplyCommon refuses them for an
    // override.
    nlohmann::json common = j;
    common.erase("prefab");
    common.erase("overrides");
    common.erase("components");
    common.erase("children");
    if (!ApplyCommon(*root, common, path, true)) return nullptr;
    if (j.contains("components")) {
        if (!j["components"].is_array()) {
            Fail(path, "\"components\" must be a list");
            return nullptr;
        }
        for (auto& c : j["components"])
            if (!ReadComponent(*root, c, path)) return nullptr;
    }
    if (j.contains("overrides") && !ApplyOverrides(*root, j["overrides"], path)) return nullptr;
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            Fail(path, "\"children\" must be a list");
            return nullptr;
        }
        for (auto& child : j["children"])
            if (!BuildObject(child, &root->transform(), path)) return nullptr;
    }
    return root;
}

// Each key is a path below the instance root, with "." for the root itself. Its value mixes plain
// keys such as "position" with component types that hold field changes.
bool SceneBuilder::ApplyOverrides(GameObject& root, const nlohmann::json& overrides, const std::string& rootPath) {
    if (!overrides.is_object()) return Fail(rootPath, "\"overrides\" must map object paths to changes");
    for (auto& [sub, changes] : overrides.items()) {
        Transform* t = sub == "." ? &root.transform() : root.transform().Find(sub);
        const std::string path = sub == "." ? rootPath : Join(rootPath, sub);
        if (!t) return Fail(rootPath, fmt::format("overrides: no object '{}' in the prefab", sub));
        if (!changes.is_object()) return Fail(path, "an override must be a JSON object");
        GameObject& go = t->gameObject();
        // Plain keys are gathered here and applied in one ApplyCommon call after the component
        // changes.
        nlohmann::json common = nlohmann::json::object();
        for (auto& [key, value] : changes.items()) {
            if (kOverrideKeys.count(key)) {
                common[key] = value;
                continue;
            }
            // An unregistered type gives null, which matches no component and ends in the error
            // below. With two components of one type, the first is changed.
            const TypeInfo* type = ComponentRegistry::Find(key);
            Component* target = nullptr;
            for (auto& c : go.components())
                if (type && &c->type() == type) { target = c.get(); break; }
            if (!target) return Fail(path, fmt::format("overrides: no component '{}' here", key));
            if (!value.is_object()) return Fail(path, fmt::format("overrides: '{}' must be a JSON object", key));
            currentPath_ = path;
            if (!ReadFields(*target, value, path)) return false;
        }
        if (!ApplyCommon(go, common, path, true)) return false;
    }
    return true;
}

// Run it after ResolveAll. It empties both records, so firstCreated gives null from then on.
void SceneBuilder::ApplyActiveFlags() {
    // Children first, so the root's switch wakes its subtree in hierarchy order.
    for (auto it = activeOrder_.rbegin(); it != activeOrder_.rend(); ++it) (*it)->SetActive(pendingActive_[*it]);
    activeOrder_.clear();
    pendingActive_.clear();
}
