lumo_add_bench(bench_orders SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_orders.cpp LIBS lumotrade simcounter)
