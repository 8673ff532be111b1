#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "client/update/FileList.h"
#include "tools/content-pack/SourceTree.h"

namespace content_pack {

// The content build: a source tree in, the package layout and the content
// network layout out. Same input, same bytes.
class ContentBuild {
  public:
    struct Options {
        std::filesystem::path source;   // the project directory
        std::filesystem::path package;  // empty: no package
        std::filesystem::path network;  // empty: no network layout
        int resourceVersion = 0;
        bool writeMaps = false;  // regenerate the source tree's resource maps
    };

    explicit ContentBuild(Options options) : options_(std::move(options)) {}
    bool Run(std::string& error);

    // The 18 bytes in front of a prefixed bundle; never read by the client.
    static const std::vector<std::uint8_t>& Prefix();

  private:
    bool ReadTableKey(std::string& error);
    bool UpdateMaps(std::string& error);
    bool ScrambleTables(std::string& error);
    // The bundle files (hashed names, prefix, manifest, file list) in memory.
    bool PackBundles(std::string& error);
    bool WritePackage(std::string& error) const;
    bool WriteNetwork(std::string& error) const;

    Options options_;
    std::string tableKey_;
    SourceTree tree_;
    struct File {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<File> files_;  // the bundle directory, file list last
};

}  // namespace content_pack
