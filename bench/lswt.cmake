# The longest event-loop gap of a 50-page history-orders query.
lumo_add_bench(bench_lswt SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_lswt.cpp ${CMAKE_CURRENT_LIST_DIR}/LoopGapMeter.h
               ${CMAKE_SOURCE_DIR}/resources/host.qrc LIBS lumotrade simcounter)
