# Creating and showing the lightning buy form with 20,000 stock-list records
# shared between forms, against empty lists (optimised build, under Xvfb).
if(TARGET simcounter)
    lumo_add_bench(bench_form SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_form.cpp LIBS lumotrade simcounter)
endif()
