# The order form and the market chooser.
if(TARGET lumotestkit)
    foreach(name tst_wtmodule tst_selectmarketdlg tst_orderruns)
        lumo_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp
                      LIBS lumotrade simcounter lumotestkit GUI)
    endforeach()
endif()
