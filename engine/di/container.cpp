/*
 * Resolves types to objects by looking up bindings through a chain of containers, building each
 * object on demand and running its lifecycle hooks. A lookup walks from the asking container
 * towards the root, then instantiate() on the binding's owner returns the stored instance or calls
 * the factory, which may resolve further types recursively. The stack of bindings under
 * construction lives in the root, so the whole tree shares one view of it for cycle checks and
 * error messages. start() builds and initializes, tick() runs the tick hooks, and dispose() ends
 * the container's use for good.
 */
#include "engine/di/container.h"

#include <algorithm>
#include <string>

namespace engine::di {

namespace {

std::string nameOf(const detail::Binding& b) {
    return demangle(b.implType->name());
}

// "A -> B -> C" for the bindings currently being built.
std::string pathOf(const std::vector<const detail::Binding*>& path) {
    std::string out;
    for (const auto* b : path)
        out += (out.empty() ? "" : " -> ") + nameOf(*b);
    return out;
}

} // namespace

Container::Container(Container* parent) : parent_(parent) {
    if (parent_ == nullptr)
        return;
    if (parent_->disposed_)
        throw std::logic_error("cannot create a child of a disposed container");
    parent_->children_.push_back(this);
}

// Children are disposed along with this container but not deleted. Clearing their parent_ keeps
// them from reaching into freed memory when they are destroyed later.
Container::~Container() {
    dispose();
    for (Container* child : children_)
        child->parent_ = nullptr;
    if (parent_ != nullptr)
        std::erase(parent_->children_, this);
}

std::unique_ptr<Container> Container::createChild() {
    return std::make_unique<Container>(this);
}

Container& Container::root() {
    Container* c = this;
    while (c->parent_ != nullptr)
        c = c->parent_;
    return *c;
}

// Repeating the same binding under one type is ignored; a second entry would make resolveErased()
// report the type as ambiguous.
void Container::addEntry(const std::type_info& type, detail::Binding& binding, detail::Upcast upcast) {
    auto& list = entries_[std::type_index(type)];
    const bool already = std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.binding == &binding; });
    if (!already)
        list.push_back({&binding, upcast});
}

// Looks in a small cache first, with one slot per hashed type_info address; the shift drops low
// bits that alignment tends to make equal. A colliding type simply overwrites the slot. The cached
// pointer leads to the live list, so entries added to it later are seen too.
const std::vector<detail::Entry>* Container::entriesFor(const std::type_info& type) const {
    Recent& recent = recent_[(reinterpret_cast<std::uintptr_t>(&type) >> 3) % kRecent];
    if (recent.type == &type)
        return recent.entries;
    auto it = entries_.find(std::type_index(type));
    if (it == entries_.end())
        return nullptr; // not kept: the type may be bound later
    recent = {&type, &it->second};
    return &it->second;
}

bool Container::hasType(const std::type_info& type) const {
    for (const Container* c = this; c != nullptr; c = c->parent_) {
        const auto* entries = c->entriesFor(type);
        if (entries != nullptr && !entries->empty())
            return true;
    }
    return false;
}

// Appends the build path held by the root, for example "no binding for C (while resolving A ->
// B)".
void Container::fail(const std::string& what) const {
    const Container* top = this;
    while (top->parent_ != nullptr)
        top = top->parent_;
    if (top->resolving_.empty())
        throw ResolveError(what);
    throw ResolveError(what + " (while resolving " + pathOf(top->resolving_) + ")");
}

// The nearest container with a binding wins and hides those of its ancestors. With `required`
// false, only a missing binding gives null; ambiguity and failed builds still throw.
detail::Erased Container::resolveErased(const std::type_info& type, bool required) {
    if (disposed_)
        fail("cannot resolve " + demangle(type.name()) + ": the container is disposed");
    for (Container* c = this; c != nullptr; c = c->parent_) {
        const auto* entries = c->entriesFor(type);
        if (entries == nullptr || entries->empty())
            continue;
        if (entries->size() > 1) {
            fail(std::to_string(entries->size()) + " bindings for " + demangle(type.name()) +
                 "; use resolveAll or bind it once");
        }
        const detail::Entry& e = entries->front();
        // The owner does the building, so a parent's object gets its dependencies from the parent
        // and never from the child that asked.
        return e.upcast(e.binding->owner->instantiate(*e.binding));
    }
    if (!required)
        return nullptr;
    fail("no binding for " + demangle(type.name()));
}

std::vector<detail::Erased> Container::resolveAllErased(const std::type_info& type) {
    if (disposed_)
        fail("cannot resolve " + demangle(type.name()) + ": the container is disposed");
    std::vector<Container*> chain;
    for (Container* c = this; c != nullptr; c = c->parent_)
        chain.push_back(c);
    std::vector<detail::Erased> out;
    // Walks from the root down: with A and B bound in the root and C in the child, the result is
    // A, B, C.
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        const auto* entries = (*c)->entriesFor(type);
        if (entries == nullptr)
            continue;
        // Index loop: a factory may bind more types while we build.
        for (std::size_t i = 0; i < entries->size(); ++i) {
            // Copied, because a binding added by the factory can reallocate the list and leave a
            // reference dangling.
            const detail::Entry e = (*entries)[i];
            out.push_back(e.upcast(e.binding->owner->instantiate(*e.binding)));
        }
    }
    return out;
}

detail::Erased Container::instantiate(detail::Binding& b) {
    if (b.instance)
        return b.instance;
    // A binding already on the path is waiting for itself: with A and B under construction, a
    // request for A reports "A -> B -> A".
    auto& path = root().resolving_;
    if (std::find(path.begin(), path.end(), &b) != path.end()) {
        throw ResolveError("circular dependency: " + pathOf(path) + " -> " + nameOf(b));
    }
    if (!b.make)
        fail(nameOf(b) + " has no way to be built: use fromNew, fromFactory or fromInstance");
    if (disposed_)
        fail("cannot build " + nameOf(b) + ": the container is disposed");

    path.push_back(&b);
    // Pops on exceptions as well; a leftover entry would make the next attempt look like a
    // circular dependency.
    struct PopOnExit {
        std::vector<const detail::Binding*>& path;
        ~PopOnExit() { path.pop_back(); }
    } pop{path};

    detail::Erased obj = b.make(*this);
    if (!obj)
        fail("the factory for " + nameOf(b) + " returned null");
    // Transient objects are neither stored nor given hooks, so start(), tick() and dispose() do
    // not reach them.
    if (!b.transient) {
        b.instance = obj;
        captureHooks(b);
    }
    return obj;
}

void Container::captureHooks(detail::Binding& b) {
    b.hooks = b.hooksOf(b.instance.get());
    // The same object bound twice (e.g. two fromInstance bindings) gets its hooks called only once.
    for (const auto& other : bindings_) {
        if (other.get() == &b)
            continue;
        if (b.hooks.initializable == other->hooks.initializable)
            b.hooks.initializable = nullptr;
        if (b.hooks.tickable == other->hooks.tickable)
            b.hooks.tickable = nullptr;
        if (b.hooks.disposable == other->hooks.disposable)
            b.hooks.disposable = nullptr;
    }
}

// Builds everything that must exist before the first initialize() runs, so hooks can rely on those
// objects. Both flags are set before the work they guard, which stops a re-entrant call from
// repeating it.
void Container::start() {
    if (started_)
        return;
    if (disposed_)
        throw std::logic_error("cannot start a disposed container");
    started_ = true;
    // Index loops throughout: factories and hooks may add bindings while we walk the list.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        detail::Binding& b = *bindings_[i];
        if (!b.transient && (b.nonLazy || b.initializable))
            instantiate(b);
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        detail::Binding& b = *bindings_[i];
        if (b.hooks.initializable != nullptr && !b.initialized) {
            b.initialized = true;
            b.hooks.initializable->initialize();
        }
    }
}

void Container::tick() {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (ITickable* t = bindings_[i]->hooks.tickable)
            t->tick();
    }
}

void Container::dispose() {
    if (disposed_)
        return;
    // Set first, so that a hook calling dispose() again returns at once and a hook that tries to
    // resolve something gets an error.
    disposed_ = true;
    const std::vector<Container*> children = children_; // a child may be destroyed by a dispose hook
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Compares against the live list, since a destroyed child has removed itself from it and
        // its copied pointer must not be used.
        if (std::find(children_.begin(), children_.end(), *it) != children_.end())
            (*it)->dispose();
    }
    // All hooks run before any instance is released, so an object can still use its dependencies
    // while disposing. Afterwards the raw hook pointers are cleared along with the instances, and
    // a later tick() finds nothing to call.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (IDisposable* d = bindings_[i]->hooks.disposable)
            d->dispose();
    }
    // Drop newest first: later bindings usually depend on earlier ones.
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        (*it)->hooks = {};
        (*it)->instance.reset();
    }
}

} // namespace engine::di
