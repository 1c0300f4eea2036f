// Carries the benchmark programs' precompiled header (see bench/CMakeLists.txt).
