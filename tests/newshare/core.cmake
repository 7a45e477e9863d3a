# The new-share rules as tables, without a display.
lumo_add_test(tst_newsharerules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_newsharerules.cpp LIBS lumocore)
