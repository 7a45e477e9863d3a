lumo_add_bench(bench_history SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_history.cpp ${CMAKE_CURRENT_LIST_DIR}/PlainTableModel.h LIBS lumotrade)
