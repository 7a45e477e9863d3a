# The transfer page's rules, without a display.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/tst_transferrules.cpp)
    lumo_add_test(tst_transferrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_transferrules.cpp LIBS lumocore)
endif()
