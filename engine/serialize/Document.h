#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

// JSON documents of object trees, read and written through the TypeRegistry.
// The format is described in docs/formats.md.

struct TemplateLoad {
    std::unique_ptr<SceneObject> root;  // detached: its behaviours run only once placed
    std::string error;                  // set when root is null
    explicit operator bool() const { return root != nullptr; }
};

struct SceneDocumentLoad {
    std::vector<std::unique_ptr<SceneObject>> roots;  // detached
    std::string error;                                // set when loading failed
    bool ok() const { return error.empty(); }
};

// source names the document in error messages. On any error nothing is returned.
TemplateLoad LoadTemplate(std::string_view json, std::string_view source = "template");
SceneDocumentLoad LoadSceneDocument(std::string_view json, std::string_view source = "scene");

std::string WriteTemplate(const SceneObject& root);
std::string WriteSceneDocument(const std::vector<const SceneObject*>& roots);

}  // namespace engine
