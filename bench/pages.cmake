# Every module's page created, shown and painted, with and without the demo
# host's style sheet as the application's.
lumo_add_bench(bench_pages SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_pages.cpp
               ${CMAKE_SOURCE_DIR}/resources/host.qrc LIBS lumotrade simcounter)
target_compile_definitions(bench_pages PRIVATE LUMO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
