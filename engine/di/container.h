#pragma once
// Dependency-injection container: classes are bound once (usually as single instances) and built through
// factories that resolve their own dependencies. The project container lives the whole run; each scene gets a
// child container that can see the project bindings and is disposed with the scene.
#include "engine/di/lifecycle.h"
#include "engine/di/type_name.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine::di {

/// Thrown when a type cannot be resolved: nothing bound, several candidates, a circular dependency or a
/// factory that returned null. The message names the types involved.
class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Container;

/// The constructor arguments of a class that Container::instantiate builds, in order: each is resolved as
/// `std::shared_ptr<D>`. Declare it in the class as `using Inject = engine::di::Inject<A, B>;`.
template <class... Deps> struct Inject {};
/// In an Inject list: a dependency that may be missing (nullptr when nothing is bound to T).
template <class T> struct Optional {};

namespace detail {

using Erased = std::shared_ptr<void>;
/// Converts an erased implementation pointer into an erased pointer to one of its interfaces.
using Upcast = Erased (*)(const Erased& impl);

struct Hooks {
    IInitializable* initializable = nullptr;
    ITickable* tickable = nullptr;
    IDisposable* disposable = nullptr;
};

struct Binding {
    Container* owner = nullptr;
    const std::type_info* implType = nullptr;
    std::function<Erased(Container&)> make;
    Hooks (*hooksOf)(void* impl) = nullptr;
    bool transient = false;
    bool nonLazy = false;
    bool initializable = false; // the implementation derives from IInitializable
    Erased instance;            // the single instance once created
    Hooks hooks;                // hooks of `instance` this binding is responsible for
    bool initialized = false;
};

struct Entry {
    Binding* binding;
    Upcast upcast;
};

template <class Impl, class I> Erased upcastTo(const Erased& impl) {
    return std::shared_ptr<I>(std::static_pointer_cast<Impl>(impl));
}

template <class Impl> Hooks hooksOf(void* p) {
    [[maybe_unused]] Impl* impl = static_cast<Impl*>(p);
    Hooks h;
    if constexpr (std::is_convertible_v<Impl*, IInitializable*>)
        h.initializable = impl;
    if constexpr (std::is_convertible_v<Impl*, ITickable*>)
        h.tickable = impl;
    if constexpr (std::is_convertible_v<Impl*, IDisposable*>)
        h.disposable = impl;
    return h;
}

} // namespace detail

/// Fluent setup of one binding, returned by Container::bind<Impl>(). Defaults: single scope, lazy, and
/// fromNew() when Impl is default-constructible.
template <class Impl> class BindingBuilder {
public:
    /// Also makes the binding resolvable as each of Interfaces (Impl itself always is); all share one instance.
    template <class... Interfaces> BindingBuilder& to();
    /// Builds the instance with `factory`, which resolves constructor arguments from the owning container.
    BindingBuilder& fromFactory(std::function<std::shared_ptr<Impl>(Container&)> factory);
    /// Binds an existing object; such a binding is always single and counts as created right away.
    BindingBuilder& fromInstance(std::shared_ptr<Impl> instance);
    /// Builds with `std::make_shared<Impl>()`, then calls `construct(Container&)` on it if Impl has one.
    BindingBuilder& fromNew() requires std::is_default_constructible_v<Impl>;
    /// One instance per container, created on first resolve (or by start() when nonLazy/initializable).
    BindingBuilder& asSingle();
    /// A new instance on every resolve. Lifecycle hooks do not apply: the caller owns the object.
    BindingBuilder& asTransient();
    /// Creates the single instance in Container::start() even if nobody resolved it.
    BindingBuilder& nonLazy();

private:
    friend class Container;
    BindingBuilder(Container& container, detail::Binding& binding) : container_(container), binding_(binding) {}

    Container& container_;
    detail::Binding& binding_;
};

/// Holds bindings and the single instances built from them. Lookups fall back to the parent chain.
/// Not copyable or movable: children keep a pointer to their parent.
class Container {
public:
    /// A root container, or a child of `parent` when given (the parent must outlive it).
    explicit Container(Container* parent = nullptr);
    /// Runs dispose() if it has not run yet.
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// A new child container that resolves through this one.
    std::unique_ptr<Container> createChild();
    [[nodiscard]] Container* parent() const { return parent_; }

    /// Starts a binding for Impl; configure it with the returned builder.
    template <class Impl> BindingBuilder<Impl> bind();

    /// The instance bound to T here or in the nearest ancestor that binds it. Throws ResolveError when nothing
    /// is bound, when that container binds T more than once, on a circular dependency or after dispose().
    template <class T> std::shared_ptr<T> resolve() {
        return std::static_pointer_cast<T>(resolveErased(typeid(T), true));
    }
    /// Like resolve() but returns nullptr when nothing is bound to T; other errors still throw.
    template <class T> std::shared_ptr<T> tryResolve() {
        return std::static_pointer_cast<T>(resolveErased(typeid(T), false));
    }
    /// Every binding of T in bind order, ancestors' bindings first.
    template <class T> std::vector<std::shared_ptr<T>> resolveAll();
    /// True when T is bound here or in an ancestor.
    template <class T> [[nodiscard]] bool has() const { return hasType(typeid(T)); }

    /// A new T built from its dependencies resolved through this container: `T(resolve<D>()...)` for the types D
    /// of `T::Inject` (an `engine::di::Inject<D...>`). The object is neither bound nor kept; the caller owns it.
    template <class T> std::shared_ptr<T> instantiate() { return instantiateWith<T>(typename T::Inject{}); }

    /// Calls `obj.construct(*this)` when T has such a member; does nothing otherwise.
    template <class T> void inject(T& obj) {
        if constexpr (requires { obj.construct(*this); })
            obj.construct(*this);
    }

    /// Creates every non-lazy and every initializable single binding of this container, then calls initialize()
    /// on them in bind order. Runs once; later calls do nothing.
    void start();
    /// Calls tick() on this container's created ITickable single instances in bind order.
    void tick();
    /// Disposes live children first, then calls dispose() on created IDisposable instances in bind order and
    /// drops all instances. Runs once; resolving afterwards throws.
    void dispose();

    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] bool disposed() const { return disposed_; }
    /// Expires when the container is destroyed: lets long-lived handles notice that their container is gone.
    [[nodiscard]] std::weak_ptr<const void> lifetime() const { return lifetime_; }

private:
    template <class Impl> friend class BindingBuilder;
    template <class T, class... Deps> std::shared_ptr<T> instantiateWith(Inject<Deps...>) {
        return std::make_shared<T>(resolveDependency(static_cast<Deps*>(nullptr))...);
    }
    template <class D> std::shared_ptr<D> resolveDependency(D*) { return resolve<D>(); }
    template <class D> std::shared_ptr<D> resolveDependency(Optional<D>*) { return tryResolve<D>(); }

    void addEntry(const std::type_info& type, detail::Binding& binding, detail::Upcast upcast);
    /// This container's entries for `type`, or null when it has none.
    [[nodiscard]] const std::vector<detail::Entry>* entriesFor(const std::type_info& type) const;
    [[nodiscard]] bool hasType(const std::type_info& type) const;
    detail::Erased resolveErased(const std::type_info& type, bool required);
    std::vector<detail::Erased> resolveAllErased(const std::type_info& type);
    detail::Erased instantiate(detail::Binding& binding);
    void captureHooks(detail::Binding& binding);
    [[noreturn]] void fail(const std::string& what) const;
    Container& root();

    Container* parent_;
    std::vector<Container*> children_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
    std::vector<std::unique_ptr<detail::Binding>> bindings_;
    std::unordered_map<std::type_index, std::vector<detail::Entry>> entries_;
    /// Types found in entries_ lately, by the address of their type_info: a hit skips hashing the type's name.
    /// An entry list, once made, stays where it is.
    struct Recent {
        const std::type_info* type = nullptr;
        const std::vector<detail::Entry>* entries = nullptr;
    };
    static constexpr std::size_t kRecent = 16;
    mutable std::array<Recent, kRecent> recent_{};
    std::vector<const detail::Binding*> resolving_; // resolution path; only the root's is used
    bool started_ = false;
    bool disposed_ = false;
};

/// Types that receive their services through `construct(Container&)` (see Container::inject).
template <class T>
concept Injectable = requires(T& obj, Container& c) {
    obj.construct(c);
};

// ---- template definitions ----

template <class Impl> BindingBuilder<Impl> Container::bind() {
    static_assert(!std::is_reference_v<Impl> && !std::is_const_v<Impl>, "bind a plain class type");
    if (disposed_)
        throw std::logic_error("cannot bind " + typeName<Impl>() + " into a disposed container");
    auto& b = *bindings_.emplace_back(std::make_unique<detail::Binding>());
    b.owner = this;
    b.implType = &typeid(Impl);
    b.hooksOf = &detail::hooksOf<Impl>;
    b.initializable = std::is_convertible_v<Impl*, IInitializable*>;
    addEntry(typeid(Impl), b, [](const detail::Erased& p) { return p; });
    BindingBuilder<Impl> builder(*this, b);
    if constexpr (std::is_default_constructible_v<Impl>)
        builder.fromNew();
    return builder;
}

template <class T> std::vector<std::shared_ptr<T>> Container::resolveAll() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : resolveAllErased(typeid(T)))
        out.push_back(std::static_pointer_cast<T>(p));
    return out;
}

template <class Impl> template <class... Interfaces> BindingBuilder<Impl>& BindingBuilder<Impl>::to() {
    static_assert((std::is_convertible_v<Impl*, Interfaces*> && ...), "Impl must publicly derive from each interface");
    (container_.addEntry(typeid(Interfaces), binding_, &detail::upcastTo<Impl, Interfaces>), ...);
    return *this;
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::fromFactory(std::function<std::shared_ptr<Impl>(Container&)> factory) {
    if (!factory)
        throw std::invalid_argument("empty factory for " + typeName<Impl>());
    binding_.make = [f = std::move(factory)](Container& c) -> detail::Erased { return f(c); };
    return *this;
}

template <class Impl> BindingBuilder<Impl>& BindingBuilder<Impl>::fromInstance(std::shared_ptr<Impl> instance) {
    if (!instance)
        throw std::invalid_argument("null instance bound for " + typeName<Impl>());
    binding_.make = [instance](Container&) -> detail::Erased { return instance; };
    binding_.transient = false;
    binding_.instance = std::move(instance);
    container_.captureHooks(binding_);
    return *this;
}

template <class Impl>
BindingBuilder<Impl>& BindingBuilder<Impl>::fromNew() requires std::is_default_constructible_v<Impl> {
    binding_.make = [](Container& c) -> detail::Erased {
        auto obj = std::make_shared<Impl>();
        c.inject(*obj);
        return obj;
    };
    return *this;
}

template <class Impl> BindingBuilder<Impl>& BindingBuilder<Impl>::asSingle() {
    binding_.transient = false;
    return *this;
}

template <class Impl> BindingBuilder<Impl>& BindingBuilder<Impl>::asTransient() {
    if (binding_.instance)
        throw std::logic_error("instance binding of " + typeName<Impl>() + " cannot be transient");
    binding_.transient = true;
    return *this;
}

template <class Impl> BindingBuilder<Impl>& BindingBuilder<Impl>::nonLazy() {
    binding_.nonLazy = true;
    return *this;
}

} // namespace engine::di
