# CPU time per pushed quote on the order form with quote panel.
lumo_add_bench(bench_quote SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_quote.cpp
               ${CMAKE_SOURCE_DIR}/resources/host.qrc LIBS lumotrade simcounter)
