# The transfer history over ten pages of 200 against a bare table view.
lumo_add_bench(bench_bank SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_bank.cpp ${CMAKE_CURRENT_LIST_DIR}/PlainTableModel.h
               LIBS lumotrade simcounter)
