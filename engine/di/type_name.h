#pragma once
// Readable C++ type names for error messages.
#include <string>
#include <typeinfo>

namespace engine::di {

/// Demangled form of a typeid name, e.g. "game::BoatSystem"; the raw name if demangling fails.
std::string demangle(const char* mangledName);

/// Demangled name of T.
template <class T> std::string typeName() {
    return demangle(typeid(T).name());
}

} // namespace engine::di
