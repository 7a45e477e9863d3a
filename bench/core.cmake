# Stock list and code search over 20,000 records (optimised build):
#   cmake -S . -B build-core-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMO_BENCH=ON -DLUMO_TESTS=OFF
#   cmake --build build-core-rel --target bench_core && build-core-rel/bin/bench_core
lumo_add_bench(bench_core
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_core.cpp
    LIBS lumocore)
