#pragma once
// Reference-counted resources by path. Each resource type has one loader; a resource stays cached while its
// count is above zero. Objects already handed out stay valid after unloading (they are shared_ptrs).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine::core {

/// A resource could not be loaded or was requested as the wrong type; the message names the path.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResourceCache {
public:
    /// Loads the resource at `path`; returns nullptr (or throws) when it does not exist.
    template <class T> using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    /// Sets the loader for resources of type T, replacing any earlier one.
    template <class T> void registerLoader(Loader<T> loader) {
        loaders_[std::type_index(typeid(T))] = [l = std::move(loader)](const std::string& path) -> Erased {
            return l(path);
        };
    }

    /// The resource at `path`, loading it on first use; adds one reference. Throws ResourceError when no loader
    /// for T is registered, the loader fails or returns null, or `path` is cached as another type.
    template <class T> std::shared_ptr<T> acquire(const std::string& path) {
        return std::static_pointer_cast<T>(acquireErased(path, typeid(T)));
    }
    /// Drops one reference; at zero the cache lets go of the resource. Returns false if `path` is not loaded.
    bool release(const std::string& path);

    [[nodiscard]] bool isLoaded(const std::string& path) const { return entries_.contains(path); }
    /// Current reference count; 0 when not loaded.
    [[nodiscard]] int refCount(const std::string& path) const;
    [[nodiscard]] std::size_t loadedCount() const { return entries_.size(); }

private:
    using Erased = std::shared_ptr<void>;
    struct Entry {
        Erased resource;
        std::type_index type;
        int refs;
    };

    Erased acquireErased(const std::string& path, const std::type_info& type);

    std::unordered_map<std::type_index, std::function<Erased(const std::string&)>> loaders_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace engine::core
