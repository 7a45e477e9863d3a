# The orders panel, the cancel-order page and the ordinary order page.
if(TARGET lumotestkit)
    foreach(name tst_cwtwidget tst_cancelorder tst_cwt tst_cancelruns)
        if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
            lumo_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp ${CMAKE_CURRENT_LIST_DIR}/OrdersFixture.h
                          LIBS lumotrade simcounter lumotestkit GUI)
        endif()
    endforeach()
endif()
