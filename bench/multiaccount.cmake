lumo_add_bench(bench_multiaccount SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_multiaccount.cpp LIBS lumotrade simcounter)
