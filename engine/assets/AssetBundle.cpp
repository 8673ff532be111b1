/*
 * Opens bundle files and decodes their entries on demand. Each way of opening parses the contents
 * first and then hands the new bundle to the current registry, which owns it; only the file
 * reading and parsing may run on a worker. Loads by name or kind end in one routine that tracks a
 * state per entry, so an object is decoded once and then shared. Decoding may come back for
 * textures, in this bundle or in the others.
 */
#include "engine/assets/AssetBundle.h"

#include <filesystem>

#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetLoadRequest.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Texture.h"
#include "engine/platform/Console.h"

namespace engine {

namespace {

constexpr const char* kNoPlayer = "no Player is running";

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Worker-side half of an open: plain data in, plain data out.
struct OpenJob {
    std::string path;
    std::uint64_t offset = 0;
    std::optional<BundleContents> contents;
    std::string error;

    // Touches nothing but the job's own fields, which lets it run on a worker. Empty contents mean
    // failure, with the reason in error.
    void Run() {
        auto source = ByteSource::FromFile(path, error);
        if (!source) return;
        contents = BundleContents::Parse(std::move(source), offset, error);
    }
};

}  // namespace

// Both tables are sized from the contents_ member, not from the parameter, which has been moved
// from by then. This relies on contents_ being declared before loaded_ and states_.
AssetBundle::AssetBundle(AssetRegistry& registry, BundleContents contents, std::string name)
    : Object(std::move(name)),
      registry_(registry),
      contents_(std::move(contents)),
      loaded_(contents_.entries().size()),
      states_(contents_.entries().size(), State::NotLoaded) {}

AssetBundle::~AssetBundle() = default;

// Empty contents are reported before a missing Player, so a parse error is not hidden. The
// registry is fetched again because the Player may have gone while a worker was reading. The error
// text is ignored on success, so callers may pass a prefix with nothing after it.
AssetBundle::OpenResult AssetBundle::Adopt(std::optional<BundleContents> contents, std::string name,
                                           std::string error) {
    if (!contents) return {nullptr, std::move(error)};
    AssetRegistry* registry = AssetRegistry::Current();
    if (!registry) return {nullptr, kNoPlayer};
    std::unique_ptr<AssetBundle> bundle(new AssetBundle(*registry, std::move(*contents), name));
    return {&registry->Adopt(std::move(bundle)), {}};
}

AssetBundle::OpenResult AssetBundle::Open(const std::string& path, std::uint64_t offset) {
    // Checked before any file work, which would be wasted without a registry to own the bundle.
    if (!AssetRegistry::Current()) return {nullptr, kNoPlayer};
    OpenJob job{path, offset, std::nullopt, {}};
    job.Run();
    return Adopt(std::move(job.contents), FileName(path), path + ": " + job.error);
}

AssetBundle::OpenResult AssetBundle::OpenFromMemory(std::vector<std::uint8_t> bytes,
                                                    std::uint64_t offset) {
    if (!AssetRegistry::Current()) return {nullptr, kNoPlayer};
    std::string error;
    auto contents = BundleContents::Parse(ByteSource::FromBytes(std::move(bytes)), offset, error);
    return Adopt(std::move(contents), {}, std::move(error));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::OpenAsync(std::string path, std::uint64_t offset) {
    auto request = std::make_shared<AssetBundleRequest>();
    AssetRegistry* registry = AssetRegistry::Current();
    if (!registry) {
        request->Complete(nullptr, kNoPlayer);
        return request;
    }
    auto job = std::make_shared<OpenJob>(OpenJob{std::move(path), offset, std::nullopt, {}});
    // Both functions share the job, which keeps it alive from the worker's run to the completion
    // step. Adopt belongs in the second one because it uses the registry.
    registry->RunInBackground([job] { job->Run(); },
                              [job, request] {
                                  auto result = Adopt(std::move(job->contents), FileName(job->path),
                                                      job->path + ": " + job->error);
                                  request->Complete(result.bundle, std::move(result.error));
                              });
    return request;
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    AssetRegistry* registry = AssetRegistry::Current();
    return registry ? registry->bundles() : std::vector<AssetBundle*>{};
}

bool AssetBundle::Contains(std::string_view name) const {
    return contents_.Find(name, AssetKind::Any).has_value();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& e : entries()) names.push_back(e.name);
    return names;
}

Object* AssetBundle::LoadAsset(std::string_view name, AssetKind kind) {
    const auto index = contents_.Find(name, kind);
    return index ? LoadAt(*index) : nullptr;
}

// The bundle's own texture wins over one of the same name elsewhere. A hit in another bundle is
// decoded and owned there, so closing that bundle with its objects destroys the texture too.
Texture* AssetBundle::FindTexture(std::string_view name) {
    if (auto* own = LoadAsset<Texture>(name)) return own;
    // Then the bundles opened before: dependencies are opened first.
    for (AssetBundle* other : registry_.bundles()) {
        if (other == this) continue;
        if (auto* t = other->LoadAsset<Texture>(name)) return t;
    }
    return nullptr;
}

// Returns the shared object, decoding it on the first request. An unreadable entry stays null
// without another attempt or warning, until TakeLoadedAssets resets the states.
Object* AssetBundle::LoadAt(std::size_t index) {
    switch (states_[index]) {
        case State::Loaded:
            return loaded_[index].get();
        case State::Decoding:
        case State::Unreadable:
            return nullptr;
        case State::NotLoaded:
            break;
    }
    const BundleEntry& entry = entries()[index];
    // Sprites and materials ask for textures, templates for whatever their
    // document refers to; the Decoding state stops a cycle of such requests.
    const Sprite::TextureLookup findTexture = [this](std::string_view texture) {
        return FindTexture(texture);
    };
    // Set before decoding, since the decoder can ask for this same entry again; that inner request
    // then gets null instead of recursing without end.
    states_[index] = State::Decoding;
    std::string error;
    auto asset = AssetDecoder::Decode(entry, contents_.Payload(index), findTexture, error);
    if (!asset) {
        states_[index] = State::Unreadable;
        Console::Warning("Asset \"" + entry.name + "\" (" + std::string(AssetKindName(entry.kind)) +
                         ") in bundle \"" + name() + "\" is unreadable: " + error);
        return nullptr;
    }
    // Objects that are not Assets have no owner to set, so the cast skips them.
    if (auto* own = dynamic_cast<Asset*>(asset.get())) own->SetOwner(this);
    states_[index] = State::Loaded;
    loaded_[index] = std::move(asset);
    return loaded_[index].get();
}

// Entries that fail to decode are left out, so the result can be shorter than the number of
// matching entries.
std::vector<Object*> AssetBundle::LoadAllAssets(AssetKind kind) {
    std::vector<Object*> out;
    for (std::size_t i = 0; i < entries().size(); ++i) {
        if (kind != AssetKind::Any && entries()[i].kind != kind) continue;
        if (Object* a = LoadAt(i)) out.push_back(a);
    }
    return out;
}

const BundleEntry* AssetBundle::EntryOf(const Object& asset) const {
    for (std::size_t i = 0; i < loaded_.size(); ++i) {
        if (loaded_[i].get() == &asset) return &entries()[i];
    }
    return nullptr;
}

std::shared_ptr<AssetLoadRequest> AssetBundle::LoadAssetAsync(std::string name, AssetKind kind) {
    auto request = std::make_shared<AssetLoadRequest>();
    // The Ref reads empty if the bundle is destroyed before the next frame, and the request then
    // completes with null.
    registry_.RunNextFrame(
        [bundle = Ref<AssetBundle>(this), name = std::move(name), kind, request] {
            request->Complete(bundle ? bundle->LoadAsset(name, kind) : nullptr);
        });
    return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    registry_.Close(*this, unloadAllLoadedObjects);  // destroys this
}

// Ownership moves to the caller and the slots become null, so the bundle's destructor no longer
// frees these objects.
std::vector<std::unique_ptr<Object>> AssetBundle::TakeLoadedAssets() {
    std::vector<std::unique_ptr<Object>> out;
    for (std::size_t i = 0; i < loaded_.size(); ++i) {
        if (loaded_[i]) out.push_back(std::move(loaded_[i]));
        states_[i] = State::NotLoaded;
    }
    return out;
}

// Frees the object and marks its entry as not loaded, so a later load decodes a new object. An
// object from elsewhere matches no slot and is left alone.
void AssetBundle::ReleaseAsset(Object& asset) {
    for (std::size_t i = 0; i < loaded_.size(); ++i) {
        if (loaded_[i].get() != &asset) continue;
        loaded_[i].reset();
        states_[i] = State::NotLoaded;
    }
}

}  // namespace engine
