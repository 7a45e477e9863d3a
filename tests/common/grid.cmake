lumo_add_test(tst_comdatamodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_comdatamodel.cpp LIBS lumotrade GUI)
