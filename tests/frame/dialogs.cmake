lumo_add_test(tst_edgeresize SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_edgeresize.cpp LIBS lumocore)
