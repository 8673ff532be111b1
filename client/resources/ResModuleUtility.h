#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class FontAsset;
class GameObjectTemplate;
class Material;
class Object;
class SceneObject;
class Shader;
class Sprite;
class Texture2D;
}  // namespace engine

namespace client {

// The handle of a module carried by the root of an instantiated template: it
// holds the module's count while it exists, and every load through it names
// that module. The module is the object's name, so each template is its own.
class ResModuleUtility : public engine::Behaviour {
  public:
    std::string_view TypeName() const override { return "ResModuleUtility"; }

    std::string moduleName;

    // The module name an object's name stands for: every "(Clone)" removed,
    // trailing blanks trimmed.
    static std::string ModuleNameOf(std::string_view objectName);

    engine::Texture2D* LoadTexture(const std::string& reskeyname, bool isTry);
    engine::Sprite* LoadSprite(const std::string& reskeyname, bool isTry);
    // The template itself, or a placed instance named reskeyname.
    engine::Object* LoadPrefab(const std::string& reskeyname, bool instantiate, bool isTry);
    engine::Object* LoadObject(const std::string& reskeyname, bool isTry);
    engine::Material* LoadMaterial(const std::string& reskeyname, bool isTry);
    engine::Shader* LoadShader(const std::string& reskeyname, bool isTry);
    engine::FontAsset* LoadFont(const std::string& reskeyname, bool isTry);

    // A template loaded as its own module: an instance carries a handle of
    // that module; without instantiation the template must carry one, unless isTry.
    static engine::Object* LoadPrefabWithRMU(const std::string& assetName, bool instantiate,
                                             bool isTry);
    static void UnloadUnused(std::function<void(float)> callBack, std::function<void()> finishDone);
    static void UnloadUnusedAssets();
    static int PreLoadCount();
    static void AddPreLoadAsset(const std::string& reskeyname, int resType);
    static void StartPreLoad(std::function<void(int)> refreshDone, std::function<void()> finishDone,
                             bool autoClearPreList);
    static void ClearPreList();

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    template <class T>
    T* Load(const std::string& reskeyname, int type, bool isTry) const;
};

}  // namespace client
