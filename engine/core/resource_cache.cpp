/*
 * Resources are held type-erased under their path, and acquire() casts them back to the requested
 * type. The first request runs the loader, later ones only raise the count, and the matching
 * number of release() calls removes the entry.
 */
#include "engine/core/resource_cache.h"

namespace engine::core {

ResourceCache::Erased ResourceCache::acquireErased(const std::string& path, const std::type_info& type) {
    if (auto it = entries_.find(path); it != entries_.end()) {
        // The caller casts the erased pointer without a check of its own, so a type mismatch has
        // to stop here.
        if (it->second.type != std::type_index(type)) {
            throw ResourceError("resource '" + path + "' is already loaded as a different type");
        }
        ++it->second.refs;
        return it->second.resource;
    }
    auto loader = loaders_.find(std::type_index(type));
    if (loader == loaders_.end())
        throw ResourceError("no loader for the type of resource '" + path + "'");
    Erased resource;
    try {
        resource = loader->second(path);
    } catch (const std::exception& e) {
        throw ResourceError("failed to load resource '" + path + "': " + e.what());
    }
    if (!resource)
        throw ResourceError("resource not found: '" + path + "'");
    // Stored only after a successful load, so a failed one leaves no entry and the next acquire
    // runs the loader again.
    entries_.emplace(path, Entry{resource, std::type_index(type), 1});
    return resource;
}

bool ResourceCache::release(const std::string& path) {
    auto it = entries_.find(path);
    if (it == entries_.end())
        return false;
    if (--it->second.refs == 0)
        entries_.erase(it);
    return true;
}

int ResourceCache::refCount(const std::string& path) const {
    auto it = entries_.find(path);
    return it != entries_.end() ? it->second.refs : 0;
}

} // namespace engine::core
