lumo_add_bench(bench_funds SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_funds.cpp LIBS lumotrade)
