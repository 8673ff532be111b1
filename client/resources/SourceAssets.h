#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/core/Object.h"

namespace client {

// Resource mode 0 on the desktop: assets read from the content source tree
// (the application data directory) by their editor path, decoded by the same
// rules the content build packs them with. Like the authoring tool's asset
// database, an asset is decoded once and kept until this object goes.
class SourceAssets {
  public:
    // root is the directory that stands for "Assets/".
    explicit SourceAssets(std::string root);
    ~SourceAssets();
    SourceAssets(const SourceAssets&) = delete;
    SourceAssets& operator=(const SourceAssets&) = delete;

    // The asset of the kind (Any: the file's first) at the editor path; null
    // when the path leaves the tree, the file is missing or does not decode.
    engine::Object* Load(const std::string& editorPath, engine::AssetKind kind);
    const std::string& root() const { return _root; }

  private:
    struct Decoded {
        engine::AssetKind kind;
        std::unique_ptr<engine::Object> object;
    };
    const std::vector<Decoded>* Decode(const std::string& editorPath);
    std::string FileOf(const std::string& editorPath) const;

    std::string _root;
    std::map<std::string, std::vector<Decoded>> _decoded;
};

}  // namespace client
