# Quote pushes restyle only the labels whose colour changes.
if(TARGET lumotestkit)
    lumo_add_test(tst_quotepush SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quotepush.cpp
                  LIBS lumotrade simcounter lumotestkit GUI)
endif()
