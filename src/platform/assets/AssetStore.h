#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/AssetOperation.h"
#include "platform/assets/LoadError.h"
#include "platform/assets/PrefabBuilder.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;

// The asset store: address → file through the address catalogue ("catalogue.json" in the
// content folder and the fragments in "catalogue.d/": "addresses" maps single addresses to
// files, "folders" maps address prefixes to folders), cached JSON documents, typed assets from
// registered loaders, prefab instantiation with a blocking wait or a completion on a later frame,
// and release of what it instantiated.
class AssetStore {
 public:
  static AssetStore& Instance();

  // Sets the content folder and reads its catalogue (a missing catalogue means "no entries").
  // An address given by two catalogue files is a LoadError naming both (the store is set up
  // all the same, with the first file's entry, so a checker can go on and list every one).
  void SetContentRoot(const std::filesystem::path& root);
  struct DuplicateAddress {
    std::string address;
    std::string firstFile, laterFile;  // relative to the content folder
  };
  // The addresses the last SetContentRoot found in more than one catalogue file.
  const std::vector<DuplicateAddress>& DuplicateAddresses() const { return duplicates_; }
  const std::filesystem::path& contentRoot() const { return root_; }

  // The file an address names, if the catalogue has it and the file exists.
  std::optional<std::filesystem::path> Resolve(std::string_view address) const;
  bool Exists(std::string_view address) const { return Resolve(address).has_value(); }
  // Every address the catalogue names explicitly, and every file under the mapped folders;
  // only those beginning with `start` when it is given.
  std::vector<std::string> AllAddresses(std::string_view start = {}) const;

  // The parsed JSON of an address (cached). Throws LoadError.
  std::shared_ptr<const nlohmann::json> LoadJson(std::string_view address);

  // Typed assets: a loader turns an address's JSON into T (cached per address).
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const nlohmann::json&, const std::string& file)>;
  template <class T>
  static bool RegisterLoader(Loader<T> loader) {
    Loaders()[std::type_index(typeid(T))] = [loader](const nlohmann::json& j,
                                                     const std::string& file) -> std::any {
      return std::shared_ptr<const T>(loader(j, file));
    };
    return true;
  }
  // Throws LoadError when the address or its loader is missing or the data is bad.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view address) {
    return std::any_cast<std::shared_ptr<const T>>(LoadTyped(address, typeid(T)));
  }
  // Loads on a later frame (or at once through WaitForCompletion).
  template <class T>
  std::shared_ptr<AssetOperation<std::shared_ptr<const T>>> LoadAssetAsync(
      std::string_view address) {
    auto op = std::make_shared<AssetOperation<std::shared_ptr<const T>>>();
    std::string addr(address);
    op->SetWork([this, addr]() { return Load<T>(addr); });
    Schedule(op);
    return op;
  }

  // Builds the prefab as a detached tree. Throws LoadError.
  std::unique_ptr<GameObject> BuildPrefab(std::string_view address);
  // Instantiates the prefab under `parent` in the current scene, now. Throws LoadError.
  GameObject* Instantiate(std::string_view address, GameObject* parent = nullptr,
                          bool worldPositionStays = false);
  // Builds the prefab's tree over later frames, starting `afterFrames` frames from now at the
  // earliest, one tree at a time and a bounded part of it a frame, so that instantiating it later
  // only attaches a tree made ahead (the same tree: a build reads nothing but the prefab's
  // documents). An Instantiate that comes while the tree is part-made finishes it at once. A tree
  // built ahead is used once; an address already waiting, being built or built is skipped, and
  // one that does not build is left to Instantiate, which reports it.
  void BuildAhead(std::string_view address, int afterFrames = 1);
  // Whether trees are still waiting to be built ahead, being built, or loading what they need.
  bool BuildingAhead() const { return building_ || !buildTodo_.empty() || !preloadTodo_.empty(); }
  // Whether a tree built ahead waits for this address.
  bool BuiltAhead(std::string_view address) const { return built_.find(address) != built_.end(); }
  // Instantiates on a later frame; `WaitForCompletion` finishes it at once. A failure completes
  // the operation with no object and the error text.
  std::shared_ptr<AssetOperation<Ref<GameObject>>> InstantiateAsync(std::string_view address,
                                                                    GameObject* parent = nullptr);
  // Destroys an object this store instantiated; false (and nothing happens) for any other.
  bool ReleaseInstance(GameObject* object);
  // Forgets the cached document of an address.
  void Release(std::string_view address);

  // Builds a scene file's roots into the current scene (references across roots resolve).
  std::vector<GameObject*> InstantiateScene(std::string_view address);

  // Starts parsing ahead what the prefabs of a scene's load name, runs the operations whose
  // frame has come, then a step of the build ahead (an engine system calls this at each frame's
  // start).
  void Poll();
  void Reset();

  // A parsed document and the file it was read from.
  struct Document {
    std::shared_ptr<const nlohmann::json> json;
    std::string file;
  };

 private:
  AssetStore() = default;
  static std::map<std::type_index,
                  std::function<std::any(const nlohmann::json&, const std::string&)>>&
  Loaders();
  const Document& LoadDocument(std::string_view address);
  std::any LoadTyped(std::string_view address, std::type_index type);
  void Schedule(std::shared_ptr<AssetOperationBase> op);
  std::unique_ptr<GameObject> BuildPrefabNested(std::string_view address, int depth);
  void PreloadOne();
  void StepBuildAhead();

  std::filesystem::path root_;
  std::map<std::string, std::string, std::less<>> addresses_;
  std::vector<DuplicateAddress> duplicates_;
  std::vector<std::pair<std::string, std::string>> folders_;
  std::map<std::string, Document, std::less<>> json_;
  std::map<std::pair<std::string, std::type_index>, std::any> typed_;
  std::vector<std::shared_ptr<AssetOperationBase>> pending_;
  std::vector<Ref<GameObject>> instances_;
  struct BuildDue {
    std::string address;
    int64_t frame;  // the first frame it may be built in
  };
  std::vector<BuildDue> buildTodo_;
  std::map<std::string, std::unique_ptr<GameObject>, std::less<>> built_;
  // Trees built ahead whose components have not preloaded their assets yet.
  std::vector<std::string> preloadTodo_;
  // The tree being built ahead, a part of it each frame.
  struct Building {
    std::string address;
    Document doc;  // held: the builder reads it
    std::unique_ptr<PrefabBuilder::Stepwise> build;
  };
  std::unique_ptr<Building> building_;
};

}  // namespace platform
