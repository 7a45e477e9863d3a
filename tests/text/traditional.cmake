lumo_add_test(tst_traditional
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_traditional.cpp
    LIBS lumocore)
