lumo_add_test(tst_comdatamodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_comdatamodel.cpp LIBS lumotrade GUI)
lumo_add_test(tst_qtitangrid SOURCES ${CMAKE_SOURCE_DIR}/tests/platform/tst_qtitangrid.cpp LIBS lumotrade GUI)
lumo_add_test(tst_switchlayout SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_switchlayout.cpp LIBS lumocore)
