# The orders screens' grid.
lumo_add_test(tst_ordergrid SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ordergrid.cpp LIBS lumotrade GUI)
# Pages built inside pages are styled once, in place.
lumo_add_test(tst_pagestyling SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagestyling.cpp LIBS lumotrade simcounter GUI)
