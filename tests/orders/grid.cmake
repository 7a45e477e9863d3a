# The orders screens' grid.
lumo_add_test(tst_ordergrid SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ordergrid.cpp LIBS lumotrade GUI)
