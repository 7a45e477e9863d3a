# Rules of the orders screens, without a display.
lumo_add_test(tst_orderrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_orderrules.cpp LIBS lumocore)
