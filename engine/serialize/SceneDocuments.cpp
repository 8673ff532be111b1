/*
 * Turns document text into a scene builder. The text is loaded once up front to reject a bad
 * document, and again on each build, so every scene gets fresh roots of its own.
 */
#include "engine/serialize/SceneDocuments.h"

#include <memory>

#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Console.h"
#include "engine/serialize/Document.h"

namespace engine {

std::string RegisterSceneDocument(SceneManager& scenes, const std::string& name,
                                  std::string jsonText) {
    std::string source = "scene \"" + name + "\"";
    if (auto check = LoadSceneDocument(jsonText, source); !check.ok()) return check.error;
    // Shared, so copies of the builder use one text, which lives as long as they do.
    auto text = std::make_shared<const std::string>(std::move(jsonText));
    scenes.RegisterBuilder(name, [text, source](Scene& scene) {
        SceneDocumentLoad load = LoadSceneDocument(*text, source);
        if (!load.ok()) {
            Console::Error(load.error);
            return;
        }
        // Place() puts roots into the active scene, which is the one being built.
        Player* player = Player::Current();
        // Checked before any root is placed, so a refused build adds nothing to another scene.
        if (!player || &player->scenes().activeScene() != &scene) {
            Console::Error(source + " can only be built by the current Player's scene manager");
            return;
        }
        for (auto& root : load.roots) SceneObject::Place(std::move(root));
    });
    return {};
}

}  // namespace engine
