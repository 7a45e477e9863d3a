lumo_add_test(tst_letters
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_letters.cpp
    LIBS lumocore)
