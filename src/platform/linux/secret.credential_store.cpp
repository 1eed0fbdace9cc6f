// The Secret Service (GNOME Keyring, KWallet) through libsecret. Every call
// works on the default collection, where new items go. The service's own
// searches pass over a locked collection without a word, so the collection's
// state is checked first: a locked store must never read as "no key".
// No call made here can open an unlock prompt, so none waits on the user;
// each is bounded by D-Bus's own reply timeout.
#include <libsecret/secret.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/credential_store.hpp"
#include "platform/linux/gobject_ref.hpp"

namespace bv::platform {

namespace {

using linux_backend::GObjectRef;

constexpr const char* schema_name = "dev.quorbentide.voice.Secret";

// Items carry the schema's name, but lookups ignore it: an item made by
// another tool (secret-tool) with the same attributes is the same secret.
const SecretSchema* schema() {
  static SecretSchema* const made =
      secret_schema_new(schema_name, SECRET_SCHEMA_DONT_MATCH_NAME, "service",
                        SECRET_SCHEMA_ATTRIBUTE_STRING, "username", SECRET_SCHEMA_ATTRIBUTE_STRING,
                        "target", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
  return made;
}

class OwnedError {
 public:
  OwnedError() = default;
  OwnedError(const OwnedError&) = delete;
  OwnedError& operator=(const OwnedError&) = delete;
  ~OwnedError() {
    if (error_) g_error_free(error_);
  }
  GError** out() { return &error_; }
  const GError* get() const { return error_; }
  std::string text() {
    if (!error_) return "unknown error";
    g_dbus_error_strip_remote_error(error_);
    return error_->message;
  }

 private:
  GError* error_ = nullptr;
};

// The service vanished or never answered, or the store is locked: the
// store cannot be reached rather than having failed.
bool means_no_access(const GError* e) {
  if (!e) return false;
  if (e->domain == SECRET_ERROR) return e->code == SECRET_ERROR_IS_LOCKED;
  if (e->domain == G_IO_ERROR) return e->code == G_IO_ERROR_CLOSED;
  if (e->domain != G_DBUS_ERROR) return false;
  switch (e->code) {
    case G_DBUS_ERROR_SERVICE_UNKNOWN:
    case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
    case G_DBUS_ERROR_NO_REPLY:
    case G_DBUS_ERROR_TIMEOUT:
    case G_DBUS_ERROR_TIMED_OUT:
    case G_DBUS_ERROR_DISCONNECTED:
    case G_DBUS_ERROR_NO_SERVER:
      return true;
    default:
      return false;
  }
}

Error failure_from(OwnedError& e) {
  bool no_access = means_no_access(e.get());
  std::string reason = e.text();
  return no_access ? no_storage_access(reason) : storage_failure(reason);
}

using Attributes = std::unique_ptr<GHashTable, decltype(&g_hash_table_unref)>;
using Value = std::unique_ptr<SecretValue, decltype(&secret_value_unref)>;

Attributes attributes_for(const CredentialId& id) {
  return Attributes(secret_attributes_build(schema(), "service", id.service.c_str(), "username",
                                            id.user.c_str(), "target", id.target.c_str(), nullptr),
                    &g_hash_table_unref);
}

class ItemList {
 public:
  explicit ItemList(GList* items) : items_(items) {}
  ItemList(const ItemList&) = delete;
  ItemList& operator=(const ItemList&) = delete;
  ItemList(ItemList&& other) noexcept : items_(std::exchange(other.items_, nullptr)) {}
  ~ItemList() { g_list_free_full(items_, g_object_unref); }

  std::vector<SecretItem*> items() const {
    std::vector<SecretItem*> out;
    for (GList* l = items_; l; l = l->next) out.push_back(SECRET_ITEM(l->data));
    return out;
  }

 private:
  GList* items_;
};

// A fresh connection per call: a service that restarted in the meantime is
// simply found again. Failing here means the service cannot be reached.
Result<GObjectRef<SecretService>> open_service() {
  OwnedError e;
  SecretService* service = secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr,
                                                    SECRET_SERVICE_OPEN_SESSION, nullptr, e.out());
  if (!service) return no_storage_access(e.text());
  return GObjectRef<SecretService>(service);
}

std::string label_of(SecretCollection* collection) {
  std::unique_ptr<gchar, decltype(&g_free)> label(secret_collection_get_label(collection), &g_free);
  return label && *label ? label.get() : "default";
}

// The default collection, unlocked; anything else fails the call.
Result<GObjectRef<SecretCollection>> open_default_collection(SecretService* service) {
  OwnedError e;
  SecretCollection* found = secret_collection_for_alias_sync(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, e.out());
  if (!found) {
    if (e.get()) return failure_from(e);
    return no_storage_access("the Secret Service has no default keyring");
  }
  GObjectRef<SecretCollection> collection(found);
  if (secret_collection_get_locked(found)) {
    return no_storage_access("the keyring \"" + label_of(found) + "\" is locked");
  }
  return collection;
}

Result<GObjectRef<SecretCollection>> connect(GObjectRef<SecretService>& service) {
  auto opened = open_service();
  if (!opened) return opened.error();
  service = std::move(*opened);
  return open_default_collection(service.get());
}

Result<ItemList> find_items(SecretCollection* collection, const CredentialId& id) {
  OwnedError e;
  Attributes attributes = attributes_for(id);
  GList* found = secret_collection_search_sync(collection, schema(), attributes.get(),
                                               SECRET_SEARCH_ALL, nullptr, e.out());
  if (e.get()) return failure_from(e);
  ItemList items(found);
  for (SecretItem* item : items.items()) {
    if (secret_item_get_locked(item)) return no_storage_access("the stored secret is locked");
  }
  return items;
}

Status delete_item(SecretItem* item) {
  OwnedError e;
  if (!secret_item_delete_sync(item, nullptr, e.out())) return failure_from(e);
  return {};
}

const char* path_of(SecretItem* item) { return g_dbus_proxy_get_object_path(G_DBUS_PROXY(item)); }

// Two tools may each have stored the same secret; the last one written wins.
SecretItem* newest(const std::vector<SecretItem*>& items) {
  SecretItem* best = nullptr;
  for (SecretItem* item : items) {
    if (!best || secret_item_get_modified(item) > secret_item_get_modified(best)) best = item;
  }
  return best;
}

Result<std::string> secret_of(SecretItem* item) {
  OwnedError e;
  if (!secret_item_load_secret_sync(item, nullptr, e.out())) return failure_from(e);
  Value value(secret_item_get_secret(item), &secret_value_unref);
  if (!value) return storage_failure("the stored secret could not be read");
  gsize length = 0;
  const gchar* bytes = secret_value_get(value.get(), &length);
  return bytes ? std::string(bytes, length) : std::string();
}

class SecretServiceStore final : public CredentialStore {
 public:
  Status write(const Credential& credential) override {
    GObjectRef<SecretService> service;
    auto collection = connect(service);
    if (!collection) return collection.error();

    OwnedError e;
    Attributes attributes = attributes_for(credential.id);
    Value value(secret_value_new(credential.secret.data(),
                                 static_cast<gssize>(credential.secret.size()), "text/plain"),
                &secret_value_unref);
    GObjectRef<SecretItem> created(secret_item_create_sync(
        collection->get(), schema(), attributes.get(), credential.comment.c_str(), value.get(),
        SECRET_ITEM_CREATE_REPLACE, nullptr, e.out()));
    if (!created) return failure_from(e);
    return remove_others(collection->get(), credential.id, path_of(created.get()));
  }

  Result<std::optional<std::string>> read(const CredentialId& id) override {
    GObjectRef<SecretService> service;
    auto collection = connect(service);
    if (!collection) return collection.error();
    auto found = find_items(collection->get(), id);
    if (!found) return found.error();
    SecretItem* item = newest(found->items());
    if (!item) return std::optional<std::string>();
    auto secret = secret_of(item);
    if (!secret) return secret.error();
    return std::optional<std::string>(std::move(*secret));
  }

  Status remove(const CredentialId& id) override {
    GObjectRef<SecretService> service;
    auto collection = connect(service);
    if (!collection) return collection.error();
    return remove_others(collection->get(), id, nullptr);
  }

 private:
  // Deletes every item with the id except the one at `keep_path`; replacing
  // only matches items with the schema's name, not a twin another tool made.
  static Status remove_others(SecretCollection* collection, const CredentialId& id,
                              const char* keep_path) {
    auto found = find_items(collection, id);
    if (!found) return found.error();
    for (SecretItem* item : found->items()) {
      if (keep_path && g_strcmp0(path_of(item), keep_path) == 0) continue;
      if (Status s = delete_item(item); !s) return s;
    }
    return {};
  }
};

}  // namespace

std::unique_ptr<CredentialStore> create_credential_store() {
  return std::make_unique<SecretServiceStore>();
}

}  // namespace bv::platform
