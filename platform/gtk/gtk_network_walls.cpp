#include "platform/gtk/gtk_network_walls.h"

#include <errno.h>
#include <glib/gstdio.h>

#include <string>
#include <vector>

#include "platform/web/network_walls.h"

namespace gtk_backend {
namespace {

constexpr char kFilterId[] = "corvane-offline";
// The engine's feature that connects ahead to the hosts of links and of
// preconnect hints.
constexpr char kPreconnectFeature[] = "LinkPreconnect";

struct Waiter {
  WebKitUserContentManager* manager;  // a reference of its own
  std::weak_ptr<void> owner;
  std::function<void(bool)> done;
};

// The compiled filter, once made, and who waits for it until then.
struct FilterState {
  bool compiling = false;
  bool finished = false;
  WebKitUserContentFilter* filter = nullptr;  // null when it could not be made
  std::vector<Waiter> waiting;
  gchar* storeFolder = nullptr;
};

// Never destroyed: the process's exit handlers still look at it, and a
// static made after they were registered would be gone before they run.
FilterState& State() {
  static FilterState& state = *new FilterState;
  return state;
}

void Deliver(Waiter& waiter, WebKitUserContentFilter* filter) {
  if (filter != nullptr) webkit_user_content_manager_add_filter(waiter.manager, filter);
  g_object_unref(waiter.manager);
  if (!waiter.owner.expired()) waiter.done(filter != nullptr);
}

// The store's files are only needed while the filter is compiled: the
// compiled filter stays mapped after they are gone. A run that ends first
// removes the folder while the engine's thread may be writing into it, so a
// file that comes in between is removed on another round.
void RemoveStoreFolder(gchar* folder) {
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    if (GDir* listing = g_dir_open(folder, 0, nullptr)) {
      while (const gchar* name = g_dir_read_name(listing)) {
        gchar* path = g_build_filename(folder, name, nullptr);
        g_remove(path);
        g_free(path);
      }
      g_dir_close(listing);
    }
    if (g_rmdir(folder) == 0 || errno != ENOTEMPTY) break;
  }
  g_free(folder);
}

void OnFilterSaved(GObject* store, GAsyncResult* result, gpointer) {
  FilterState& state = State();
  state.filter = webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, nullptr);
  state.finished = true;
  g_object_unref(store);
  RemoveNetworkFilterFolder();
  std::vector<Waiter> waiting = std::move(state.waiting);
  for (Waiter& waiter : waiting) Deliver(waiter, state.filter);
}

void Compile() {
  FilterState& state = State();
  state.compiling = true;
  state.storeFolder = g_dir_make_tmp("corvane-filter-XXXXXX", nullptr);
  if (state.storeFolder == nullptr) {
    state.finished = true;
    return;
  }
  WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(state.storeFolder);
  const std::string text = web::NetworkFilterRules();
  GBytes* rules = g_bytes_new(text.data(), text.size());
  webkit_user_content_filter_store_save(store, kFilterId, rules, nullptr, OnFilterSaved, nullptr);
  g_bytes_unref(rules);
}

}  // namespace

void RemoveNetworkFilterFolder() {
  FilterState& state = State();
  if (state.storeFolder == nullptr) return;
  RemoveStoreFolder(state.storeFolder);
  state.storeFolder = nullptr;
}

void TurnOffOwnConnections(WebKitSettings* settings) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (g_strcmp0(webkit_feature_get_identifier(feature), kPreconnectFeature) == 0) {
      webkit_settings_set_feature_enabled(settings, feature, FALSE);
    }
  }
  webkit_feature_list_unref(features);
  webkit_settings_set_enable_webrtc(settings, FALSE);
  webkit_settings_set_enable_media_stream(settings, FALSE);
}

void AddNetworkFilter(WebKitUserContentManager* manager, std::weak_ptr<void> owner, std::function<void(bool)> done) {
  FilterState& state = State();
  Waiter waiter{WEBKIT_USER_CONTENT_MANAGER(g_object_ref(manager)), std::move(owner), std::move(done)};
  if (state.finished) {
    Deliver(waiter, state.filter);
    return;
  }
  state.waiting.push_back(std::move(waiter));
  if (!state.compiling) Compile();
  if (state.finished) {  // the folder could not be made
    std::vector<Waiter> waiting = std::move(state.waiting);
    for (Waiter& each : waiting) Deliver(each, nullptr);
  }
}

}  // namespace gtk_backend
