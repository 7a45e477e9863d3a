# The multi-account page with the simulated counter.
if(TARGET lumotestkit)
    lumo_add_test(tst_multipleaccounttrade SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_multipleaccounttrade.cpp
                  LIBS lumotrade simcounter lumotestkit GUI)
endif()
