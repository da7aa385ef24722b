#include "platform/assets/AssetStore.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "platform/assets/ParseAhead.h"
#include "platform/assets/PrefabBuilder.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/JsonText.h"
#include "platform/core/SceneApi.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

constexpr int kMaxNesting = 16;

// Completes scheduled asset operations at the start of each frame.
class AssetSystem final : public EngineSystem {
 public:
  void OnFrameStart() override { AssetStore::Instance().Poll(); }
};

[[maybe_unused]] const bool assetSystemRegistered =
    EngineSystemRegistry::Register(0, [](Engine&) { return std::make_unique<AssetSystem>(); });

void ResetStore() { AssetStore::Instance().Reset(); }
PLATFORM_STATIC_RESET(ResetStore);

// The prefab addresses a document nests ("prefab" fields of its objects).
void NestedPrefabs(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    if (auto it = j.find("prefab"); it != j.end() && it->is_string())
      out.push_back(it->get<std::string>());
    for (const auto& [key, value] : j.items())
      if (value.is_structured()) NestedPrefabs(value, out);
  } else if (j.is_array()) {
    for (const auto& value : j)
      if (value.is_structured()) NestedPrefabs(value, out);
  }
}

// Whether a document is an object tree (a prefab or a scene), whose fields name the assets its
// objects load when they wake (animator controllers, sprites, timelines).
bool IsObjectTree(const nlohmann::json& j) {
  return j.is_object() && (j.contains("components") || j.contains("children") ||
                           j.contains("roots") || j.contains("prefab"));
}

// The other strings of an object tree, in order: the addresses among them are the documents its
// objects load ("prefab" fields left out: building the tree loads those).
void FieldStrings(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (value.is_string() && key != "prefab" && key != "name" && key != "type")
        out.push_back(value.get<std::string>());
      else if (value.is_structured())
        FieldStrings(value, out);
    }
  } else if (j.is_array()) {
    for (const auto& value : j) {
      if (value.is_string())
        out.push_back(value.get<std::string>());
      else if (value.is_structured())
        FieldStrings(value, out);
    }
  }
}

// The documents parsed ahead and the thread that parses them. An object tree parsed here (a
// popup, the prefabs it nests) or loaded on the main thread has the JSON documents its fields
// name parsed too (and so on through the object trees among them, not through other documents:
// a level table names every level), so that its objects' first frame parses nothing.
struct AheadState {
  struct Job {
    std::string address;
    // Set: scan this document, loaded on the main thread, for the documents it names.
    std::shared_ptr<const nlohmann::json> loaded;
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> todo;
  std::set<std::string, std::less<>> seen;  // queued, being parsed, parsed or loaded
  std::set<std::string, std::less<>> busy;  // queued or being parsed
  std::map<std::string, AssetStore::Document, std::less<>> done;
  std::thread thread;
  bool stop = false;

  ~AheadState() { Stop(); }

  void Queue(const std::string& address) {
    if (!seen.insert(address).second) return;
    busy.insert(address);
    todo.push_back({address, nullptr});
  }

  void Run() {
    std::unique_lock lock(mutex);
    while (!stop && !todo.empty()) {
      Job job = std::move(todo.front());
      todo.pop_front();
      lock.unlock();
      AssetStore::Document doc;
      std::vector<std::string> nested, named;
      // The catalogue does not change while this thread runs (SetContentRoot and Reset stop it).
      if (job.loaded) {
        if (IsObjectTree(*job.loaded)) FieldStrings(*job.loaded, named);
      } else if (const auto file = AssetStore::Instance().Resolve(job.address)) {
        std::string error;
        if (auto parsed = ReadJsonFile(*file, error)) {
          NestedPrefabs(*parsed, nested);
          if (IsObjectTree(*parsed)) FieldStrings(*parsed, named);
          doc = {std::make_shared<const nlohmann::json>(std::move(*parsed)), file->string()};
        }
      }
      // Resolving looks at the disk: not under the lock the main thread takes.
      std::vector<std::string> found;
      std::set<std::string_view> tried;
      for (const auto& text : named)
        if (!text.empty() && text.size() < 200 && tried.insert(text).second)
          if (const auto file = AssetStore::Instance().Resolve(text);
              file && file->extension() == ".json")
            found.push_back(text);
      lock.lock();
      // Queued with the same lock that ends this job: a load of this document that waited for
      // it finds the documents it names queued too.
      for (const auto& n : nested) Queue(n);
      for (const auto& f : found) Queue(f);
      if (!job.loaded) {
        if (doc.json) done.emplace(job.address, std::move(doc));
        busy.erase(job.address);
      }
      changed.notify_all();
    }
    // Under the lock that queues: work queued from now on starts a new thread.
    finished = true;
    changed.notify_all();
  }

  void Start() {
    if (thread.joinable() || todo.empty()) return;
    thread = std::thread([this] { Run(); });
  }

  // Starts the thread again when it has finished (under the lock).
  void Restart() {
    if (finished) {
      thread.join();
      thread = std::thread();
      finished = false;
    }
    Start();
  }

  // A document the main thread loaded itself: never parsed here, and scanned for what it names.
  // A scene is left out: its objects wake, and load what they name, within the same load, so
  // parsing those here would only race the main thread for them (at start, on one core, it
  // doubled the time to the main menu). For the same reason the prefabs a scene's load reads are
  // scanned only once the scene's first frame begins: what they name and the load did not
  // read (popups, the level's parts) is parsed while the scene runs.
  void Loaded(const std::string& address, std::shared_ptr<const nlohmann::json> doc) {
    const bool tree = IsObjectTree(*doc) && !doc->contains("roots");
    std::lock_guard lock(mutex);
    seen.insert(address);
    if (!tree) return;
    if (sceneLoads > 0) {
      held.push_back({address, std::move(doc)});
      return;
    }
    todo.push_back({address, std::move(doc)});
    Restart();
  }

  // A scene's load begins or ends (main thread only).
  void HoldScans() { ++sceneLoads; }
  void EndHold() { --sceneLoads; }

  // The scans held during scene loads, started (at the start of a frame).
  void StartHeldScans() {
    if (sceneLoads > 0) return;
    std::lock_guard lock(mutex);
    if (held.empty()) return;
    for (auto& job : held) todo.push_back(std::move(job));
    held.clear();
    Restart();
  }

  void Stop() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    if (thread.joinable()) thread.join();
    std::lock_guard lock(mutex);
    thread = std::thread();
    stop = false;
    finished = false;
    todo.clear();
    held.clear();
    seen.clear();
    busy.clear();
    done.clear();
  }

  // The document parsed ahead for `address`, waiting while it is being parsed; none when it was
  // never asked for or did not parse.
  std::optional<AssetStore::Document> Take(std::string_view address) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return busy.find(address) == busy.end() || finished; });
    auto it = done.find(address);
    if (it == done.end()) return std::nullopt;
    auto doc = std::move(it->second);
    done.erase(it);
    return doc;
  }

  bool finished = false;  // the thread has returned
  int sceneLoads = 0;     // scene loads under way (main thread only)
  std::vector<Job> held;  // scans waiting for the end of a scene's load
};

AheadState& Ahead() {
  // The store is made first, so at the program's end this state (and its thread) goes first.
  AssetStore::Instance();
  static AheadState state;
  return state;
}

}  // namespace

void ParseAhead(const std::vector<std::string>& addresses) {
  AheadState& ahead = Ahead();
  std::lock_guard lock(ahead.mutex);
  for (const auto& address : addresses) ahead.Queue(address);
  ahead.Restart();
}

AssetStore& AssetStore::Instance() {
  static AssetStore store;
  return store;
}

std::map<std::type_index, std::function<std::any(const nlohmann::json&, const std::string&)>>&
AssetStore::Loaders() {
  static std::map<std::type_index,
                  std::function<std::any(const nlohmann::json&, const std::string&)>>
      loaders;
  return loaders;
}

void AssetStore::SetContentRoot(const std::filesystem::path& root) {
  Reset();
  root_ = root;
  // The catalogue is "catalogue.json" plus every fragment in "catalogue.d/" (sorted by name),
  // so each subsystem's content can name its own addresses.
  std::vector<std::filesystem::path> files{root / "catalogue.json"};
  std::error_code ec;
  std::vector<std::filesystem::path> fragments;
  for (auto it = std::filesystem::directory_iterator(root / "catalogue.d", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json") fragments.push_back(it->path());
  std::sort(fragments.begin(), fragments.end());
  files.insert(files.end(), fragments.begin(), fragments.end());
  std::map<std::string, std::string> givenBy;
  for (const auto& catalogue : files) {
    std::error_code missing;
    if (!std::filesystem::exists(catalogue, missing)) continue;
    std::string error;
    const auto parsed = ReadJsonFile(catalogue, error);
    if (!parsed) throw LoadError(error);
    const nlohmann::json& j = *parsed;
    const std::string here = catalogue.lexically_relative(root).string();
    if (auto it = j.find("addresses"); it != j.end() && it->is_object())
      for (auto& [address, file] : it->items()) {
        if (!file.is_string()) continue;
        const auto [entry, added] = addresses_.emplace(address, file.get<std::string>());
        if (added)
          givenBy[address] = here;
        else
          duplicates_.push_back({address, givenBy[address], here});
      }
    if (auto it = j.find("folders"); it != j.end() && it->is_object())
      for (auto& [prefix, folder] : it->items())
        if (folder.is_string()) folders_.emplace_back(prefix, folder.get<std::string>());
  }
  if (!duplicates_.empty()) {
    const auto& d = duplicates_.front();
    throw LoadError("catalogue: address '" + d.address + "' is given by both " + d.firstFile +
                    " and " + d.laterFile +
                    (duplicates_.size() > 1
                         ? " (and " + std::to_string(duplicates_.size() - 1) + " more)"
                         : std::string()));
  }
}

std::optional<std::filesystem::path> AssetStore::Resolve(std::string_view address) const {
  if (address.empty() || root_.empty()) return std::nullopt;
  // Addresses name files inside the content folder only.
  auto inside = [&](const std::filesystem::path& relative) -> std::optional<std::filesystem::path> {
    const auto rel = relative.lexically_normal();
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return std::nullopt;
    const auto full = root_ / rel;
    std::error_code ec;
    if (std::filesystem::is_regular_file(full, ec)) return full;
    return std::nullopt;
  };
  if (auto it = addresses_.find(address); it != addresses_.end()) return inside(it->second);
  for (auto& [prefix, folder] : folders_) {
    if (!address.starts_with(prefix)) continue;
    const std::string rest(address.substr(prefix.size()));
    if (auto p = inside(std::filesystem::path(folder) / rest)) return p;
    if (auto p = inside(std::filesystem::path(folder) / (rest + ".json"))) return p;
  }
  return std::nullopt;
}

std::vector<std::string> AssetStore::AllAddresses(std::string_view start) const {
  std::vector<std::string> out;
  for (auto& [address, file] : addresses_)
    if (address.starts_with(start)) out.push_back(address);
  for (auto& [prefix, folder] : folders_) {
    // Only folders that can hold an address beginning with `start` are walked.
    if (!prefix.starts_with(start) && !start.starts_with(prefix)) continue;
    std::error_code ec;
    const auto dir = (root_ / folder).lexically_normal();
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      // The entries lie under `dir` as given, so the relative path needs no look-up of links.
      std::string rel = it->path().lexically_relative(dir).generic_string();
      if (rel.ends_with(".json")) rel.resize(rel.size() - 5);
      std::string address = prefix + rel;
      if (address.starts_with(start)) out.push_back(std::move(address));
    }
  }
  return out;
}

std::shared_ptr<const nlohmann::json> AssetStore::LoadJson(std::string_view address) {
  return LoadDocument(address).json;
}

// The cache keeps each document with the file it was read from, so building from a cached
// document never looks the file up again (it may have gone since).
const AssetStore::Document& AssetStore::LoadDocument(std::string_view address) {
  if (auto it = json_.find(address); it != json_.end()) return it->second;
  if (auto doc = Ahead().Take(address))
    return json_.emplace(std::string(address), std::move(*doc)).first->second;
  const auto file = Resolve(address);
  if (!file) throw LoadError("no asset at address '" + std::string(address) + "'");
  std::string error;
  auto parsed = ReadJsonFile(*file, error);
  if (!parsed) throw LoadError(error);
  Document doc{std::make_shared<const nlohmann::json>(std::move(*parsed)), file->string()};
  Ahead().Loaded(std::string(address), doc.json);
  return json_.emplace(std::string(address), std::move(doc)).first->second;
}

std::any AssetStore::LoadTyped(std::string_view address, std::type_index type) {
  const auto key = std::make_pair(std::string(address), type);
  if (auto it = typed_.find(key); it != typed_.end()) return it->second;
  auto loader = Loaders().find(type);
  if (loader == Loaders().end())
    throw LoadError(std::string("no loader for the type of asset '") + std::string(address) + "'");
  // Held, so that the document outlives a Release of its address while it is in use.
  const Document doc = LoadDocument(address);
  const std::string& file = doc.file;
  std::any asset;
  try {
    asset = loader->second(*doc.json, file);
  } catch (const LoadError&) {
    throw;
  } catch (const std::exception& e) {
    throw LoadError(file + ": " + e.what());
  }
  typed_.emplace(key, asset);
  return asset;
}

std::unique_ptr<GameObject> AssetStore::BuildPrefabNested(std::string_view address, int depth) {
  if (depth > kMaxNesting)
    throw LoadError("prefab '" + std::string(address) + "' nests too deeply (a cycle?)");
  // Held, so that the document outlives a Release of its address while it is in use.
  const Document doc = LoadDocument(address);
  return PrefabBuilder::Build(*doc.json, doc.file, [this, depth](const std::string& a) {
    return BuildPrefabNested(a, depth + 1);
  });
}

std::unique_ptr<GameObject> AssetStore::BuildPrefab(std::string_view address) {
  return BuildPrefabNested(address, 0);
}

void AssetStore::BuildAhead(std::string_view address, int afterFrames) {
  if (built_.find(address) != built_.end() || (building_ && building_->address == address) ||
      std::any_of(buildTodo_.begin(), buildTodo_.end(),
                  [&](const BuildDue& b) { return b.address == address; }))
    return;
  buildTodo_.push_back({std::string(address), Time::frameCount() + std::max(afterFrames, 1)});
}

GameObject* AssetStore::Instantiate(std::string_view address, GameObject* parent,
                                    bool worldPositionStays) {
  std::unique_ptr<GameObject> tree;
  if (auto ahead = built_.find(address); ahead != built_.end()) {
    tree = std::move(ahead->second);
    built_.erase(ahead);
  } else if (building_ && building_->address == address) {
    // Part-made: the rest is made now. A failure is left to the build below, which reports it.
    std::unique_ptr<Building> job = std::move(building_);
    try {
      job->build->Step(std::numeric_limits<int>::max());
      tree = job->build->Take();
    } catch (const LoadError&) {
    }
  }
  if (!tree) {
    std::erase_if(buildTodo_, [&](const BuildDue& b) { return b.address == address; });
    tree = BuildPrefab(address);
  }
  Scene* scene = CurrentScene();
  if (!scene) throw LoadError("no scene to instantiate '" + std::string(address) + "' into");
  GameObject* object = scene->Attach(std::move(tree), parent, worldPositionStays);
  instances_.emplace_back(object);
  return object;
}

std::shared_ptr<AssetOperation<Ref<GameObject>>> AssetStore::InstantiateAsync(
    std::string_view address, GameObject* parent) {
  auto op = std::make_shared<AssetOperation<Ref<GameObject>>>();
  std::string addr(address);
  Ref<GameObject> parentRef(parent);
  const bool hadParent = parent != nullptr;
  op->SetWork([this, addr, parentRef, hadParent]() -> Ref<GameObject> {
    if (hadParent && !parentRef) throw LoadError("the parent of '" + addr + "' was destroyed");
    return Ref<GameObject>(Instantiate(addr, parentRef.get()));
  });
  Schedule(op);
  return op;
}

bool AssetStore::ReleaseInstance(GameObject* object) {
  if (!object) return false;
  std::erase_if(instances_, [](auto& r) { return !r; });
  auto it = std::find_if(instances_.begin(), instances_.end(),
                         [&](auto& r) { return r.get() == object; });
  if (it == instances_.end()) {
    Debug::LogWarning("release refused: '" + object->name() + "' was not made by the asset store");
    return false;
  }
  instances_.erase(it);
  Destroy(object);
  return true;
}

void AssetStore::Release(std::string_view address) {
  if (auto it = json_.find(address); it != json_.end()) json_.erase(it);
  if (auto it = built_.find(address); it != built_.end()) built_.erase(it);
  if (building_ && building_->address == address) building_.reset();
  std::erase_if(typed_, [&](auto& entry) { return entry.first.first == address; });
}

std::vector<GameObject*> AssetStore::InstantiateScene(std::string_view address) {
  AheadState& ahead = Ahead();
  ahead.HoldScans();
  struct EndHold {
    AheadState& ahead;
    ~EndHold() { ahead.EndHold(); }
  } endHold{ahead};
  const Document doc = LoadDocument(address);
  auto holder = PrefabBuilder::BuildScene(
      *doc.json, doc.file, [this](const std::string& a) { return BuildPrefabNested(a, 1); });
  Scene* scene = CurrentScene();
  if (!scene) throw LoadError("no scene to load '" + std::string(address) + "' into");
  std::vector<GameObject*> attached;
  for (auto& child : holder->DetachChildren()) attached.push_back(scene->Attach(std::move(child)));
  return attached;
}

void AssetStore::Schedule(std::shared_ptr<AssetOperationBase> op) { pending_.push_back(op); }

void AssetStore::Poll() {
  Ahead().StartHeldScans();
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& op : due) op->Run();
  if (!building_) {
    auto next = std::find_if(buildTodo_.begin(), buildTodo_.end(),
                             [](const BuildDue& b) { return b.frame <= Time::frameCount(); });
    if (next == buildTodo_.end()) {
      PreloadOne();
      return;
    }
    std::string address = std::move(next->address);
    buildTodo_.erase(next);
    try {
      Document doc = LoadDocument(address);
      auto build = std::make_unique<PrefabBuilder::Stepwise>(
          *doc.json, doc.file, [this](const std::string& a) { return BuildPrefabNested(a, 1); });
      building_ = std::make_unique<Building>(
          Building{std::move(address), std::move(doc), std::move(build)});
    } catch (const LoadError&) {
      return;  // Instantiate builds it again and reports what is wrong.
    }
  }
  StepBuildAhead();
}

void AssetStore::StepBuildAhead() {
  // About a tenth of a large screen a frame (some 150 thousand instructions).
  constexpr int kUnitsPerFrame = 16;
  try {
    if (!building_->build->Step(kUnitsPerFrame)) return;
    if (auto tree = building_->build->Take()) {
      built_.emplace(building_->address, std::move(tree));
      preloadTodo_.push_back(building_->address);
    }
  } catch (const LoadError&) {
    // Instantiate builds it again and reports what is wrong.
  }
  building_.reset();
}

void AssetStore::PreloadOne() {
  // A frame with no tree to build lets one built tree load what its components load on waking
  // (animator controllers, ...), so waking it later parses nothing.
  while (!preloadTodo_.empty()) {
    const std::string address = std::move(preloadTodo_.front());
    preloadTodo_.erase(preloadTodo_.begin());
    auto it = built_.find(address);
    if (it == built_.end()) continue;  // taken meanwhile: it loaded what it needed on waking
    auto visit = [](auto& self, GameObject& object) -> void {
      for (auto& c : object.components()) c->PreloadAssets();
      for (auto& child : object.children()) self(self, *child);
    };
    visit(visit, *it->second);
    return;
  }
}

void AssetStore::Reset() {
  Ahead().Stop();
  root_.clear();
  addresses_.clear();
  duplicates_.clear();
  folders_.clear();
  json_.clear();
  typed_.clear();
  pending_.clear();
  instances_.clear();
  buildTodo_.clear();
  preloadTodo_.clear();
  building_.reset();
  built_.clear();
}

}  // namespace platform
