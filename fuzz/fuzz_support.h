#pragma once
// What the fuzz targets share: a logger that drops everything (the code under test logs every bad input) and a
// way to stop at once when a property that must hold does not.
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

inline std::shared_ptr<spdlog::logger> quietLogger() {
    static auto logger = std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_st>());
    return logger;
}

/// Reports a broken property and aborts, so that the fuzzer keeps the input.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

} // namespace fuzz
